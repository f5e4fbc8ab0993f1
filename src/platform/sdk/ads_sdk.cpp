// Loading, showing and closing the placeholder ads, and the queue that delivers their events
// from the engine's frame.
#include "platform/sdk/ads_sdk.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hm {

namespace {

// Runs an interstitial slot and a rewarded slot as small state machines driven by the engine's
// AfterUpdate phase. Calls change a slot's state at once, but each event is queued as a closure
// and raised later, so a slot can read Ready before its OnLoaded arrives. Each frame counts down
// loads, then moves the showing ad forward, then delivers the queue, so what the first two steps
// post goes out in that same frame. Both types share one _show, so a second ad cannot start over
// the first. Loads and shows need Initialize first, though scripting may precede it.
const char* LoadingModeName(AdsLoadingMode mode) {
    switch (mode) {
    case AdsLoadingMode::Optimal:
        return "optimal";
    case AdsLoadingMode::FastestRequests:
        return "fastest requests";
    case AdsLoadingMode::HighPerformance:
        return "high performance";
    }
    // Reached only by a value that is none of the three enumerators, such as one cast from an
    // integer.
    return "unknown";
}

} // namespace

AdsSdk::AdsSdk(Engine& engine) : _engine(&engine) {
    // The callback holds this object's address, so the object must stay where it was built.
    _phase = Subscription(engine.Phase(FramePhase::AfterUpdate),
                          [this](const Time& time) { Advance(time); });
}

AdsSdk::~AdsSdk() = default;

void AdsSdk::Initialize(const AdsSettings& settings) {
    if (_isInitialized) {
        Log::Warning("Ads: the SDK is already initialised; the second initialisation is ignored.");
        return;
    }
    _settings = settings;
    if (!_settings.EventsOnMainThread) {
        Log::Warning("Ads: events are always delivered on the main thread; the setting to "
                     "deliver them elsewhere is ignored.");
        _settings.EventsOnMainThread = true;
    }
    char line[160];
    std::snprintf(line, sizeof line,
                  "Ads: initialised (consent %s, CCPA sale %s, %s loading, banners every %.0f s).",
                  _settings.UserConsent ? "given" : "not given",
                  _settings.CcpaOptedInToSale ? "opted in" : "opted out",
                  LoadingModeName(_settings.LoadingMode),
                  static_cast<double>(_settings.BannerRefreshSeconds));
    Log::Info(line);
    _isInitialized = true;
    // StartLoad follows the plan each slot already holds, so readiness scripted before this call
    // decides these first loads.
    StartLoad(AdType::Interstitial);
    StartLoad(AdType::Rewarded);
}

void AdsSdk::UpdateConsent(bool userConsent, bool ccpaOptedInToSale) {
    if (!_isInitialized) {
        Log::Warning("Ads: a consent change was given before the SDK was initialised; ignored.");
        return;
    }
    _settings.UserConsent = userConsent;
    _settings.CcpaOptedInToSale = ccpaOptedInToSale;
    Log::Info(std::string("Ads: consent ") + (userConsent ? "given" : "not given") +
              ", CCPA sale " + (ccpaOptedInToSale ? "opted in" : "opted out") + ".");
}

AdState AdsSdk::State(AdType type) const {
    return SlotOf(type).state;
}

void AdsSdk::Load(AdType type) {
    if (!_isInitialized) {
        Log::Warning("Ads: a load was asked for before the SDK was initialised; ignored.");
        return;
    }
    if (SlotOf(type).state == AdState::NotLoaded)
        StartLoad(type);
}

void AdsSdk::Show(AdType type, std::string_view placement) {
    if (!_isInitialized) {
        FailToShow(type, placement, "the ads SDK is not initialised");
        return;
    }
    if (_show) {
        FailToShow(type, placement, "another ad is showing");
        return;
    }
    Slot& slot = SlotOf(type);
    if (slot.state != AdState::Ready) {
        FailToShow(type, placement, "no ad is ready");
        return;
    }
    std::optional<ScriptedShow> script;
    // The script is taken only once the slot has proved ready, so a show refused above leaves the
    // queue untouched.
    if (!slot.outcomes.empty()) {
        script = slot.outcomes.front();
        slot.outcomes.pop_front();
    }
    if (script && script->outcome == AdOutcome::FailToShow) {
        // A failed show still uses the ad up, so the next one has to load.
        slot.state = AdState::NotLoaded;
        // Posted before StartLoad so that OnFailedToShow reaches handlers ahead of the new load's
        // own event.
        FailToShow(type, placement, "the ad failed to show (scripted)");
        StartLoad(type);
        return;
    }
    slot.state = AdState::Showing;
    ActiveShow show;
    show.view.Type = type;
    show.view.Placement = std::string(placement);
    show.view.DurationSeconds = _videoSeconds;
    show.view.IsCloseAllowed = CloseDelay(type) <= 0.0f;
    show.script = script;
    show.startFrame = _engine->GetTime().frameCount;
    _show = std::move(show);
    // The closure owns a copy of the placement because the caller's text may be gone by the time
    // it runs. Focus is taken only if the application has it, and _hasTakenFocus records that, so
    // closing does not hand back focus this ad never took.
    Post([this, type, placed = std::string(placement)] {
        SlotOf(type).events.OnShown.Raise(std::string_view(placed));
        if (_engine->HasFocus()) {
            _hasTakenFocus = true;
            _engine->SetApplicationFocus(false);
        }
    });
}

bool AdsSdk::Close() {
    if (!_show || !_show->view.IsCloseAllowed)
        return false;
    Finish(false);
    return true;
}

