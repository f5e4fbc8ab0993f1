// Log lines standing in for the store's achievements calls.
#include "platform/sdk/achievements_sdk.h"

#include <cstdio>
#include <string>

#include "platform/engine/log.h"
#include "platform/sdk/detail/log_text.h"

namespace hm {

// Writes each achievements call to the log as one info line and keeps no state, so calls can come
// in any order and repeat freely. Ids pass through TextForLog before they join the message.
void AchievementsSdk::UnlockAchievement(std::string_view achievementId) const {
    Log::Info("Achievements: unlock \"" + detail::TextForLog(achievementId) +
              "\" (no effect: not signed in to a store).");
}

void AchievementsSdk::ReportProgress(std::string_view achievementId, float progress) const {
    char value[32];
    // %g drops trailing zeros and keeps six significant digits: 2.5 prints as "2.5", and 1234567
    // as "1.23457e+06".
    std::snprintf(value, sizeof value, "%g", static_cast<double>(progress));
    Log::Info("Achievements: progress " + std::string(value) + " on \"" +
              detail::TextForLog(achievementId) + "\" (no effect: not signed in to a store).");
}

void AchievementsSdk::ShowAchievementsUI() const {
    Log::Info("Achievements: show the achievements screen (no effect: not signed in to a store).");
}

} // namespace hm
