// FlyHandler's record.
#include "player/fly_handler.h"

#include <memory>

#include "core/game_save.h"
#include "core/record_owner.h"

namespace hm {

void FlyHandler::Start() {
    LoadOrCreateRecord(&GameSave::IsHasFlyDataSave, &GameSave::LoadFlyData, [] {
        auto data = std::make_shared<FlySaveData>();
        data->IsStopTimer = true;
        data->IsTimeFlyOn = true;
        data->IsUnlimitedFlyOn = false;
        data->RemainingMinutes = START_MINUTES;
        data->RemainingSeconds = 0;
        GameSave::FlyData = std::move(data);
        GameSave::SaveFlyData();
    });
}

} // namespace hm