void AdsSdk::SetVideoDuration(float seconds) {
    // The negated comparison refuses NaN too, which a test for seconds <= 0 would let through.
    if (!(seconds > 0.0f)) {
        Log::Warning("Ads: a video duration must be a positive number of seconds; the duration "
                     "is unchanged.");
        return;
    }
    _videoSeconds = seconds;
}

void AdsSdk::ScriptReadiness(AdType type, AdReadiness readiness, float seconds) {
    Slot& slot = SlotOf(type);
    slot.plan.isFailing = readiness == AdReadiness::NotReady;
    slot.plan.seconds = readiness == AdReadiness::ReadyAfter ? std::max(seconds, 0.0f) : 0.0f;
    // A showing ad is left alone; the plan takes over with the load that follows its close.
    if (!_isInitialized || slot.state == AdState::Showing)
        return;
    // A loaded ad already meets a Ready script, so it is kept and no second OnLoaded is posted.
    // Otherwise a countdown in progress is dropped and starts again under the new plan.
    if (readiness == AdReadiness::Ready && slot.state == AdState::Ready)
        return;
    slot.state = AdState::NotLoaded;
    StartLoad(type);
}

void AdsSdk::ScriptOutcome(AdType type, AdOutcome outcome, float closeAfterSeconds) {
    SlotOf(type).outcomes.push_back({outcome, std::max(closeAfterSeconds, 0.0f)});
}

float AdsSdk::CloseDelay(AdType type) {
    return type == AdType::Interstitial ? INTERSTITIAL_CLOSE_DELAY_SECONDS : 0.0f;
}

void AdsSdk::Advance(const Time& time) {
    const float deltaTime = time.unscaledDeltaTime;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (slot.state != AdState::Loading)
            continue;
        slot.loadSecondsLeft -= deltaTime;
        if (slot.loadSecondsLeft <= 0.0f) {
            slot.state = AdState::Ready;
            Post([this, i] { _slots[i].events.OnLoaded.Raise(); });
        }
    }
    // An ad shown earlier in this same frame gets no time yet, so its length is not cut by a delta
    // that passed before it appeared.
    if (_show && time.frameCount > _show->startFrame)
        AdvanceShow(deltaTime);
    Deliver();
}

void AdsSdk::AdvanceShow(float deltaTime) {
    AdView& view = _show->view;
    view.ElapsedSeconds = std::min(view.ElapsedSeconds + deltaTime, view.DurationSeconds);
    if (view.ElapsedSeconds >= CloseDelay(view.Type))
        view.IsCloseAllowed = true;
    // With a 5 s video, an interstitial scripted to close after 1 s waits until 2 s, when closing
    // is allowed, while a rewarded one closes on the first frame at or past 1 s. A close time of 5
    // s or more, or one long frame that reaches the end, completes the video instead.
    if (_show->script && _show->script->outcome == AdOutcome::CloseEarly &&
        view.ElapsedSeconds < view.DurationSeconds && view.IsCloseAllowed &&
        view.ElapsedSeconds >= _show->script->closeAfterSeconds) {
        // Finish empties _show, which leaves view dangling, so nothing may read it afterwards.
        Finish(false);
        return;
    }
    if (view.ElapsedSeconds >= view.DurationSeconds)
        Finish(true);
}

void AdsSdk::StartLoad(AdType type) {
    Slot& slot = SlotOf(type);
    if (slot.plan.isFailing) {
        slot.state = AdState::NotLoaded;
        Post([this, type] {
            SlotOf(type).events.OnFailedToLoad.Raise(std::string_view("no ad to show (scripted)"));
        });
        return;
    }
    // A zero delay skips Loading: the ad is Ready when this call returns and only its event waits.
    if (slot.plan.seconds <= 0.0f) {
        slot.state = AdState::Ready;
        Post([this, type] { SlotOf(type).events.OnLoaded.Raise(); });
        return;
    }
    slot.state = AdState::Loading;
    slot.loadSecondsLeft = slot.plan.seconds;
}

void AdsSdk::Finish(bool isCompleted) {
    // The type and placement live inside _show, so they are taken out before the reset destroys
    // it.
    const AdType type = _show->view.Type;
    std::string placement = std::move(_show->view.Placement);
    _show.reset();
    Post([this, type, isCompleted, placement = std::move(placement)] {
        AdEvents& events = SlotOf(type).events;
        if (isCompleted)
            events.OnCompleted.Raise(std::string_view(placement));
        events.OnClosed.Raise(std::string_view(placement));
        if (_hasTakenFocus) {
            _hasTakenFocus = false;
            _engine->SetApplicationFocus(true);
        }
    });
    // This follows the post above so that OnClosed comes before the next load's event. With a zero
    // delay the slot is already Ready again when OnClosed is raised, and a handler can show the
    // next ad from there.
    SlotOf(type).state = AdState::NotLoaded;
    StartLoad(type);
}

void AdsSdk::FailToShow(AdType type, std::string_view placement, std::string_view reason) {
    Post([this, type, placed = std::string(placement), why = std::string(reason)] {
        SlotOf(type).events.OnFailedToShow.Raise(std::string_view(placed), std::string_view(why));
    });
}

void AdsSdk::Post(std::function<void()> delivery) {
    _pending.push_back(std::move(delivery));
}

void AdsSdk::Deliver() {
    // Events posted by the handlers themselves wait for the next frame, so one frame's
    // delivery always ends.
    std::vector<std::function<void()>> batch = std::exchange(_pending, {});
    // A handler that calls Show or Load appends to _pending, not to batch, so this loop's
    // iterators stay valid.
    for (std::function<void()>& delivery : batch)
        delivery();
}

} // namespace hm
