// OffObjectOnNeededGameMode: the mode check at start.
#include "ui/off_object_on_needed_game_mode.h"

#include "platform/engine/game_object.h"

namespace hm {

GameMode OffObjectOnNeededGameMode::CurrentGameMode() {
    return _gameModeSource ? _gameModeSource() : GameMode::SurvivalMode;
}

void OffObjectOnNeededGameMode::Start() {
    if (CurrentGameMode() == _gameMode)
        GetGameObject().SetActive(false);
}

} // namespace hm
