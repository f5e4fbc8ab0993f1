// Builds the fly button, the flight offer and the pause window.
#include "scenes/pause_section.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/fly_activator.h"
#include "player/fly_handler.h"
#include "player/fly_visualisator.h"
#include "player/rewarded_video.h"
#include "scenes/pop_ups_section.h"
#include "scenes/scene_section.h"
#include "scenes/settings_widgets.h"
#include "settings/settings_window.h"
#include "ui/hud/fly_mode_button.h"
#include "ui/hud/hud_window_buttons.h"
#include "ui/hud/mobile_controller.h"
#include "ui/pause_handler.h"
#include "ui/pause_window.h"

namespace hm {

namespace {
// Builds two parts of the play interface, each with its controllers on active objects and a window
// panel that starts hidden. The flight half creates the offer, then a handler attached to the
// HUD's fly button or to one of its own. The pause half links a pause window to the settings and
// flight objects it finds. Those lookups happen once, at build time, so the HUD, settings and
// flight must exist beforehand to be joined; a missing partner leaves an empty reference or skips
// that link.
constexpr Vec2 OFFER_SIZE{760.0f, 440.0f};
constexpr Vec2 PAUSE_SIZE{640.0f, 560.0f};
constexpr Vec2 PAUSE_BUTTON_SIZE{420.0f, 96.0f};
constexpr Vec2 FLY_BUTTON_SIZE{120.0f, 120.0f};

// The method is a template argument, so the listener stores nothing but the target reference.
// Callers name T themselves, which lets them pass a plain component and have it converted to a
// Ref. If the target has gone, the click is ignored.
template <class T, void (T::*Call)()>
void OnClick(Button& button, Ref<T> target) {
    button.OnClick.AddSceneListener([target] {
        if (T* t = target.Get())
            (t->*Call)();
    });
}

// A label the game writes itself (the time left), so it takes no localised term.
Text& PlainLabel(GameObject& parent, std::string value) {
    GameObject& go = UiChild(parent, "Label");
    Text& text = go.AddComponent<Text>();
    text.FontSize = 30.0f;
    text.Alignment = TextAlignment::MiddleCenter;
    text.Tint = BUTTON_TEXT;
    text.RaycastTarget = false;
    text.Value = std::move(value);
    return text;
}

// Returns null when the scene has no active RewardedVideo; the caller then leaves the offer's Ads
// member at its default.
RewardedVideo* FindRewardedVideo(Scene& scene) {
    return scene.FindFirstActiveComponent<RewardedVideo>();
}
} // namespace

// Run this after the HUD is built: a fly button added later would not be found, and the player
// would see a second one. Run it before BuildPause, which searches for the FlyHandler made here.
void BuildFlight(Scene& scene, const GameServices& services) {
    Localization* loc = services.localization;
    GameObject& ui = InterfaceRoot(scene);

    GameObject& popUp = UiChild(ui, "FlyPopUp");
    GameObject& panel = UiChild(popUp, "Panel");
    UiBackdrop(panel);
    GameObject& frame = UiPanel(panel, "Frame", "Textures/UI/Window", {0.5f, 0.5f}, OFFER_SIZE);
    GameObject& title = UiChild(frame, "Title");
    // UiChild already supplies a RectTransform, so it is fetched and placed again rather than
    // added.
    title.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {700.0f, 90.0f}, {0.0f, -24.0f});
    UiLabel(title, "FlyOfferTitle", loc, 44.0f, TextAlignment::MiddleCenter, FRAME_TEXT);
    Button& watch = UiButton(frame, "Watch", "Textures/UI/ButtonGreen", {0.5f, 0.5f},
                             {560.0f, 110.0f}, {0.0f, -10.0f}, "FlyOfferWatch", loc);
    Button& close = UiButton(frame, "Close", "Textures/UI/Button", {0.5f, 0.0f}, {300.0f, 88.0f},
                             {0.0f, 24.0f}, "FlyOfferClose", loc);
    // The panel alone is switched off; the FlyPopUp object stays active because both offer
    // controllers are attached to it.
    panel.SetActive(false);

    FlyVisualisator& visualisator = popUp.AddComponent<FlyVisualisator>(Ref<GameObject>(panel));
    FlyActivator::Parts offer;
    offer.Visualisator = visualisator;
    offer.FlyPanelGO = panel;
    if (RewardedVideo* ads = FindRewardedVideo(scene))
        offer.Ads = *ads;
    offer.AdsButton = watch;
    // The dereference relies on UiButton putting an Image on the button's own object, not on a
    // child.
    offer.ButtonAds = *watch.GetGameObject().GetComponent<Image>();
    FlyActivator& activator = popUp.AddComponent<FlyActivator>(offer);
    OnClick<FlyActivator, &FlyActivator::WatchRewardVideo>(watch, activator);
    OnClick<FlyActivator, &FlyActivator::CloseFlyPopUp>(close, activator);

