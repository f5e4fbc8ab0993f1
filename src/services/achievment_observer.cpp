// AchievmentObserver's record and counters.
#include "services/achievment_observer.h"

#include <memory>

#include "core/game_save.h"
#include "core/record_owner.h"

namespace hm {

namespace {
// The record exists from the observer's start; a counter added before it is made starts it.
AchievmentSaveData& Record() {
    if (!GameSave::AchievmentData)
        GameSave::AchievmentData = std::make_shared<AchievmentSaveData>();
    return *GameSave::AchievmentData;
}
} // namespace

void AchievmentObserver::Start() {
    LoadOrCreateRecord(&GameSave::IsHasAchievmentDataSave, &GameSave::LoadAchievmentData, [] {
        GameSave::AchievmentData = std::make_shared<AchievmentSaveData>();
        GameSave::SaveAchievmentData();
    });
}

void AchievmentObserver::AddXPToMiner(float addXP) {
    Record().MinerXP += addXP;
    GameSave::SaveAchievmentData();
}

void AchievmentObserver::AddXPToZombieHunter(float addXP) {
    Record().ZombieHunterXP += addXP;
    GameSave::SaveAchievmentData();
}

void AchievmentObserver::AddXPToBuilder(float addXP) {
    Record().BuilderXP += addXP;
    GameSave::SaveAchievmentData();
}

void AchievmentObserver::AddXPToRealPlayer(float addXP) {
    Record().RealPlayerXP += addXP;
    GameSave::SaveAchievmentData();
}

} // namespace hm
