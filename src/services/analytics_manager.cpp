// The manager's single-instance rule, the SDK's readiness handshake, and the event names.
#include "services/analytics_manager.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hm {

// Passes named events to the analytics SDK once that SDK has reported itself available. Awake
// claims the static instance and starts the check, the callback leaves the status in a shared
// atomic, Update picks it up, and ApplyAnswer opens the gate that Send tests. The public event
// methods differ only in the name they give to Send. When the claiming manager is destroyed both
// statics are cleared, so a successor starts with the gate closed and runs its own check.
AnalyticsManager::AnalyticsManager(AnalyticsSdk& sdk)
    : _sdk(&sdk), _answer(std::make_shared<Answer>(NO_ANSWER)) {}

AnalyticsManager::~AnalyticsManager() {
    // Normally done in OnDestroy; a manager freed without that step must not leave the
    // statics pointing at freed memory.
    if (_instance == this) {
        _instance = nullptr;
        _isInitialize = false;
    }
}

void AnalyticsManager::Awake() {
    // A second manager destroys its own game object and returns before asking the SDK anything, so
    // the first one keeps the instance and its state.
    if (_instance && _instance != this) {
        GetEngine().Destroy(GetGameObject());
        return;
    }
    _instance = this;
    GetEngine().DontDestroyOnLoad(GetGameObject());
    // The answer may come on the SDK's thread: it only stores the status for Update.
    _sdk->CheckDependencies([answer = _answer](DependencyStatus status) {
        // The status travels as a plain integer, so no status may have the value -1, which marks
        // "no answer yet". The release store pairs with the acquire load in Update.
        answer->store(static_cast<int>(status), std::memory_order_release);
    });
}

void AnalyticsManager::Update() {
    // Polling ends once a status has been applied, whatever it was. A duplicate still waiting to
    // be destroyed does nothing here either.
    if (_status || _instance != this)
        return;
    const int answer = _answer->load(std::memory_order_acquire);
    if (answer != NO_ANSWER)
        ApplyAnswer(static_cast<DependencyStatus>(answer));
}

// Runs once per manager, because setting the status stops Update from calling it again. Any answer
// other than Available is therefore final: the gate stays closed for as long as this manager
// lives.
void AnalyticsManager::ApplyAnswer(DependencyStatus status) {
    _status = status;
    if (status != DependencyStatus::Available) {
        Log::Error(std::string("Analytics is disabled: the SDK's dependencies are not available "
                               "(status ") +
                   DependencyStatusName(status) + " = " + std::to_string(static_cast<int>(status)) +
                   ").");
        return;
    }
    _sdk->DefaultApp();
    _sdk->SetLogLevel(AnalyticsLogLevel::Debug);
    // The gate opens last, so no event gets through Send before the default app has been requested
    // and the log level set.
    _isInitialize = true;
}

void AnalyticsManager::OnDestroy() {
    // Duplicates are destroyed while the first manager is still in use; without this check, their
    // end would clear the live instance and silence its events.
    if (_instance == this) {
        _instance = nullptr;
        _isInitialize = false;
    }
}

// The callers in this file pass string literals, so the view stays valid even if the SDK reads it
// later.
void AnalyticsManager::Send(std::string_view eventName) {
    // Dropped, not queued: events from before the SDK was ready are never sent.
    if (_isInitialize)
        _sdk->LogEvent(eventName);
}

void AnalyticsManager::OnPlayerInMenu() {
    Send("player_in_menu");
}
void AnalyticsManager::OnPlayerInGame() {
    Send("player_in_game");
}
void AnalyticsManager::OnPlayerStartInCreativeMode() {
    Send("player_start_creative");
}
void AnalyticsManager::OnPlayerStartInSurvivalMode() {
    Send("player_start_survival");
}
// Reports the choice of the survival map, a separate event from "player_start_survival", which
// reports the mode.
void AnalyticsManager::OnPlayerStartPlayOnSurvival() {
    Send("player_choose_survival_map");
}
void AnalyticsManager::OnPlayerStartPlayOnMedevial() {
    Send("player_choose_medieval_village");
}
void AnalyticsManager::OnPlayerStartPlayOnSandBox() {
    Send("player_choose_sandbox");
}
void AnalyticsManager::OnSetStandartGeneration() {
    Send("player_set_standart_generation");
}
void AnalyticsManager::OnSetIslandGeneration() {
    Send("player_set_island_generation");
}
void AnalyticsManager::OnSetFlatGeneration() {
    Send("player_set_flatworld_generation");
}
void AnalyticsManager::OnSetSnowGeneration() {
    Send("player_set_snowthundra_generation");
}
void AnalyticsManager::OnSetMountainGeneration() {
    Send("player_set_mountains_generation");
}
void AnalyticsManager::OnRewardedAdsForFlyShowed() {
    Send("ad_reward_fly");
}
void AnalyticsManager::OnRewardedAdsForRespawnShowed() {
    Send("ad_reward_respawn");
}
// The SDK sees only the string, and here it says "block" where the method says items. Renaming a
// method leaves the event alone; changing the string starts a new one.
void AnalyticsManager::OnRewardedAdsForItemsShowed() {
    Send("ad_reward_block");
}
void AnalyticsManager::OnRewardedAdsForTNTShowed() {
    Send("ad_reward_tnt");
}
void AnalyticsManager::OnRewardedAdsForKitShowed() {
    Send("ad_reward_kit");
}
void AnalyticsManager::OnRewardedAdsForSkinShowed() {
    Send("ad_reward_skin");
}
void AnalyticsManager::OnInterstatialAdsShowed() {
    Send("ad_interstatial_timer");
}
// Separate from "player_click_skins" and "ad_reward_skin", so setting a skin, opening the menu
// button and watching the ad are counted apart.
void AnalyticsManager::OnPlayerSetSkin() {
    Send("player_set_skin");
}
void AnalyticsManager::OnChangeSensetivity() {
    Send("player_change_sensetivity");
}
void AnalyticsManager::OnClickLanguageButton() {
    Send("player_click_language");
}
void AnalyticsManager::OnClickFacebookButton() {
    Send("player_click_facebook");
}
void AnalyticsManager::OnClickYoutubeButton() {
    Send("player_click_youtube");
}
void AnalyticsManager::OnClickPolicyButton() {
    Send("player_click_policy");
}
void AnalyticsManager::OnClickButtonPlay() {
    Send("player_click_play");
}
void AnalyticsManager::OnClickCreateNewWorldButton() {
    Send("player_click_createworld");
}
void AnalyticsManager::OnClickSkinsOnMainMenuButton() {
    Send("player_click_skins");
}
void AnalyticsManager::OnClickAchievmentsOnMainMenuButton() {
    Send("player_click_achievements");
}
// Unlike the other click events here, this name ends in "_button", so a query has to spell it out
// in full.
void AnalyticsManager::OnClickPremiumButton() {
    Send("player_click_premium_button");
}

} // namespace hm
