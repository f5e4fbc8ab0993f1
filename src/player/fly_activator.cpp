// FlyActivator: the offer's video button and the reward it pays.
#include "player/fly_activator.h"

#include "core/game_save.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "player/fly_visualisator.h"
#include "player/rewarded_video.h"
#include "services/analytics_manager.h"
#include "ui/ui_observer.h"

namespace hm {

// Offers a rewarded video and turns a watched one into flight time. Open shows the panel,
// WatchRewardVideo requests the video, and its completion event reaches OnAddReward, which
// overwrites the shared GameSave::FlyData record. FlyHandler reloads its timer from that record on
// RewardAddEvent, so the record has to be filled before the event is raised.
void FlyActivator::OnEnable() {
    if (RewardedVideo* ads = _parts.Ads.Get())
        _reward = Subscription(ads->OnRewardVideoCompleteShow,
                               [this](RewardForAdsType type) { OnAddReward(type); });
}

void FlyActivator::OnDisable() {
    _reward.Reset();
}

// Availability is read once, here; a video that becomes ready while the panel is open does not
// enable the button.
void FlyActivator::Open() {
    UIObserver::IsUIOpen = true;
    const RewardedVideo* ads = _parts.Ads.Get();
    const bool canShow = ads != nullptr && ads->IsCanWatchRewardedVideo();
    if (Image* image = _parts.ButtonAds.Get())
        image->Tint = _parts.CanShowAdsColors[canShow ? 0 : 1];
    if (Button* button = _parts.AdsButton.Get())
        button->Interactable = canShow;
    if (GameObject* panel = _parts.FlyPanelGO.Get())
        panel->SetActive(true);
}

bool FlyActivator::IsOpen() const {
    const GameObject* panel = _parts.FlyPanelGO.Get();
    return panel != nullptr && panel->ActiveSelf();
}

void FlyActivator::WatchRewardVideo() {
    if (RewardedVideo* ads = _parts.Ads.Get())
        ads->WatchRewardedVideo(RewardForAdsType::Fly);
}

void FlyActivator::CloseFlyPopUp() {
    if (FlyVisualisator* visualisator = _parts.Visualisator.Get())
        visualisator->Close();
}

// The completion event carries a reward type, so those meant for other offers are dropped here.
void FlyActivator::OnAddReward(RewardForAdsType type) {
    if (type != RewardForAdsType::Fly || !GameSave::IsHasFlyDataSave())
        return;
    if (!GameSave::FlyData)
        GameSave::LoadFlyData();
    if (!GameSave::FlyData)
        return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnRewardedAdsForFlyShowed();
    FlySaveData& data = *GameSave::FlyData;
    // Keeps the new time from running on the ground; FlyHandler::OnFlyOn clears it again if the
    // player is flying.
    data.IsStopTimer = true;
    data.IsTimeFlyOn = true;
    data.RemainingMinutes = AddMinutes;
    data.RemainingSeconds = AddSeconds;
    GameSave::SaveFlyData();
    RewardAddEvent.Raise();
    CloseFlyPopUp();
}

} // namespace hm
