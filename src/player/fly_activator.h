// FlyActivator: the pop-up that offers two more minutes of flight for a rewarded video once
// the flight time is used up.
#pragma once

#include <array>

#include "core/reward_for_ads_type.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/graphic.h"

namespace hm {

class Button;
class FlyVisualisator;
class GameObject;
class Image;
class RewardedVideo;

class FlyActivator : public Component {
public:
    // A reward replaces what was left; it does not add to it.
    static constexpr int AddMinutes = 2;
    static constexpr int AddSeconds = 0;

    struct Parts {
        Ref<FlyVisualisator> Visualisator;
        Ref<GameObject> FlyPanelGO;
        Ref<RewardedVideo> Ads;
        Ref<Button> AdsButton;
        Ref<Image> ButtonAds;
        std::array<Color, 2> CanShowAdsColors{Color{1.0f, 1.0f, 1.0f, 1.0f},
                                              Color{0.5f, 0.5f, 0.5f, 1.0f}};
    };

    explicit FlyActivator(Parts parts) : _parts(parts) {}

    void OnEnable() override;
    void OnDisable() override;

    // The record now holds a fresh allowance.
    Event<> RewardAddEvent;

    void Open();
    void WatchRewardVideo();
    void CloseFlyPopUp();
    void OnAddReward(RewardForAdsType type);
    bool IsOpen() const;

private:
    Parts _parts;
    Subscription _reward;
};

} // namespace hm
