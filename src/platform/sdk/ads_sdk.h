// The local ads SDK: interstitial and rewarded videos shown as a full-screen placeholder that
// plays for a few real seconds. Tests script readiness and the outcome of each show.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"

namespace hm {

class Engine;
struct Time;

enum class AdType { Interstitial = 0, Rewarded = 1 };

// Showing: the ad is on screen; the next one starts loading when it closes.
enum class AdState { NotLoaded = 0, Loading = 1, Ready = 2, Showing = 3 };

// How a mediation layer would pace its requests. Recorded only: local loads take the same time
// in every mode.
enum class AdsLoadingMode { Optimal = 0, FastestRequests = 1, HighPerformance = 2 };

// Set once, when the SDK is initialised.
struct AdsSettings {
    bool UserConsent = false;
    bool CcpaOptedInToSale = false;
    // This SDK always delivers its events from the engine's frame; false is refused with a
    // warning, since nothing here runs on another thread.
    bool EventsOnMainThread = true;
    AdsLoadingMode LoadingMode = AdsLoadingMode::Optimal;
    float BannerRefreshSeconds = 30.0f;
};

// One set per ad type. Every event is raised from the engine's AfterUpdate phase on the main
// thread, never from inside a call to the SDK, so a handler may call back into it freely.
struct AdEvents {
    Event<> OnLoaded;
    Event<std::string_view> OnFailedToLoad;                   // reason
    Event<std::string_view> OnShown;                          // placement
    Event<std::string_view, std::string_view> OnFailedToShow; // placement, reason
    // The video was watched to its end: for a rewarded video, the reward was earned.
    Event<std::string_view> OnCompleted; // placement
    // Once per shown ad, watched or not; after OnCompleted when both happen.
    Event<std::string_view> OnClosed; // placement
};

// What the client draws while an ad shows: a full-screen placeholder with a progress bar, and
// a close button once closing is allowed.
struct AdView {
    AdType Type = AdType::Interstitial;
    std::string Placement;
    float ElapsedSeconds = 0.0f;
    float DurationSeconds = 0.0f;
    bool IsCloseAllowed = false;

    float Progress() const {
        return DurationSeconds > 0.0f ? ElapsedSeconds / DurationSeconds : 1.0f;
    }
};

// How every later load of a type ends, until scripted again.
enum class AdReadiness { Ready = 0, NotReady = 1, ReadyAfter = 2 };
// How one show ends.
enum class AdOutcome { Complete = 0, CloseEarly = 1, FailToShow = 2 };

// Created by the owner of the engine and destroyed before it; main thread only. Ads advance on
// real (unscaled) time, since the game freezes its own time while one shows. A full-screen ad
// takes the application focus while it is up and gives it back after it closes, as a real one
// would: the game restores its time and sound on regaining the focus.
class AdsSdk {
public:
    static constexpr float VIDEO_SECONDS = 5.0f;
    static constexpr float LOAD_SECONDS = 1.0f;
    // Rewarded videos may be closed at any moment (and then earn nothing).
    static constexpr float INTERSTITIAL_CLOSE_DELAY_SECONDS = 2.0f;

    explicit AdsSdk(Engine& engine);
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // Builds the mediation layer with `settings` and starts loading both types; nothing loads
    // or shows before. A second call is ignored with a warning.
    void Initialize(const AdsSettings& settings);
    bool IsInitialized() const { return _isInitialized; }
    const AdsSettings& Settings() const { return _settings; }
    // The player's privacy choice can change while the game runs (a consent panel accepted
    // after start); it applies to every later request. Before Initialize it is refused with a
    // warning: the settings given there are the first choice.
    void UpdateConsent(bool userConsent, bool ccpaOptedInToSale);

    bool IsReady(AdType type) const { return State(type) == AdState::Ready; }
    bool IsInterstitialReady() const { return IsReady(AdType::Interstitial); }
    bool IsRewardedReady() const { return IsReady(AdType::Rewarded); }
    AdState State(AdType type) const;

    // Starts a load when none is loaded or loading. The SDK also loads by itself after
    // initialising and after each show, so only a failed load needs asking again.
    void Load(AdType type);
    void LoadInterstitial() { Load(AdType::Interstitial); }
    void LoadRewarded() { Load(AdType::Rewarded); }

    // Shows the ready ad of `type`. Every result arrives as an event: OnShown, then OnClosed
    // (after OnCompleted when watched to the end); or OnFailedToShow when nothing is ready,
    // another ad is up, or the show fails.
    void Show(AdType type, std::string_view placement);
    void ShowInterstitial(std::string_view placement = {}) {
        Show(AdType::Interstitial, placement);
    }
    void ShowRewarded(std::string_view placement) { Show(AdType::Rewarded, placement); }

    bool IsShowing() const { return _show.has_value(); }
    // The ad on screen, or null.
    const AdView* CurrentView() const { return _show ? &_show->view : nullptr; }
    // The player's close button: false when no ad shows or closing is not allowed yet.
    bool Close();

    AdEvents& Events(AdType type) { return SlotOf(type).events; }

    // For shows that start afterwards; a duration that is not positive is refused.
    void SetVideoDuration(float seconds);

    // Test scripting. Readiness applies to the load in progress (a ready ad is withdrawn unless
    // the new readiness is Ready) and to every later one: Ready loads at once, ReadyAfter takes
    // `seconds` of real time, NotReady fails. Without a script a load takes LOAD_SECONDS.
    void ScriptReadiness(AdType type, AdReadiness readiness, float seconds = 0.0f);
    // Queues the outcome of the next show of `type` that finds an ad ready; shows beyond the
    // queue are left to the player. CloseEarly closes after `closeAfterSeconds`, or as soon as
    // closing is allowed if that is later; a close time at or past the end watches to the end.
    void ScriptOutcome(AdType type, AdOutcome outcome, float closeAfterSeconds = 0.0f);

private:
    struct LoadPlan {
        bool isFailing = false;
        float seconds = LOAD_SECONDS;
    };
    struct ScriptedShow {
        AdOutcome outcome = AdOutcome::Complete;
        float closeAfterSeconds = 0.0f;
    };
    struct Slot {
        AdState state = AdState::NotLoaded;
        float loadSecondsLeft = 0.0f;
        LoadPlan plan;
        std::deque<ScriptedShow> outcomes;
        AdEvents events;
    };
    struct ActiveShow {
        AdView view;
        std::optional<ScriptedShow> script;
        // The frame of the Show call: the video starts counting time in the next one.
        std::uint64_t startFrame = 0;
    };

    Slot& SlotOf(AdType type) { return _slots[static_cast<std::size_t>(type)]; }
    const Slot& SlotOf(AdType type) const { return _slots[static_cast<std::size_t>(type)]; }
    static float CloseDelay(AdType type);

    void Advance(const Time& time);
    void AdvanceShow(float deltaTime);
    void StartLoad(AdType type);
    void Finish(bool isCompleted);
    void FailToShow(AdType type, std::string_view placement, std::string_view reason);
    void Post(std::function<void()> delivery);
    void Deliver();

    Engine* _engine;
    Subscription _phase;
    AdsSettings _settings;
    bool _isInitialized = false;
    float _videoSeconds = VIDEO_SECONDS;
    std::array<Slot, 2> _slots;
    std::optional<ActiveShow> _show;
    // Events waiting for the next AfterUpdate, in the order they happened.
    std::vector<std::function<void()>> _pending;
    bool _hasTakenFocus = false;
};

} // namespace hm
