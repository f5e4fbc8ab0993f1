// The cooking window's layout on the 1280 x 720 canvas, and the placed fires' templates.
#include "scenes/cooking_window_section.h"

#include <string>

#include "crafting/fire_cooking.h"
#include "crafting/fire_slot_view.h"
#include "crafting/fire_ui.h"
#include "crafting/work_bench.h"
#include "items/operations_for_items.h"
#include "platform/model/box_model.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/pop_ups_section.h"
#include "scenes/settings_widgets.h"
#include "scenes/slot_cell.h"
#include "scenes/slot_gestures_section.h"

namespace hm {

namespace {

// Cells as big as the HUD's quick slots, so a finger hits them on the smallest phone; the frame
// stays under the 644 units a 20:9 screen is high.
constexpr float CELL = 96.0f;
// Cell plus an 8 unit gap; cell k of a row starts at LEFT + k * 104.
constexpr float PITCH = 104.0f;
// Between the side margins 840 units remain, room for eight cells in a row: 7 * 104 + 96 = 824.
constexpr Vec2 FRAME_SIZE{920.0f, 548.0f};
constexpr float LEFT = 40.0f;
// Rows from the frame's top: the title beside the close button, the cooking cells, the fuel
// cell with the fire bar and the button, and the quick panel's row.
constexpr float COOK_TOP = 116.0f;
constexpr float FUEL_TOP = 240.0f;
// The quick row ends at 420 + 96 = 516, which leaves 32 units of frame below it.
constexpr float QUICK_TOP = 420.0f;

Image& Sliced(GameObject& go, std::string_view sprite, bool isTarget) {
    Image& image = go.AddComponent<Image>();
    image.Sprite = std::string(sprite);
    image.Type = ImageType::Sliced;
    // Cells and buttons pass true to take touches; the fire bar and its fill pass false.
    image.RaycastTarget = isTarget;
    return image;
}

// `at` is measured from the parent's top left corner. The cell holds only a Ref to the window, so
// the window has to exist before its cells are built.
void Cell(GameObject& parent, std::string name, Vec2 at, const Ref<FireUI>& window, SlotId slot) {
    GameObject& cell = ChildNode(parent, std::move(name));
    PlaceTopLeft(cell, {CELL, CELL}, at);
    Sliced(cell, "Textures/UI/Slot", true);
    const SlotCellParts parts = AddSlotCellContents(cell, SlotCellLook{CELL});
    cell.AddComponent<FireSlotView>(window, slot, Ref<Image>(*parts.Icon), Ref<Text>(*parts.Count),
                                    Ref<GameObject>(*parts.Selector));
}

// `rig` is kept as a bare pointer by the template, so it must outlive the registry; the callers
// pass string literals.
void RegisterFire(PrefabRegistry& prefabs, const std::string& path, const char* rig,
                  CookingType type) {
    // The first registration of a path stays, so registering again changes nothing.
    if (prefabs.Contains(path))
        return;
    prefabs.Register(path, [rig, type](GameObject& root) {
        root.AddComponent<BoxModel>().Rig = rig;
        // A touch wider than its cell, so the double tap's ray meets it before the voxel.
        BoxCollider& shape = root.AddComponent<BoxCollider>();
        // Centred half a unit up, the box spans -0.01 to 1.01 in height and -0.51 to 0.51 to each
        // side.
        shape.SetCenter({0.0f, 0.5f, 0.0f});
        shape.SetSize(Vec3(1.02f));
        root.AddComponent<FireCooking>(type);
    });
}

} // namespace

// Builds the title, fire bar, time and button first, because their references go into `parts`,
// which FireUI takes when it is created. The cells and click listeners follow, since they need a
// Ref to that finished window.
void BuildCookingWindowSection(Scene& scene, const GameServices& services) {
    Localization* loc = services.localization;
    GameObject& window = UiChild(InterfaceRoot(scene), "FireUI");
    GameObject& panel = UiChild(window, "Panel");
    UiBackdrop(panel);
    GameObject& frame = UiPanel(panel, "Frame", "Textures/UI/Window", {0.5f, 0.5f}, FRAME_SIZE);

    FireUI::Parts parts;
    // Found only if the scene already has it, so the section that creates it must run before this
    // one.
    if (OperationsForItems* operations =
            window.GetScene().FindFirstActiveComponent<OperationsForItems>(true))
        parts.Operations = *operations;
    GameObject& title = ChildNode(frame, "Title");
    PlaceTopLeft(title, {500.0f, 64.0f}, {LEFT, 24.0f});
    // Written by the window as it opens, after the fire it shows.
    Text& titleText = title.AddComponent<Text>();
    titleText.FontSize = 32.0f;
    titleText.Alignment = TextAlignment::MiddleLeft;
    titleText.Tint = FRAME_TEXT;
    titleText.RaycastTarget = false;
    parts.Header = titleText;

    GameObject& bar = ChildNode(frame, "FireBar");
    // The bar runs from x = 160 to 520, clear of the button that starts at 600; the time label
    // above it ends at 288, ten units over the bar's top at 298.
    PlaceTopLeft(bar, {360.0f, 28.0f}, {LEFT + PITCH + 16.0f, FUEL_TOP + 58.0f});
    Sliced(bar, "Textures/UI/BarBackground", false);
    GameObject& fill = ChildNode(bar, "Fill");
    fill.AddComponent<RectTransform>().StretchToParent();
    Sliced(fill, "Textures/UI/BarFill", false).Tint = {0.95f, 0.55f, 0.15f, 1.0f};
    Slider& slider = bar.AddComponent<Slider>();
    slider.FillRect = *fill.GetComponent<RectTransform>();
    // With a maximum of 1 the bar is set as a fraction.
    slider.SetMaxValue(1.0f);
    GameObject& time = ChildNode(frame, "FireTime");
    PlaceTopLeft(time, {400.0f, 40.0f}, {LEFT + PITCH + 16.0f, FUEL_TOP + 8.0f});
    Text& timeText = UiLabel(time, "", nullptr, 28.0f, TextAlignment::MiddleLeft, FRAME_TEXT);

    GameObject& ignite = ChildNode(frame, "Ignite");
    PlaceTopLeft(ignite, {280.0f, CELL}, {FRAME_SIZE.x - 280.0f - LEFT, FUEL_TOP});
    Sliced(ignite, "Textures/UI/ButtonGreen", true);
    Button& igniteButton = ignite.AddComponent<Button>();
    GameObject& caption = ChildNode(ignite, "Caption");
    caption.AddComponent<RectTransform>().StretchToParent();
    // Handed to the window as ButtonCaption rather than given a fixed label here. It covers the
    // whole button, so it must not be a raycast target or it would take the button's presses.
    Text& captionText = caption.AddComponent<Text>();
    captionText.FontSize = 30.0f;
    captionText.Alignment = TextAlignment::MiddleCenter;
    captionText.Tint = BUTTON_TEXT;
    captionText.RaycastTarget = false;

    parts.FireBar = slider;
    parts.FireTime = timeText;
    parts.ButtonCaption = captionText;
    // One parent for the cells that only an oven has, so they can be shown or hidden together. It
    // is stretched over the frame, so positions inside it match the frame's and both groups line
    // up in one row.
    GameObject& ovenOnly = ChildNode(frame, "OvenOnly");
    ovenOnly.AddComponent<RectTransform>().StretchToParent();
    parts.OvenOnlyCells = ovenOnly;
    FireUI& fireUi = window.AddComponent<FireUI>(parts, loc);
    const Ref<FireUI> ref(fireUi);

    for (int k = 0; k < FireCooking::OVEN_SLOT_COUNT; ++k) {
        // The first FIRE_SLOT_COUNT cells belong to both kinds of fire and sit on the frame
        // itself; the rest go under the oven's holder.
        GameObject& holder = k < FireCooking::FIRE_SLOT_COUNT ? frame : ovenOnly;
        Cell(holder, "Cook" + std::to_string(k), {LEFT + static_cast<float>(k) * PITCH, COOK_TOP},
             ref, {SlotGroup::FireCooking, k});
    }
    Cell(frame, "Fuel", {LEFT, FUEL_TOP}, ref, {SlotGroup::Fuel, 0});
    for (int k = 0; k < SlotsManager::QUICK_PANEL_SLOT_COUNT; ++k) {
        Cell(frame, "Quick" + std::to_string(k), {LEFT + static_cast<float>(k) * PITCH, QUICK_TOP},
             ref, {SlotGroup::QuickPanel, k});
    }
    // The listener holds a Ref and checks it, so a press after the window is gone does nothing.
    igniteButton.OnClick.AddSceneListener([ref] {
        if (FireUI* w = ref.Get())
            w->PressIgnite();
    });

    GameObject& close = ChildNode(frame, "Close");
    // Spans 12 to 108 from the top, 8 units above the cooking cells, with its right edge on the
    // same margin as the ignite button.
    PlaceTopLeft(close, {CELL, CELL}, {FRAME_SIZE.x - LEFT - CELL, 12.0f});
    Sliced(close, "Textures/UI/ButtonRed", true);
    GameObject& cross = ChildNode(close, "Icon");
    cross.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {56.0f, 56.0f});
    Image& crossImage = cross.AddComponent<Image>();
    crossImage.Sprite = "Textures/UI/Close";
    crossImage.RaycastTarget = false;
    close.AddComponent<Button>().OnClick.AddSceneListener([ref] {
        if (FireUI* w = ref.Get())
            w->Close();
    });
    AddCookingWindowGestures(frame, fireUi);
    // Only the panel is switched off, so the window starts closed while the object carrying FireUI
    // is left as it is.
    panel.SetActive(false);
}

// Both fires share one template and differ in rig and cooking type. The workbench is registered
// apart because it gets a WorkBench instead of FireCooking, and no collider from its template.
void RegisterPlacedFirePrefabs(PrefabRegistry& prefabs) {
    RegisterFire(prefabs, "Models/Bonfire", "Bonfire", CookingType::Fire);
    RegisterFire(prefabs, "Models/Furnace", "Furnace", CookingType::Oven);
    const std::string bench = "Models/Workbench";
    if (!prefabs.Contains(bench)) {
        prefabs.Register(bench, [](GameObject& root) {
            root.AddComponent<BoxModel>().Rig = "Workbench";
            root.AddComponent<WorkBench>();
        });
    }
}

} // namespace hm
