// The splitter, the flying pictures and the info buttons, laid out on the windows' frames.
#include "scenes/slot_gestures_section.h"

#include <array>
#include <string>
#include <vector>

#include "crafting/fire_slot_view.h"
#include "crafting/fire_ui.h"
#include "items/draggable_item_icon.h"
#include "items/inventory_slot_view.h"
#include "items/inventory_ui.h"
#include "items/item_icon_flights.h"
#include "items/slot_hold_split.h"
#include "items/split_items.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/settings_widgets.h"
#include "scenes/slot_cell.h"

namespace hm {

namespace {

// The cooking window's info button stands left of its close button, a square as wide as that
// one; the inventory's is smaller, in the corner of the character's column, which starts 124
// units down the frame and 16 in from its right.
constexpr float BUTTON = 84.0f;
constexpr float BUTTON_GAP = 16.0f;
constexpr float INVENTORY_INFO = 64.0f;
constexpr float INVENTORY_MARGIN = 16.0f;
constexpr float INVENTORY_PANEL_TOP = 124.0f;
constexpr Vec2 SPLITTER_SIZE{260.0f, 64.0f};
constexpr float FLY_ICON = 62.0f;

Image& Picture(GameObject& go, std::string_view sprite) {
    Image& image = go.AddComponent<Image>();
    image.Sprite = std::string(sprite);
    image.RaycastTarget = false;
    return image;
}

// A square "?" button whose top-right corner stands `fromTopRight` in from the frame's.
Button& InfoButton(GameObject& frame, float side, Vec2 fromTopRight) {
    GameObject& info = ChildNode(frame, "Info");
    info.AddComponent<RectTransform>().Place({1.0f, 1.0f}, {side, side},
                                             {-fromTopRight.x, -fromTopRight.y});
    Image& back = info.AddComponent<Image>();
    back.Sprite = "Textures/UI/Button";
    back.Type = ImageType::Sliced;
    UiLabel(info, "?", nullptr, side * 0.5f);
    return info.AddComponent<Button>();
}

SplitItems& Splitter(GameObject& frame, const Ref<OperationsForItems>& operations) {
    GameObject& splitter = ChildNode(frame, "Splitter");
    splitter.AddComponent<RectTransform>().Place({0.5f, 0.5f}, SPLITTER_SIZE);
    Image& back = splitter.AddComponent<Image>();
    back.Sprite = "Textures/UI/Panel";
    back.Type = ImageType::Sliced;
    back.RaycastTarget = false;
    GameObject& bar = ChildNode(splitter, "Bar");
    PlaceTopLeft(bar, {160.0f, 24.0f}, {12.0f, 20.0f});
    Picture(bar, "Textures/UI/BarBackground").Type = ImageType::Sliced;
    GameObject& fill = ChildNode(bar, "Fill");
    fill.AddComponent<RectTransform>().StretchToParent();
    Image& fillImage = Picture(fill, "Textures/UI/BarFill");
    fillImage.Type = ImageType::Sliced;
    fillImage.Tint = {0.35f, 0.8f, 0.3f, 1.0f};
    Slider& slider = bar.AddComponent<Slider>();
    slider.FillRect = *fill.GetComponent<RectTransform>();
    // It shows the count; the finger that holds the stack is not on it.
    slider.Interactable = false;
    GameObject& count = ChildNode(splitter, "Count");
    PlaceTopLeft(count, {76.0f, 64.0f}, {180.0f, 0.0f});
    Text& text = count.AddComponent<Text>();
    text.FontSize = 32.0f;
    text.Alignment = TextAlignment::MiddleLeft;
    text.Tint = BUTTON_TEXT;
    text.RaycastTarget = false;
    SplitItems& component =
        splitter.AddComponent<SplitItems>(Ref<Slider>(slider), Ref<Text>(text), operations);
    splitter.SetActive(false);
    return component;
}

// Two, hidden until a move sends them; over the cells, as the frame's later children.
std::array<Ref<DraggableItemIcon>, 2> FlyIcons(GameObject& frame) {
    std::array<Ref<DraggableItemIcon>, 2> icons;
    for (std::size_t k = 0; k < icons.size(); ++k) {
        GameObject& icon = ChildNode(frame, "FlyIcon" + std::to_string(k));
        icon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {FLY_ICON, FLY_ICON});
        Picture(icon, "").PreserveAspect = true;
        icons[k] = icon.AddComponent<DraggableItemIcon>();
        icon.SetActive(false);
    }
    return icons;
}

// The cell on display under `frame` that stands for `slot`. Hidden cells (the furnace-only row
// at a bonfire) are left out: a hidden cell is no place to land.
template <class View>
RectTransform* ShownCell(const Ref<GameObject>& frame, SlotId slot) {
    std::vector<View*> views;
    if (const GameObject* f = frame.Get())
        f->GetComponentsInChildren(views);
    for (View* view : views) {
        if (view->Slot() == slot)
            return RectTransform::Of(view->GetGameObject());
    }
    return nullptr;
}

} // namespace

