// RewardedVideo: placements by reward type and the completed-video relay.
#include "player/rewarded_video.h"

#include <array>
#include <utility>

#include "platform/sdk/ads_sdk.h"

namespace hm {

namespace {
// Ties reward types to the ads SDK through one table of placement names. WatchRewardedVideo sends
// the type's name with the show; when a video completes, the SDK's event brings a name back, which
// is turned into a type and raised to listeners. Completions are relayed only between OnEnable and
// OnDisable.
constexpr std::array<std::pair<RewardForAdsType, std::string_view>, 6> PLACEMENTS{{
    {RewardForAdsType::Fly, "Fly"},
    {RewardForAdsType::PlayerRespawn, "PlayerRespawn"},
    {RewardForAdsType::Recipe, "Recipe"},
    {RewardForAdsType::Skin, "Skin"},
    {RewardForAdsType::ToolsKit, "ToolsKit"},
    {RewardForAdsType::TNTKit, "TNTKit"},
}};
} // namespace

void RewardedVideo::OnEnable() {
    if (_ads == nullptr)
        return;
    _completed = Subscription(_ads->Events(AdType::Rewarded).OnCompleted,
                              [this](std::string_view placement) {
                                  // A completed placement that is not in the table raises nothing.
                                  if (const auto type = TypeOfPlacement(placement))
                                      OnRewardVideoCompleteShow.Raise(*type);
                              });
}

void RewardedVideo::OnDisable() {
    _completed.Reset();
}

bool RewardedVideo::IsCanWatchRewardedVideo() const {
    return _ads != nullptr && _ads->IsRewardedReady();
}

void RewardedVideo::WatchRewardedVideo(RewardForAdsType type) {
    if (_ads != nullptr)
        _ads->ShowRewarded(PlacementOf(type));
}

// A type without a row gives an empty name, so a new reward type needs a row in the table.
std::string_view RewardedVideo::PlacementOf(RewardForAdsType type) {
    for (const auto& [t, name] : PLACEMENTS) {
        if (t == type)
            return name;
    }
    return {};
}

std::optional<RewardForAdsType> RewardedVideo::TypeOfPlacement(std::string_view placement) {
    for (const auto& [t, name] : PLACEMENTS) {
        if (name == placement)
            return t;
    }
    return std::nullopt;
}

} // namespace hm
