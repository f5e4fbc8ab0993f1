// SideButtonsAnalytics: the side menu's social, video-channel and policy buttons report here.
#pragma once

#include "platform/engine/component.h"

namespace hm {

// Each call reaches the live AnalyticsManager; with none in the game it does nothing.
class SideButtonsAnalytics : public Component {
public:
    void FacebookAnalytics();
    void YoutubeAnalytics();
    void PolicyAnalytics();
};

} // namespace hm