void AddInventoryGestures(GameObject& frame, InventoryUI& inventory) {
    const Ref<InventoryUI> ref(inventory);
    Ref<OperationsForItems> operations;
    if (OperationsForItems* found = inventory.Operations())
        operations = *found;
    std::vector<InventorySlotView*> cells;
    frame.GetComponentsInChildren(cells, true);

    Ref<RectTransform> dragIcon;
    if (Transform* drag = frame.GetTransform().Find("DragIcon"))
        dragIcon = RectTransform::Of(drag->GetGameObject());
    const Ref<GameObject> frameRef(frame);
    ItemIconFlights::Board board;
    board.IsShowing = [ref] {
        const InventoryUI* w = ref.Get();
        return w != nullptr && w->IsInventoryOpen();
    };
    board.CellOf = [frameRef](SlotId slot) { return ShownCell<InventorySlotView>(frameRef, slot); };
    board.ShownItem = [ref](SlotId slot) -> const ItemDefinition* {
        const InventoryUI* w = ref.Get();
        return w != nullptr ? w->ShownItem(slot) : nullptr;
    };
    inventory.GetGameObject().AddComponent<ItemIconFlights>(operations, std::move(board),
                                                            FlyIcons(frame), dragIcon);

    // Drawn over the cells and the flying pictures: the finger is on its stack.
    const Ref<SplitItems> splitter(Splitter(frame, operations));
    // The pooled grid cells carry theirs from their template.
    for (InventorySlotView* cell : cells)
        if (cell->GetGameObject().GetComponent<SlotHoldSplit>() == nullptr)
            cell->GetGameObject().AddComponent<SlotHoldSplit>(ref, splitter);

    // The top row is the tabs, the grid and the panel's title up to the close button; the
    // button takes the top-right corner of the column under it, beside the character's figure.
    InfoButton(frame, INVENTORY_INFO, {INVENTORY_MARGIN, INVENTORY_PANEL_TOP})
        .OnClick.AddSceneListener([ref] {
            if (InventoryUI* w = ref.Get())
                w->OpenInfo();
        });
    inventory.SetInfoPopUp({}, {Ref<GameObject>(frame)});
}

void AddCookingWindowGestures(GameObject& frame, FireUI& window) {
    const Ref<FireUI> ref(window);
    const Ref<GameObject> frameRef(frame);
    ItemIconFlights::Board board;
    board.IsShowing = [ref] {
        const FireUI* w = ref.Get();
        return w != nullptr && w->IsOpen();
    };
    board.CellOf = [frameRef](SlotId slot) { return ShownCell<FireSlotView>(frameRef, slot); };
    board.ShownItem = [ref](SlotId slot) -> const ItemDefinition* {
        const FireUI* w = ref.Get();
        const ItemStack* stack = w != nullptr ? w->ShownStack(slot) : nullptr;
        return stack != nullptr ? stack->item : nullptr;
    };
    window.GetGameObject().AddComponent<ItemIconFlights>(window.Operations(), std::move(board),
                                                         FlyIcons(frame));

    // Left of the close button, a 96-unit square 40 units from the right and 12 from the top.
    InfoButton(frame, BUTTON, {40.0f + 96.0f + BUTTON_GAP, 12.0f}).OnClick.AddSceneListener([ref] {
        if (FireUI* w = ref.Get())
            w->OpenInfo();
    });
    window.SetInfoPopUp({}, {Ref<GameObject>(frame)});
}

} // namespace hm
