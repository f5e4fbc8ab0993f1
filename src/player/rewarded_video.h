// RewardedVideo: the game's side of the ads SDK's rewarded videos — whether one can be watched,
// asking for one that pays for a reward type, and the event that the reward was earned.
#pragma once

#include <optional>
#include <string_view>

#include "core/reward_for_ads_type.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace hm {

class AdsSdk;

// The reward type travels as the show's placement name, so a reward earned after the
// requester was gone still names what it was for, and a video closed early pays nothing.
class RewardedVideo : public Component {
public:
    explicit RewardedVideo(AdsSdk* ads) : _ads(ads) {}

    void OnEnable() override;
    void OnDisable() override;

    // False without an SDK: the rewarded options then stay disabled.
    bool IsCanWatchRewardedVideo() const;
    void WatchRewardedVideo(RewardForAdsType type);

    // A video shown for `type` was watched to its end.
    Event<RewardForAdsType> OnRewardVideoCompleteShow;

    static std::string_view PlacementOf(RewardForAdsType type);
    static std::optional<RewardForAdsType> TypeOfPlacement(std::string_view placement);

private:
    AdsSdk* _ads;
    Subscription _completed;
};

} // namespace hm
