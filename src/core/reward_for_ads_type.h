// RewardForAdsType: what a rewarded video pays for; each requester acts only on its own type.
#pragma once

#include <cstdint>

namespace hm {

enum class RewardForAdsType : std::int32_t {
    Fly = 0,
    PlayerRespawn = 1,
    Recipe = 2,
    Skin = 3,
    ToolsKit = 4,
    TNTKit = 5,
};

} // namespace hm