    // The handler's object stays active so that it keeps a survival player on the ground; the
    // button under it is what hides where flying is not allowed, and its taps reach the handler.
    GameObject& holder = UiChild(ui, "Fly");
    // The HUD's fly button is the one a player taps; only where the HUD is not built does the
    // flight get a button of its own (right edge, above the middle, clear of the look area).
    FlyModeButton* hudButton = scene.FindFirstActiveComponent<FlyModeButton>(true);
    // Whichever button is chosen, the rest of the function treats it alike. The fallback button is
    // a child of the holder, so hiding it leaves the handler's object active.
    GameObject& button = hudButton != nullptr
                             ? hudButton->GetGameObject()
                             : UiPanel(holder, "FlyButton", "Textures/UI/Button", {1.0f, 0.5f},
                                       FLY_BUTTON_SIZE, {-110.0f, 150.0f});
    if (hudButton == nullptr)
        PlainLabel(button, "FLY");
    // The time is a child of the button and disappears with it. It hangs below the bottom edge and
    // starts hidden, with empty text.
    GameObject& time = UiChild(button, "Time");
    time.GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {160.0f, 50.0f}, {0.0f, -56.0f});
    Text& label = PlainLabel(time, "");
    time.SetActive(false);
    FlyHandler& fly = holder.AddComponent<FlyHandler>(
        FlyHandler::Parts{Ref<Text>(label), Ref<GameObject>(time), Ref<GameObject>(button),
                          Ref<FlyActivator>(activator)});
    // The rest applies only to the HUD's button, so with the fallback button the touch controls
    // are not linked to the flight either.
    if (hudButton == nullptr)
        return;
    // The handler keeps the time and says when fly mode changes; the touch controls follow it.
    const Ref<FlyHandler> flyRef(fly);
    // Control runs one way: the HUD button asks the handler, and the handler's change event drives
    // the touch controls. Both lambdas hold Refs, so either side may be destroyed first.
    hudButton->AskForFlight = [flyRef] {
        if (FlyHandler* f = flyRef.Get())
            f->OnFlyButtonReleased();
    };
    if (MobileController* mobile = scene.FindFirstActiveComponent<MobileController>(true)) {
        // The touch controls give up the fly key before they start following the handler, which
        // leaves one owner of the fly state.
        mobile->LeaveFlyKeyToFlight();
        const Ref<MobileController> mobileRef(*mobile);
        fly.OnFlyModeChanged.Subscribe([mobileRef](bool isFlyMode) {
            if (MobileController* m = mobileRef.Get())
                m->FollowFlyMode(isFlyMode);
        });
    }
}

void BuildPause(Scene& scene, const GameServices& services) {
    Localization* loc = services.localization;
    GameObject& ui = InterfaceRoot(scene);

    GameObject& background = UiChild(ui, "CommonBackground");
    UiBackdrop(background);
    // The backdrop is a sibling of the pause window, not its child, so it has to be hidden
    // separately and is handed to PauseWindow as its own reference.
    background.SetActive(false);

    GameObject& window = UiChild(ui, "PauseWindow");
    GameObject& panel = UiChild(window, "Panel");
    GameObject& frame = UiPanel(panel, "Frame", "Textures/UI/Window", {0.5f, 0.5f}, PAUSE_SIZE);
    GameObject& title = UiChild(frame, "Title");
    title.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {560.0f, 90.0f}, {0.0f, -24.0f});
    UiLabel(title, "PauseTitle", loc, 48.0f, TextAlignment::MiddleCenter, FRAME_TEXT);
    // The three buttons are 96 high and 120 apart, at 70, -50 and -170, which leaves gaps of 24. A
    // fourth at the same step would sit at -290, beyond the frame's lower edge at -280.
    Button& resume = UiButton(frame, "Continue", "Textures/UI/ButtonGreen", {0.5f, 0.5f},
                              PAUSE_BUTTON_SIZE, {0.0f, 70.0f}, "PauseContinue", loc);
    Button& settings = UiButton(frame, "Settings", "Textures/UI/Button", {0.5f, 0.5f},
                                PAUSE_BUTTON_SIZE, {0.0f, -50.0f}, "PauseSettings", loc);
    Button& menu = UiButton(frame, "MainMenu", "Textures/UI/Button", {0.5f, 0.5f},
                            PAUSE_BUTTON_SIZE, {0.0f, -170.0f}, "PauseMainMenu", loc);
    // PauseWindow goes on the outer object, which stays active while the panel is hidden.
    panel.SetActive(false);

    // With no active settings window in the scene, the pause window is still built and receives an
    // empty reference.
    SettingsWindow* settingsWindow = scene.FindFirstActiveComponent<SettingsWindow>();
    PauseWindow& pause = window.AddComponent<PauseWindow>(
        Ref<GameObject>(background),
        settingsWindow != nullptr ? Ref<SettingsWindow>(*settingsWindow) : Ref<SettingsWindow>());
    OnClick<PauseWindow, &PauseWindow::ContinueGame>(resume, pause);
    OnClick<PauseWindow, &PauseWindow::OpenSettings>(settings, pause);
    OnClick<PauseWindow, &PauseWindow::LoadMainMenu>(menu, pause);

    // The flight is optional here as well: without a handler, PauseHandler gets an empty
    // reference.
    FlyHandler* fly = scene.FindFirstActiveComponent<FlyHandler>();
    PauseHandler& handler =
        SceneRoot(scene, "PauseHandler")
            .AddComponent<PauseHandler>(fly != nullptr ? Ref<FlyHandler>(*fly) : Ref<FlyHandler>(),
                                        Ref<PauseWindow>(pause));
    // The HUD's pause button asks; the handler opens the window.
    if (HudWindowButtons* hud = scene.FindFirstActiveComponent<HudWindowButtons>(true)) {
        // The HUD keeps only a Ref to the handler, so a press after the handler is gone has no
        // effect.
        const Ref<PauseHandler> handlerRef(handler);
        hud->OnPause.Subscribe([handlerRef] {
            if (PauseHandler* h = handlerRef.Get())
                h->Pause();
        });
    }
}

} // namespace hm
