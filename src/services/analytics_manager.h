// AnalyticsManager: the single, scene-surviving sender of the game's named analytics events.
//
// The SDK is handed in through the constructor: the app (or a test harness) owns one
// AnalyticsSdk for the user's data folder and the engine's clock, and the scene builder that
// places this component passes it along. That keeps the SDK's lifetime in the app's hands and
// leaves no hidden global besides the two statics the game reads. The SDK must outlive every
// call into the manager; the manager itself never touches it after being destroyed.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/dependency_status.h"

namespace hm {

class AnalyticsManager : public Component {
public:
    explicit AnalyticsManager(AnalyticsSdk& sdk);
    ~AnalyticsManager() override;

    // The manager that won the race to exist; null when there is none. Both statics are
    // cleared when that manager is destroyed.
    static AnalyticsManager* Instance() { return _instance; }
    // Set once the SDK has answered "available"; until then every event is dropped.
    static bool IsInitialize() { return _isInitialize; }
    // Empty until the SDK's answer has been applied on the main thread.
    const std::optional<DependencyStatus>& Status() const { return _status; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnPlayerInMenu();
    void OnPlayerInGame();
    void OnPlayerStartInCreativeMode();
    void OnPlayerStartInSurvivalMode();
    void OnPlayerStartPlayOnSurvival();
    void OnPlayerStartPlayOnMedevial();
    void OnPlayerStartPlayOnSandBox();
    void OnSetStandartGeneration();
    void OnSetIslandGeneration();
    void OnSetFlatGeneration();
    void OnSetSnowGeneration();
    void OnSetMountainGeneration();
    void OnRewardedAdsForFlyShowed();
    void OnRewardedAdsForRespawnShowed();
    void OnRewardedAdsForItemsShowed();
    void OnRewardedAdsForTNTShowed();
    void OnRewardedAdsForKitShowed();
    void OnRewardedAdsForSkinShowed();
    void OnInterstatialAdsShowed();
    void OnPlayerSetSkin();
    void OnChangeSensetivity();
    void OnClickLanguageButton();
    void OnClickFacebookButton();
    void OnClickYoutubeButton();
    void OnClickPolicyButton();
    void OnClickButtonPlay();
    void OnClickCreateNewWorldButton();
    void OnClickSkinsOnMainMenuButton();
    void OnClickAchievmentsOnMainMenuButton();
    void OnClickPremiumButton();

private:
    // Written by the SDK's checking thread, read by Update. Shared with the callback so an
    // answer that arrives after the manager is gone writes into memory that still exists.
    static constexpr int NO_ANSWER = -1;
    using Answer = std::atomic<int>;

    void ApplyAnswer(DependencyStatus status);
    void Send(std::string_view eventName);

    static inline AnalyticsManager* _instance = nullptr;
    static inline bool _isInitialize = false;

    AnalyticsSdk* _sdk;
    std::shared_ptr<Answer> _answer;
    std::optional<DependencyStatus> _status;
};

} // namespace hm
