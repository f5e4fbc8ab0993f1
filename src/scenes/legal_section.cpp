// The main menu's language window, side buttons and first-launch panels.
#include "scenes/legal_section.h"

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/loc/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/settings_widgets.h"
#include "services/side_buttons_analytics.h"
#include "settings/choose_language_window.h"
#include "settings/eula.h"
#include "settings/face_book_link.h"
#include "settings/gdrp.h"
#include "settings/policy_private_activity.h"
#include "worlds/main_menu_window.h"

namespace hm {

namespace {
// These two sprites mark the current language and the others. The language buttons are created
// with the unchosen one, so none looks chosen until the window component sets the mark.
constexpr std::string_view CHOSEN_SPRITE = "Textures/UI/ButtonGreen";
constexpr std::string_view UNCHOSEN_SPRITE = "Textures/UI/Button";
// Above the menu's own canvases, so nothing of the menu can be tapped through a panel.
constexpr int LANGUAGE_WINDOW_ORDER = 20;
// Used when the side buttons need a canvas of their own, and then lower than the language window,
// which covers them.
constexpr int SIDE_BUTTONS_ORDER = 10;
// The window object carries the MainMenuWindow component, while its Panel is the part that is
// shown and hidden. The two paths are needed for different things: one to reach the component, the
// other to attach the side buttons.
constexpr const char* MAIN_MENU_WINDOW_PATH = "UI/MainMenuWindow";
constexpr const char* MAIN_MENU_PANEL_PATH = "UI/MainMenuWindow/Panel";
// Higher than the language window's 20, so the consent panels cover everything else built here.
constexpr int LEGAL_ORDER = 30;

// Connects a button to a method without arguments. The method is a template parameter, so the
// listener stores just the Ref, and a click after the target is gone does nothing.
template <class T, void (T::*Call)()>
void OnClick(Button& button, Ref<T> target) {
    button.OnClick.AddSceneListener([target] {
        if (T* t = target.Get())
            (t->*Call)();
    });
}

// A window on a dimmed screen with a title and a body text.
GameObject& Dialog(GameObject& panel, std::string_view title, std::string_view body,
                   Localization* loc, Vec2 size) {
    // The backdrop comes before the frame so that it draws behind it. The frame is returned
    // because the callers hang their buttons on it.
    UiBackdrop(panel);
    GameObject& frame = UiPanel(panel, "Frame", "Textures/UI/Window", {0.5f, 0.5f}, size);
    GameObject& titleArea = UiChild(frame, "Title");
    titleArea.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {size.x - 80.0f, 80.0f},
                                                   {0.0f, -24.0f});
    UiLabel(titleArea, std::string(title), loc, 42.0f, TextAlignment::MiddleCenter, FRAME_TEXT);
    GameObject& bodyArea = UiChild(frame, "Body");
    // The body leaves 280 units of the height to the title and the button row, so a frame 520 high
    // has 240 for text and one of 600 has 320. The shift of 20 upwards favours the buttons below.
    bodyArea.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {size.x - 100.0f, size.y - 280.0f},
                                                  {0.0f, 20.0f});
    UiLabel(bodyArea, std::string(body), loc, 28.0f, TextAlignment::MiddleCenter, FRAME_TEXT);
    return frame;
}
} // namespace

// Has to run after the main menu is built, because the menu's panel is looked up here once and
// decides where the buttons go.
void BuildSideButtons(Scene& scene, const GameServices& services) {
    Localization* loc = services.localization;
    // On the menu's first window, so they go away with it when the world list or the language
    // window opens; on a canvas of their own only where that window is not built.
    GameObject* menuPanel = scene.FindByPath(MAIN_MENU_PANEL_PATH);
    GameObject& root = menuPanel != nullptr
                           ? UiChild(*menuPanel, "SideButtons")
                           : OverlayCanvas(scene, "SideButtons", SIDE_BUTTONS_ORDER);
    if (menuPanel != nullptr)
        root.GetComponent<RectTransform>()->StretchToParent();
    // One analytics component on the root serves the policy and the community button through the
    // same Ref.
    SideButtonsAnalytics& analytics = root.AddComponent<SideButtonsAnalytics>();
    const Ref<SideButtonsAnalytics> analyticsRef(analytics);

    // The window opens through its button here; the window itself is built by its section.
    Button& language = UiButton(root, "LanguageButton", "Textures/UI/Button", {0.0f, 1.0f},
                                {240.0f, 84.0f}, {150.0f, -72.0f}, "language", loc);
    // The scene is captured as a plain pointer. That holds because the button belongs to this
    // scene and is not pressed after it.
    Scene* owner = &scene;
    // The window is searched for at each click, not now, so the two can be built in either order.
    // If no language window exists, the click has no effect.
    language.OnClick.AddSceneListener([owner] {
        if (auto* window = owner->FindFirstActiveComponent<ChooseLanguageWindow>())
            window->OpenWindow();
    });

    // Without configured links both buttons are left out, and the language button stands alone.
    if (services.outsideLinks) {
        // The buttons form a column with a step of 100 units: -72 for language, -172 here and -272
        // for the next one.
        Button& policy = UiButton(root, "PolicyButton", "Textures/UI/Button", {0.0f, 1.0f},
                                  {240.0f, 84.0f}, {150.0f, -172.0f}, "policy", loc);
        // The component sits on the button's own object and holds the address, so it lives exactly
        // as long as the button that calls it.
        EULA& eula = policy.GetGameObject().AddComponent<EULA>(services.outsideLinks->EulaUrl,
                                                               services.browser);
        OnClick<EULA, &EULA::OpenEULA>(policy, Ref<EULA>(eula));
        // A second listener on the same button: opening the page and counting the click stay
        // independent of each other.
        OnClick<SideButtonsAnalytics, &SideButtonsAnalytics::PolicyAnalytics>(policy, analyticsRef);

        Button& social = UiButton(root, "FacebookButton", "Textures/UI/Button", {0.0f, 1.0f},
                                  {240.0f, 84.0f}, {150.0f, -272.0f}, "community", loc);
        FaceBookLink& link = social.GetGameObject().AddComponent<FaceBookLink>(
            services.outsideLinks->FaceBookUrl, services.browser);
        OnClick<FaceBookLink, &FaceBookLink::OpenFaceBook>(social, Ref<FaceBookLink>(link));
        OnClick<SideButtonsAnalytics, &SideButtonsAnalytics::FacebookAnalytics>(social,
                                                                                analyticsRef);
    }
}

