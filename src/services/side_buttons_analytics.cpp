// The side menu's button reports, forwarded to the single analytics manager.
#include "services/side_buttons_analytics.h"

#include "services/analytics_manager.h"

namespace hm {

void SideButtonsAnalytics::FacebookAnalytics() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnClickFacebookButton();
}

void SideButtonsAnalytics::YoutubeAnalytics() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnClickYoutubeButton();
}

void SideButtonsAnalytics::PolicyAnalytics() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnClickPolicyButton();
}

} // namespace hm
