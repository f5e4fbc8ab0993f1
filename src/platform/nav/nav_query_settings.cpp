// NavQuerySettings: keeping the settings within what the surface data can answer.
#include "platform/nav/nav_query_settings.h"

#include <algorithm>

namespace hm {

NavQuerySettings NavQuerySettings::Clamped() const {
    NavQuerySettings s = *this;
    s.StepUp = std::clamp(s.StepUp, 0, NAV_CLEARANCE_CAP - 1);
    s.DropDown = std::clamp(s.DropDown, 0, NAV_CLEARANCE_CAP - 1);
    // Both step limits are clamped first and end at 7 or less, so the upper bound here is at least
    // 1 and the range never inverts. The default DropDown of 3 leaves a height of at most 5.
    s.AgentHeight =
        std::clamp(s.AgentHeight, 1, NAV_CLEARANCE_CAP - std::max(s.StepUp, s.DropDown));
    s.AgentRadius = std::clamp(s.AgentRadius, 0.0f, 0.49f);
    s.SearchRadius = std::clamp(s.SearchRadius, 1, 64);
    s.MaxNodes = std::max(s.MaxNodes, 1);
    s.StartSnapDistance = std::max(s.StartSnapDistance, 0.0f);
    s.EndSnapDistance = std::max(s.EndSnapDistance, 0.0f);
    return s;
}

} // namespace hm