void BuildLanguageWindow(Scene& scene, const GameServices& services) {
    Localization* loc = services.localization;
    // Without localization there is no list of languages, so no window is built and the language
    // button finds nothing to open.
    if (loc == nullptr)
        return;
    GameObject& root = OverlayCanvas(scene, "LanguageWindowCanvas", LANGUAGE_WINDOW_ORDER);
    // The component goes on this object, which stays active while its panel is hidden. The
    // language button searches for an active component, so hiding this object instead would make
    // the window impossible to open.
    GameObject& window = UiChild(root, std::string(LANGUAGE_WINDOW_NAME));
    GameObject& panel = UiChild(window, "Panel");
    UiBackdrop(panel);
    const std::vector<Language>& languages = loc->Languages();
    // Two columns, so a longer list still fits a landscape phone's height.
    constexpr float ROW_HEIGHT = 100.0f;
    constexpr float COLUMN_X = 205.0f;
    // Rounded up, so an odd last language gets a row to itself: 5 languages make 3 rows and a
    // frame of 280 + 300 = 580 units.
    const std::size_t rows = (languages.size() + 1) / 2;
    const Vec2 size{900.0f, 280.0f + ROW_HEIGHT * static_cast<float>(rows)};
    GameObject& frame = UiPanel(panel, "Frame", "Textures/UI/Window", {0.5f, 0.5f}, size);
    GameObject& title = UiChild(frame, "Title");
    title.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {560.0f, 80.0f}, {0.0f, -24.0f});
    UiLabel(title, "LanguageTitle", loc, 40.0f, TextAlignment::MiddleCenter, FRAME_TEXT);

    ChooseLanguageWindow::Look look;
    look.ChoosenSprite = std::string(CHOSEN_SPRITE);
    look.UnchoosenSprite = std::string(UNCHOSEN_SPRITE);
    std::vector<Button*> buttons;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // Two neighbours share a row through i / 2, and even indexes go left. For i = 4 that is
        // row 2, left column, y = -350. Buttons 380 wide at 205 either side of the middle leave 30
        // units between the columns.
        const float y = -150.0f - ROW_HEIGHT * static_cast<float>(i / 2);
        const float x = i % 2 == 0 ? -COLUMN_X : COLUMN_X;
        // A language is named in its own words, whatever language is current.
        Button& button = UiButton(frame, std::string(LANGUAGE_BUTTON_PREFIX) + languages[i].Code,
                                  UNCHOSEN_SPRITE, {0.5f, 1.0f}, {380.0f, 84.0f}, {x, y},
                                  languages[i].Name, nullptr);
        // Images and flags are added in the order of the language list, so one index means the
        // same language in the look, the buttons and SetLanguageAt.
        look.LanguagesImages.emplace_back(*button.GetGameObject().GetComponent<Image>());
        look.Flags.push_back(languages[i].Icon);
        buttons.push_back(&button);
    }
    Button& close = UiButton(frame, "LanguageClose", "Textures/UI/ButtonGreen", {0.5f, 0.0f},
                             {260.0f, 84.0f}, {0.0f, 24.0f}, "back", loc);

    // The look is moved into the component, so it must be complete here and cannot be used
    // afterwards.
    ChooseLanguageWindow& component =
        window.AddComponent<ChooseLanguageWindow>(std::move(look), loc);
    // Closing it brings the menu's first window back, which it replaced.
    if (GameObject* menu = scene.FindByPath(MAIN_MENU_WINDOW_PATH))
        if (MainMenuWindow* menuWindow = menu->GetComponent<MainMenuWindow>())
            component.SetMainMenuWindow(Ref<Window>(*menuWindow));
    const Ref<ChooseLanguageWindow> ref(component);
    // A second loop, because the listeners need the Ref to the component, and the component in
    // turn needed the finished buttons.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int index = static_cast<int>(i);
        // The switch first, so the mark and every label follow the new language at once.
        buttons[i]->OnClick.AddSceneListener([loc, index] { loc->SetLanguageAt(index); });
        buttons[i]->OnClick.AddSceneListener([ref, index] {
            if (ChooseLanguageWindow* w = ref.Get())
                w->ChangeChoosenLanguage(index);
        });
    }
    OnClick<ChooseLanguageWindow, &ChooseLanguageWindow::Close>(close, ref);
    // Starts closed; the window object above it remains active.
    panel.SetActive(false);
}

