// The local achievements service of the store: the game's calls are accepted and logged, and
// change nothing, since this build signs in to no store.
#pragma once

#include <string_view>

namespace hm {

// Stateless; every call leaves one info line in the engine log.
class AchievementsSdk {
public:
    bool IsSignedIn() const { return false; }
    void UnlockAchievement(std::string_view achievementId) const;
    // `progress` is the player's current value on the achievement's track (its experience).
    void ReportProgress(std::string_view achievementId, float progress) const;
    void ShowAchievementsUI() const;
};

} // namespace hm
