// Lays out the touch HUD for a phone held in landscape. Everything stands in the safe-area
// panel, so a notch moves it; the touch-only pieces hide while the player uses keys and mouse.
#include "scenes/hud_section.h"

#include <functional>
#include <string>

#include "items/quick_inventory_panel.h"
#include "items/slots_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/change_view_handler.h"
#include "player/player_bars_ui.h"
#include "scenes/pop_ups_section.h"
#include "scenes/voxel_world_section.h"
#include "ui/hud/controls_tip.h"
#include "ui/hud/fly_mode_button.h"
#include "ui/hud/hud_window_buttons.h"
#include "ui/hud/mobile_controller.h"
#include "ui/hud/mobile_ui_controller.h"
#include "ui/hud/touch_controls_visibility.h"
#include "ui/object_active_changer.h"
#include "ui/off_object_on_needed_game_mode.h"
#include "ui/ui_safe_area_resizer.h"

namespace hm {

namespace {
// Builds the on-screen controls under one safe-area panel: joystick, quick slots, health and
// hunger bars, action buttons and a controls tip. Small helpers create and place the pieces, and
// BuildTouchHud joins them to the MobileController, which receives the joystick by its place in
// the tree and other parts through its fields. Window buttons go through HudWindowButtons, whose
// events also hide the tip. The player character should exist first, because the quick slots take
// their SlotsManager from it.
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color BUTTON_TINT{1.0f, 1.0f, 1.0f, 0.75f};
constexpr Color JOYSTICK_PRESSED{1.0f, 1.0f, 1.0f, 0.95f};
constexpr Color JOYSTICK_REST{1.0f, 1.0f, 1.0f, 0.6f};

// ---- the layout, in canvas units from the safe area's corners ----
constexpr float EDGE = 24.0f;
constexpr float JOYSTICK_SIZE = 208.0f;
constexpr float STICK_SIZE = 96.0f;
// The stick counts once it is this many pixels off centre, and travels five times as far.
constexpr float JOYSTICK_DEAD_BAND = 14.0f;
// Slots and ordinary buttons are exactly the minimum hit size, so a change to that constant
// resizes and shifts the layout here.
constexpr float SLOT_SIZE = HUD_MIN_HIT_SIZE;
constexpr float SLOT_ICON = 64.0f;
constexpr float BUTTON = HUD_MIN_HIT_SIZE;
constexpr float JUMP_BUTTON = 112.0f;
constexpr float GAP = 16.0f;
constexpr Vec2 BAR_SIZE{260.0f, 22.0f};

// Gives each object a RectTransform at once, which RectOf and the placing helpers rely on.
GameObject& Ui(Scene& scene, std::string_view name, GameObject& parent) {
    GameObject& go = scene.CreateObject(std::string(name), &parent.GetTransform());
    go.AddComponent<RectTransform>();
    return go;
}

// Dereferences without a check, so it may only be used on objects that have a RectTransform, such
// as those made by Ui.
RectTransform& RectOf(GameObject& go) {
    return *go.GetComponent<RectTransform>();
}

// A rectangle of `size` whose corner at `anchor` stands `offset` in from that corner.
void PlaceAtCorner(GameObject& go, Vec2 anchor, Vec2 size, Vec2 offset) {
    RectTransform& rect = RectOf(go);
    rect.AnchorMin = rect.AnchorMax = anchor;
    // Pivot and anchor are the same point, so the offset is measured between matching corners and
    // the size does not matter to it.
    rect.Pivot = anchor;
    rect.SizeDelta = size;
    // Offsets are given as inward distances and the sign is chosen per axis. For the bottom-right
    // anchor {1, 0} an offset of {24, 24} becomes {-24, 24}. An anchor of exactly 0.5 takes the
    // negative branch, so a positive offset from the middle goes left or down.
    rect.AnchoredPosition = {anchor.x < 0.5f ? offset.x : -offset.x,
                             anchor.y < 0.5f ? offset.y : -offset.y};
}

// Returns the image so that callers can go on to switch off its raycasts or keep a reference to
// it.
Image& AddImage(GameObject& go, std::string_view sprite, Color tint = WHITE, bool sliced = false) {
    Image& image = go.AddComponent<Image>();
    image.Sprite = std::string(sprite);
    image.Tint = tint;
    if (sliced)
        image.Type = ImageType::Sliced;
    return image;
}

void AddIcon(Scene& scene, GameObject& button, std::string_view sprite, float size) {
    GameObject& icon = Ui(scene, "Icon", button);
    RectOf(icon).Place({0.5f, 0.5f}, {size, size});
    // The icon ignores pointers, so a touch in the middle of a button lands on the button's own
    // image.
    AddImage(icon, sprite).RaycastTarget = false;
}

// A round-cornered button with an icon. It catches pointers so the desktop client sees a
// finger on it, and the touch dispatcher finds it by name for its hit area.
GameObject& AddHudButton(Scene& scene, std::string_view name, GameObject& parent,
                         std::string_view iconSprite, Vec2 anchor, Vec2 offset,
                         float size = BUTTON) {
    GameObject& go = Ui(scene, name, parent);
    PlaceAtCorner(go, anchor, {size, size}, offset);
    AddImage(go, "Textures/UI/Button", BUTTON_TINT, true);
    // The icon scales with the button: a jump button of 112 gets an icon of 67.2.
    AddIcon(scene, go, iconSprite, size * 0.6f);
    return go;
}

void BuildJoystick(Scene& scene, GameObject& controls) {
    GameObject& back = Ui(scene, MobileController::JOYSTICK, controls);
    PlaceAtCorner(back, {0.0f, 0.0f}, {JOYSTICK_SIZE, JOYSTICK_SIZE}, {EDGE, EDGE});
    AddImage(back, "Textures/UI/JoystickBase", JOYSTICK_REST);
    // An object without an image that marks the middle of the base. The controller receives it
    // beside the stick, so the centre is still known when the stick has moved.
    GameObject& centre = Ui(scene, "CenterReference", back);
    RectOf(centre).Place({0.5f, 0.5f}, {2.0f, 2.0f});
    GameObject& stick = Ui(scene, "Stick", back);
    RectOf(stick).Place({0.5f, 0.5f}, {STICK_SIZE, STICK_SIZE});
    AddImage(stick, "Textures/UI/JoystickStick", JOYSTICK_REST).RaycastTarget = false;
    MobileUIController& joystick =
        back.AddComponent<MobileUIController>(RectOf(stick), RectOf(centre));
    joystick._radio = JOYSTICK_DEAD_BAND;
    joystick._duration = 0.15f;
    joystick._onPressScale = 1.15f;
    joystick._normalColor = JOYSTICK_REST;
    joystick._pressColor = JOYSTICK_PRESSED;
}

// Builds one row of slots and a selection frame, centred at the bottom edge. With no SlotsManager
// the views get an empty reference and the row is still laid out.
GameObject& BuildQuickPanel(Scene& scene, GameObject& controls, SlotsManager* slots) {
    GameObject& panel = Ui(scene, MobileController::QUICK_PANEL, controls);
    const float width = SLOT_SIZE * SlotsManager::QUICK_PANEL_SLOT_COUNT;
    RectTransform& rect = RectOf(panel);
    rect.AnchorMin = rect.AnchorMax = {0.5f, 0.0f};
    rect.Pivot = {0.5f, 0.0f};
    rect.SizeDelta = {width, SLOT_SIZE};
    rect.AnchoredPosition = {0.0f, 8.0f};
    const Ref<SlotsManager> model =
        slots != nullptr ? Ref<SlotsManager>(*slots) : Ref<SlotsManager>();
    QuickInventoryPanel::SlotViews views;
    for (int k = 0; k < SlotsManager::QUICK_PANEL_SLOT_COUNT; ++k) {
        GameObject& slot = Ui(scene, "Slot" + std::to_string(k), panel);
        RectTransform& slotRect = RectOf(slot);
        slotRect.AnchorMin = slotRect.AnchorMax = {0.0f, 0.5f};
        slotRect.Pivot = {0.5f, 0.5f};
        slotRect.SizeDelta = {SLOT_SIZE, SLOT_SIZE};
        // Slots hang from the panel's left edge by their centres, hence the half step: slot 0 is
        // centred at 0.5 slot widths, slot 1 at 1.5, and the last one ends flush with the panel's
        // right edge.
        slotRect.AnchoredPosition = {SLOT_SIZE * (static_cast<float>(k) + 0.5f), 0.0f};
        AddImage(slot, "Textures/UI/Slot", WHITE, true);
        GameObject& icon = Ui(scene, "Icon", slot);
        RectOf(icon).Place({0.5f, 0.5f}, {SLOT_ICON, SLOT_ICON});
        Image& iconImage = AddImage(icon, "");
        iconImage.RaycastTarget = false;
        iconImage.PreserveAspect = true;
        // Starts disabled, so a slot with no item shows just its frame.
        iconImage.SetEnabled(false);
        GameObject& count = Ui(scene, "Count", slot);
        RectOf(count).StretchToParent();
        // On a stretched rect the size is relative to the parent, so negative values make the
        // label 12 narrower and 8 shorter than the slot and keep the number off the border.
        RectOf(count).SizeDelta = {-12.0f, -8.0f};
        Text& text = count.AddComponent<Text>();
        text.FontSize = 24.0f;
        text.Alignment = TextAlignment::LowerRight;
        text.Tint = WHITE;
        text.RaycastTarget = false;
        // The view remembers its index k, which is also its place in the array, so views and slots
        // of the model stay in the same order.
        views[static_cast<std::size_t>(k)] =
            slot.AddComponent<QuickSlotView>(model, k, iconImage, Ref<Text>(text));
    }
    GameObject& selector = Ui(scene, "Selector", panel);
    RectTransform& selectorRect = RectOf(selector);
    selectorRect.AnchorMin = selectorRect.AnchorMax = {0.0f, 0.5f};
    // Slightly larger than a slot, so the frame shows around the selected one.
    selectorRect.SizeDelta = {SLOT_SIZE + 8.0f, SLOT_SIZE + 8.0f};
    AddImage(selector, "Textures/UI/SlotSelected", WHITE, true).RaycastTarget = false;
    // Hidden at the start; the panel component gets its rect below.
    selector.SetActive(false);
    panel.AddComponent<QuickInventoryPanel>(model, views, selectorRect);
    return panel;
}

// Builds a display-only bar at the top left, fromTop units below the safe area's top edge, and
// returns its slider for PlayerBarsUI.
Slider& AddBar(Scene& scene, std::string_view name, GameObject& parent, std::string_view icon,
               Color fill, float fromTop) {
    GameObject& bar = Ui(scene, name, parent);
    // The extra 34 leaves room for the icon. The bar starts at 24 + 34 = 58 and the icon at 58 -
    // 34 = 24, in line with the screen edge margin; being 30 wide, it ends 4 units before the bar.
    PlaceAtCorner(bar, {0.0f, 1.0f}, BAR_SIZE, {EDGE + 34.0f, fromTop});
    AddImage(bar, "Textures/UI/BarBackground", WHITE, true).RaycastTarget = false;
    GameObject& fillObject = Ui(scene, "Fill", bar);
    RectOf(fillObject).StretchToParent();
    AddImage(fillObject, "Textures/UI/BarFill", fill, true).RaycastTarget = false;
    GameObject& iconObject = Ui(scene, "Icon", bar);
    // The negative offset points outwards, which puts the icon to the left of the bar, though it
    // is the bar's child and moves with it.
    PlaceAtCorner(iconObject, {0.0f, 0.5f}, {30.0f, 30.0f}, {-34.0f, 0.0f});
    AddImage(iconObject, icon).RaycastTarget = false;
    Slider& slider = bar.AddComponent<Slider>();
    // Bars show; fingers on them look around like anywhere on the world.
    slider.Interactable = false;
    slider.FillRect = RectOf(fillObject);
    return slider;
}

void BuildBars(Scene& scene, GameObject& controls) {
    GameObject& bars = Ui(scene, PLAYER_BARS_OBJECT, controls);
    RectOf(bars).StretchToParent();
    Slider& health =
        AddBar(scene, "HealthBar", bars, "Textures/UI/Heart", {0.85f, 0.2f, 0.2f, 1.0f}, EDGE);
    // The second bar goes below the first: 24 + 22 + 14 = 60 units from the top, a gap of 14
    // between them.
    Slider& hunger = AddBar(scene, "HungryBar", bars, "Textures/UI/Hunger",
                            {0.85f, 0.6f, 0.2f, 1.0f}, EDGE + BAR_SIZE.y + 14.0f);
    bars.AddComponent<PlayerBarsUI>(health, hunger);
    // Creative worlds keep no meters.
    bars.AddComponent<OffObjectOnNeededGameMode>(GameMode::CreativeMode);
}

// Hangs the tip from the middle of the top edge, 110 units down. It is parented to the safe area
// and not to the controls, so hiding the touch buttons does not take it away.
GameObject& BuildControlsTip(Scene& scene, GameObject& safeArea) {
    GameObject& tip = Ui(scene, CONTROLS_TIP_OBJECT, safeArea);
    PlaceAtCorner(tip, {0.5f, 1.0f}, {820.0f, 132.0f}, {0.0f, 110.0f});
    RectOf(tip).Pivot = {0.5f, 1.0f};
    RectOf(tip).AnchoredPosition = {0.0f, -110.0f};
    Image& back = AddImage(tip, "Textures/UI/Panel", {1.0f, 1.0f, 1.0f, 0.8f}, true);
    back.RaycastTarget = false;
    GameObject& label = Ui(scene, "Label", tip);
    RectOf(label).StretchToParent();
    RectOf(label).SizeDelta = {-24.0f, -16.0f};
    Text& text = label.AddComponent<Text>();
    text.Value = std::string(ControlsTip::KEYS_TEXT);
    text.FontSize = 17.0f;
    text.Alignment = TextAlignment::MiddleCenter;
    text.Tint = WHITE;
    text.RaycastTarget = false;
    CanvasGroup& group = tip.AddComponent<CanvasGroup>();
    // Drawn over the look area, never in the way of its touches.
    group.BlocksRaycasts = false;
    tip.AddComponent<ControlsTip>(group);
    return tip;
}

// Adds a new Button component on each call, so it is meant to be called once per object.
void OnClick(GameObject& go, std::function<void()> action) {
    go.AddComponent<Button>().OnClick.Subscribe(std::move(action));
}
} // namespace

// Creation order matters here: the joystick goes first among the controls, window handling exists
// before the buttons that call it, and the tip comes last because it subscribes to the window
// events. The services are not used.
void BuildTouchHud(Scene& scene, const GameServices& /*services*/) {
    GameObject& ui = InterfaceRoot(scene);
    GameObject& safeArea = Ui(scene, HUD_SAFE_AREA_OBJECT, ui);
    RectOf(safeArea).StretchToParent();
    // The resizer sits on the interface root but is given only the safe-area panel; the rest of
    // the HUD follows as its descendants.
    ui.AddComponent<UISafeAreaResizer>().panels.emplace_back(RectOf(safeArea));

    GameObject& root = Ui(scene, MOBILE_CONTROLLER_OBJECT, safeArea);
    RectOf(root).StretchToParent();
    GameObject& controls = Ui(scene, HUD_CONTROLS_OBJECT, root);
    RectOf(controls).StretchToParent();
    MobileController& mobile = root.AddComponent<MobileController>();
    // The look: a quick flick of about 40 pixels a frame turns some 12 degrees with the
    // controllers' own sensitivity on top.
    mobile._dragThreshold = 4.0f;
    // A drag of 40 pixels gives 40 * 0.12 = 4.8 degrees before the controllers apply their
    // sensitivity.
    mobile._rotationSpeed = 0.12f;

    // The joystick must be the controls' first child: the dispatcher takes it from there.
    BuildJoystick(scene, controls);

    // The HUD can be built without a character. The lookup then yields null and the quick panel
    // gets no slots manager.
    GameObject* character = scene.FindByPath("Player/" + std::string(PLAYER_CHARACTER_OBJECT));
    SlotsManager* slots = character != nullptr ? character->GetComponent<SlotsManager>() : nullptr;
    GameObject& panel = BuildQuickPanel(scene, controls, slots);
    mobile._quickPanelTransform = RectOf(panel);
    mobile._quickPanel = panel;
    BuildBars(scene, controls);

    GameObject& buttons = Ui(scene, TOUCH_BUTTONS_OBJECT, controls);
    RectOf(buttons).StretchToParent();
    const Vec2 bottomRight{1.0f, 0.0f};
    const Vec2 topRight{1.0f, 1.0f};
    GameObject& jump = AddHudButton(scene, MobileController::JUMP_BUTTON, buttons,
                                    "Textures/UI/Jump", bottomRight, {EDGE, EDGE}, JUMP_BUTTON);
    // Sits left of the jump button: 24 + 112 + 16 = 152 units from the right edge, on the same
    // bottom line.
    GameObject& flyDown =
        AddHudButton(scene, MobileController::FLY_DOWN_BUTTON, buttons, "Textures/UI/FlyDown",
                     bottomRight, {EDGE + JUMP_BUTTON + GAP, EDGE});
    // Centred above the jump button. Half the difference in width is added to the edge margin
    // because both are placed by their right-hand corners.
    GameObject& flyUp =
        AddHudButton(scene, MobileController::FLY_UP_BUTTON, buttons, "Textures/UI/FlyUp",
                     bottomRight, {EDGE + (JUMP_BUTTON - BUTTON) * 0.5f, EDGE + JUMP_BUTTON + GAP});
    // Shares the 152 offset with the fly-down button and stands one button and one gap higher, so
    // the two do not overlap when both are shown.
    GameObject& fly = AddHudButton(scene, MobileController::FLY_BUTTON, buttons, "Textures/UI/Fly",
                                   bottomRight, {EDGE + JUMP_BUTTON + GAP, EDGE + BUTTON + GAP});
    // The vertical flight buttons start hidden. The controller is handed both of them below, along
    // with the jump and fly buttons.
    flyUp.SetActive(false);
    flyDown.SetActive(false);
    // Flight belongs to creative worlds.
    fly.AddComponent<OffObjectOnNeededGameMode>(GameMode::SurvivalMode);
    fly.AddComponent<FlyModeButton>(mobile);
    mobile._jumpBGO = jump;
    mobile._flyBGO = fly;
    mobile._flyUpGO = flyUp;
    mobile._flyDownGO = flyDown;

    // Created before the buttons so that their click handlers can hold a reference to it.
    HudWindowButtons& windows = root.AddComponent<HudWindowButtons>();
    GameObject& pause = AddHudButton(scene, MobileController::PAUSE_BUTTON, buttons,
                                     "Textures/UI/Pause", topRight, {EDGE, EDGE});
    // Handlers keep a Ref and check it on each click, so a click after the component is gone does
    // nothing.
    const Ref<HudWindowButtons> windowsRef(windows);
    OnClick(pause, [windowsRef] {
        if (HudWindowButtons* w = windowsRef.Get())
            w->Pause();
    });
    GameObject& view =
        AddHudButton(scene, MobileController::CHANGE_VIEW_BUTTON, buttons, "Textures/UI/ChangeView",
                     topRight, {EDGE + BUTTON + GAP, EDGE});
    // The view controller reference is left empty here. The image is known to exist because
    // AddHudButton adds one, and the tint passed is the one the button already has.
    view.AddComponent<ChangeViewHandler>(Ref<ChangePlayerController>(),
                                         Ref<Image>(*view.GetComponent<Image>()), BUTTON_TINT);
    // The top row runs leftwards from the pause button in steps of one button plus one gap: change
    // view is one step away, shop two and inventory three.
    GameObject& shop =
        AddHudButton(scene, MobileController::OPEN_SHOP_BUTTON, buttons, "Textures/UI/Shop",
                     topRight, {EDGE + 2.0f * (BUTTON + GAP), EDGE});
    OnClick(shop, [windowsRef] {
        if (HudWindowButtons* w = windowsRef.Get())
            w->OpenShop();
    });
    // The inventory button is a blocked zone of its own, so a finger on it never looks.
    GameObject& zone = Ui(scene, MobileController::BLOCK_ZONE, buttons);
    // Stretched over the whole buttons area, so the inventory button's top-right offset is
    // measured from the same corner as its neighbours' and it lines up with the row.
    RectOf(zone).StretchToParent();
    GameObject& inventory =
        AddHudButton(scene, INVENTORY_BUTTON_OBJECT, zone, "Textures/UI/Inventory", topRight,
                     {EDGE + 3.0f * (BUTTON + GAP), EDGE});
    const Ref<MobileController> mobileRef(mobile);
    // Tells the touch controller first and the window buttons second. Each reference is checked by
    // itself, so one missing component does not stop the other call.
    OnClick(inventory, [mobileRef, windowsRef] {
        if (MobileController* m = mobileRef.Get())
            m->OpenInventory();
        if (HudWindowButtons* w = windowsRef.Get())
            w->OpenInventory();
    });

    TouchControlsVisibility& visibility = root.AddComponent<TouchControlsVisibility>();
    // Child 0 is the joystick, which holds only while it is built before its siblings. The quick
    // panel and the bars are not in this list, so they stay on screen when keys and mouse are in
    // use.
    visibility.TouchOnly = {controls.GetTransform().GetChild(0)->GetGameObject(), buttons};

    // Any window asked for ends the tip.
    GameObject& tip = BuildControlsTip(scene, safeArea);
    // The changer sits on the tip and also has the tip as its target, so Change(false) switches
    // off the object that carries it.
    ObjectActiveChanger& hideTip = tip.AddComponent<ObjectActiveChanger>(tip);
    const Ref<ObjectActiveChanger> hideRef(hideTip);
    // The same small handler is copied into all three events. It holds a Ref, so an event raised
    // after the tip is destroyed is ignored.
    auto hide = [hideRef] {
        if (ObjectActiveChanger* changer = hideRef.Get())
            changer->Change(false);
    };
    windows.OnOpenInventory.Subscribe(hide);
    windows.OnOpenShop.Subscribe(hide);
    windows.OnPause.Subscribe(hide);
}

} // namespace hm