// Builds both first-launch panels hidden on one canvas. Their components sit on the active
// parents, so they can show their panels later; a component on the hidden panel itself could not
// be relied on for that.
void BuildConsentPanels(Scene& scene, const GameServices& services) {
    Localization* loc = services.localization;
    GameObject& root = OverlayCanvas(scene, "Legal", LEGAL_ORDER);

    // The first-run privacy panel lies under the consent panel: the player answers the
    // consent first, then reads this one.
    GameObject& privacy = UiChild(root, "PolicyPrivateActivity");
    GameObject& privacyPanel = UiChild(privacy, "Panel");
    GameObject& privacyFrame =
        Dialog(privacyPanel, "PrivacyTitle", "PrivacyText", loc, {900.0f, 520.0f});
    // Hidden before the component is added, so the component starts from a closed panel.
    privacyPanel.SetActive(false);
    auto& activity = privacy.AddComponent<PolicyPrivateActivity>(Ref<GameObject>(privacyPanel));
    Button& ok = UiButton(privacyFrame, "PrivacyOk", "Textures/UI/ButtonGreen", {0.5f, 0.0f},
                          {260.0f, 88.0f}, {200.0f, 70.0f}, "ok", loc);
    OnClick<PolicyPrivateActivity, &PolicyPrivateActivity::ClosePanel>(
        ok, Ref<PolicyPrivateActivity>(activity));
    // Without links the reading button is missing, but the panel can still be closed with its
    // other button.
    if (services.outsideLinks) {
        Button& read = UiButton(privacyFrame, "PrivacyRead", "Textures/UI/Button", {0.5f, 0.0f},
                                {340.0f, 88.0f}, {-170.0f, 70.0f}, "PrivacyRead", loc);
        EULA& eula = read.GetGameObject().AddComponent<EULA>(services.outsideLinks->EulaUrl,
                                                             services.browser);
        OnClick<EULA, &EULA::OpenEULA>(read, Ref<EULA>(eula));
    }

    // Created after the privacy panel on the same canvas, so as the later sibling it draws over
    // it.
    GameObject& consent = UiChild(root, "GDRP");
    GameObject& consentPanel = UiChild(consent, "Panel");
    GameObject& consentFrame =
        Dialog(consentPanel, "GdprTitle", "GdprText", loc, {1000.0f, 600.0f});
    consentPanel.SetActive(false);
    // Receives the ads service and the browser along with the policy address, because the answer
    // and the policy page are both handled in this component.
    auto& gdrp = consent.AddComponent<GDRP>(
        Ref<GameObject>(consentPanel),
        services.outsideLinks ? services.outsideLinks->ConsentPolicyUrl : std::string(),
        services.browser, services.ads);
    const Ref<GDRP> gdrpRef(gdrp);
    // The three buttons share a line at x = 310, 0 and -310. With widths of 280, 320 and 240 they
    // span -430 to 450, inside the frame's 500 on either side, and 10 units remain between policy
    // and accept. A longer caption therefore has no room to widen its button.
    Button& accept = UiButton(consentFrame, "GdprAccept", "Textures/UI/ButtonGreen", {0.5f, 0.0f},
                              {280.0f, 88.0f}, {310.0f, 70.0f}, "GdprAccept", loc);
    Button& policy = UiButton(consentFrame, "GdprPolicy", "Textures/UI/Button", {0.5f, 0.0f},
                              {320.0f, 88.0f}, {0.0f, 70.0f}, "GdprPolicy", loc);
    Button& exit = UiButton(consentFrame, "GdprExit", "Textures/UI/ButtonRed", {0.5f, 0.0f},
                            {240.0f, 88.0f}, {-310.0f, 70.0f}, "GdprExit", loc);
    OnClick<GDRP, &GDRP::Close>(accept, gdrpRef);
    OnClick<GDRP, &GDRP::OpenPolicy>(policy, gdrpRef);
    OnClick<GDRP, &GDRP::Exit>(exit, gdrpRef);
}

} // namespace hm
