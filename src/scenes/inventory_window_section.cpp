// The inventory window's layout on the 1280 x 720 canvas and its wiring.
#include "scenes/inventory_window_section.h"

#include <array>
#include <string>

#include "core/inventory_scroll_rect_installer.h"
#include "crafting/craft.h"
#include "crafting/right_craft_panel.h"
#include "items/inventory_slot_view.h"
#include "items/inventory_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/pop_ups_section.h"
#include "scenes/settings_widgets.h"
#include "scenes/slot_cell.h"
#include "scenes/slot_gestures_section.h"
#include "ui/hud/hud_window_buttons.h"

namespace hm {

namespace {

// Cells are 84 units on an 88 pitch: five rows, the tabs and the quick row fit a 680-unit
// frame, and a cell is still 8.7 mm on a six-inch 16:9 phone.
constexpr float CELL = 84.0f;
constexpr float PITCH = 88.0f;
constexpr Vec2 FRAME_SIZE{1220.0f, 680.0f};
constexpr float MARGIN = 24.0f;
constexpr float TABS_TOP = 20.0f;
constexpr float GRID_TOP = TABS_TOP + CELL + 12.0f;
constexpr float RIGHT_X = MARGIN + 8.0f * PITCH + 28.0f;
constexpr Color CELL_TINT{1.0f, 1.0f, 1.0f, 1.0f};

// The tabs left to right, each drawn with an item that stands for it.
struct TabInfo {
    InventorySection Section;
    std::string_view Name;
    std::string_view Icon;
};
constexpr std::array<TabInfo, 5> TABS{{
    {InventorySection::BackPack, "TabBackPack", "Textures/UI/Inventory"},
    {InventorySection::Build, "TabBuild", "Textures/Icons/OakPlanks"},
    {InventorySection::Armor, "TabArmor", "Textures/Icons/ArmorIron"},
    {InventorySection::TreatedResources, "TabTreatedResources", "Textures/Icons/Stick"},
    {InventorySection::Voxel, "TabVoxel", "Textures/Icons/Stone"},
}};

// A rectangle hanging from its parent's top-left corner.
Image& Picture(GameObject& go, std::string_view sprite, bool isTarget) {
    Image& image = go.AddComponent<Image>();
    image.Sprite = std::string(sprite);
    image.PreserveAspect = true;
    image.RaycastTarget = isTarget;
    return image;
}

InventorySlotView& Cell(GameObject& parent, std::string name, Vec2 fromTopLeft,
                        const Ref<InventoryUI>& window, SlotId slot, bool isGridCell,
                        const Ref<RectTransform>& dragIcon) {
    GameObject& cell = ChildNode(parent, std::move(name));
    PlaceTopLeft(cell, {CELL, CELL}, fromTopLeft);
    Image& frame = cell.AddComponent<Image>();
    frame.Sprite = "Textures/UI/Slot";
    frame.Type = ImageType::Sliced;
    frame.Tint = CELL_TINT;
    const SlotCellParts parts = AddSlotCellContents(cell, SlotCellLook{CELL});
    parts.Selector->GetComponent<Image>()->PreserveAspect = true;
    return cell.AddComponent<InventorySlotView>(
        window, slot, isGridCell,
        InventorySlotView::Parts{Ref<Image>(*parts.Icon), Ref<Text>(*parts.Count),
                                 Ref<GameObject>(*parts.Selector), dragIcon});
}

Text& PlainText(GameObject& go, float size, TextAlignment alignment, Color color) {
    Text& text = go.AddComponent<Text>();
    text.FontSize = size;
    text.Alignment = alignment;
    text.Tint = color;
    text.RaycastTarget = false;
    return text;
}

RightCraftPanel& BuildCraftPanel(GameObject& frame, GameObject& craftHost, Craft& craft,
                                 Localization* loc) {
    GameObject& panel = ChildNode(frame, "CraftPanel");
    PlaceTopLeft(panel, {FRAME_SIZE.x - RIGHT_X - MARGIN, FRAME_SIZE.y - GRID_TOP - MARGIN},
                 {RIGHT_X, GRID_TOP});
    GameObject& title = ChildNode(panel, "Title");
    PlaceTopLeft(title, {400.0f, 56.0f}, {0.0f, 0.0f});
    UiLabel(title, std::string(RightCraftPanel::TITLE_TERM), loc, 34.0f, TextAlignment::MiddleLeft,
            FRAME_TEXT);
    GameObject& product = ChildNode(panel, "Product");
    PlaceTopLeft(product, {120.0f, 120.0f}, {0.0f, 64.0f});
    Picture(product, "Textures/UI/Slot", false).Type = ImageType::Sliced;
    GameObject& productIcon = ChildNode(product, "Icon");
    productIcon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {96.0f, 96.0f});
    Image& productImage = Picture(productIcon, "", false);
    GameObject& name = ChildNode(panel, "ProductName");
    PlaceTopLeft(name, {280.0f, 120.0f}, {132.0f, 64.0f});
    Text& nameText = PlainText(name, 30.0f, TextAlignment::MiddleLeft, FRAME_TEXT);

    RightCraftPanel::Parts parts;
    for (int k = 0; k < RightCraftPanel::SHOWN_INGREDIENTS; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        const Vec2 at2{static_cast<float>(k % 2) * 200.0f,
                       200.0f + static_cast<float>(k / 2) * 76.0f};
        GameObject& row = ChildNode(panel, "Ingredient" + std::to_string(k));
        PlaceTopLeft(row, {196.0f, 72.0f}, at2);
        GameObject& icon = ChildNode(row, "Icon");
        PlaceTopLeft(icon, {64.0f, 64.0f}, {0.0f, 4.0f});
        Image& image = Picture(icon, "", false);
        image.SetEnabled(false);
        GameObject& count = ChildNode(row, "Count");
        PlaceTopLeft(count, {124.0f, 72.0f}, {70.0f, 0.0f});
        parts.IngredientIcons[at] = image;
        parts.IngredientCounts[at] = PlainText(count, 28.0f, TextAlignment::MiddleLeft, FRAME_TEXT);
    }
    GameObject& progress = ChildNode(panel, "Progress");
    PlaceTopLeft(progress, {400.0f, 24.0f}, {0.0f, 356.0f});
    Picture(progress, "Textures/UI/BarBackground", false).Type = ImageType::Sliced;
    GameObject& fill = ChildNode(progress, "Fill");
    fill.AddComponent<RectTransform>().StretchToParent();
    Image& fillImage = Picture(fill, "Textures/UI/BarFill", false);
    fillImage.Type = ImageType::Sliced;
    fillImage.Tint = {0.35f, 0.8f, 0.3f, 1.0f};
    Slider& slider = progress.AddComponent<Slider>();
    slider.FillRect = *fill.GetComponent<RectTransform>();
    slider.SetMaxValue(1.0f);

    GameObject& button = ChildNode(panel, "CraftButton");
    PlaceTopLeft(button, {300.0f, 96.0f}, {50.0f, 396.0f});
    Image& buttonImage = button.AddComponent<Image>();
    buttonImage.Sprite = "Textures/UI/ButtonGreen";
    buttonImage.Type = ImageType::Sliced;
    Button& craftButton = button.AddComponent<Button>();
    GameObject& caption = ChildNode(button, "Caption");
    caption.AddComponent<RectTransform>().StretchToParent();
    Text& captionText = PlainText(caption, 30.0f, TextAlignment::MiddleCenter, BUTTON_TEXT);

    parts.Panel = panel;
    parts.ProductIcon = productImage;
    parts.ProductName = nameText;
    parts.ButtonCaption = captionText;
    parts.Progress = slider;
    RightCraftPanel& component =
        craftHost.AddComponent<RightCraftPanel>(Ref<Craft>(craft), parts, loc);
    const Ref<RightCraftPanel> ref(component);
    craftButton.OnClick.AddSceneListener([ref] {
        if (RightCraftPanel* p = ref.Get())
            p->PressCraft();
    });
    panel.SetActive(false);
    return component;
}

} // namespace

void BuildInventoryWindowSection(Scene& scene, const GameServices& services) {
    Localization* loc = services.localization;
    GameObject& window = UiChild(InterfaceRoot(scene), "InventoryUI");
    // The window's first child is what opens and closes.
    GameObject& panel = UiChild(window, "Panel");
    UiBackdrop(panel);
    GameObject& frame = UiPanel(panel, "Frame", "Textures/UI/Window", {0.5f, 0.5f}, FRAME_SIZE);

    // The craft keeps running while the window is closed, so it lives beside the panel.
    GameObject& craftHost = ChildNode(window, "RightCraftPanel");
    Craft& craft = craftHost.AddComponent<Craft>(services.recipes);
    GameObject& list = ChildNode(window, "ScrollView");
    ScrollRect& scrollRect = list.AddComponent<ScrollRect>();
    list.AddComponent<InventoryScrollRectInstaller>(scrollRect);

    Scene& owner = window.GetScene();
    InventoryUI::Links links;
    links.Slots = owner.FindFirstActiveComponent<SlotsManager>(true);
    links.Operations = owner.FindFirstActiveComponent<OperationsForItems>(true);
    links.Frame = frame;
    if (HudWindowButtons* buttons = owner.FindFirstActiveComponent<HudWindowButtons>(true))
        links.OpenRequests = &buttons->OnOpenInventory;
    InventoryUI& inventory = window.AddComponent<InventoryUI>(links);
    const Ref<InventoryUI> ref(inventory);

    // Drawn last, over every cell.
    GameObject* dragIconObject = nullptr;
    for (std::size_t k = 0; k < TABS.size(); ++k) {
        GameObject& tab = ChildNode(frame, std::string(TABS[k].Name));
        PlaceTopLeft(tab, {CELL, CELL},
                     {MARGIN + static_cast<float>(k) * (CELL + 16.0f), TABS_TOP});
        Image& back = tab.AddComponent<Image>();
        back.Sprite = "Textures/UI/Button";
        back.Type = ImageType::Sliced;
        GameObject& icon = ChildNode(tab, "Icon");
        icon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {CELL - 24.0f, CELL - 24.0f});
        Picture(icon, TABS[k].Icon, false);
        Button& button = tab.AddComponent<Button>();
        const InventorySection section = TABS[k].Section;
        button.OnClick.AddSceneListener([ref, section] {
            if (InventoryUI* w = ref.Get())
                w->ChangeSection(section);
        });
        links.Tabs[static_cast<std::size_t>(section)] = tab;
    }

    GameObject& dragIcon = ChildNode(frame, "DragIcon");
    GameObject& grid = ChildNode(frame, "Grid");
    PlaceTopLeft(grid, {8.0f * PITCH, 5.0f * PITCH}, {MARGIN, GRID_TOP});
    GameObject& quickRow = ChildNode(frame, "QuickRow");
    PlaceTopLeft(quickRow, {8.0f * PITCH, PITCH}, {MARGIN, FRAME_SIZE.y - MARGIN - CELL});
    GameObject& character = ChildNode(frame, "CharacterPanel");
    PlaceTopLeft(character, {FRAME_SIZE.x - RIGHT_X - MARGIN, FRAME_SIZE.y - GRID_TOP - MARGIN},
                 {RIGHT_X, GRID_TOP});
    links.CharacterPanel = character;

    PlaceTopLeft(dragIcon, {CELL - 16.0f, CELL - 16.0f}, {0.0f, 0.0f});
    Picture(dragIcon, "", false);
    dragIconObject = &dragIcon;
    const Ref<RectTransform> dragRect(*dragIcon.GetComponent<RectTransform>());
    for (int k = 0; k < InventoryUI::GRID_CELL_COUNT; ++k) {
        const Vec2 at{static_cast<float>(k % 8) * PITCH, static_cast<float>(k / 8) * PITCH};
        Cell(grid, "Cell" + std::to_string(k), at, ref, {SlotGroup::BackPack, k}, true, dragRect);
    }
    for (int k = 0; k < SlotsManager::QUICK_PANEL_SLOT_COUNT; ++k) {
        Cell(quickRow, "Quick" + std::to_string(k), {static_cast<float>(k) * PITCH, 0.0f}, ref,
             {SlotGroup::QuickPanel, k}, false, dragRect);
    }
    GameObject& characterTitle = ChildNode(character, "Title");
    PlaceTopLeft(characterTitle, {400.0f, 56.0f}, {0.0f, 0.0f});
    UiLabel(characterTitle, "InventoryTitleCharacter", loc, 34.0f, TextAlignment::MiddleLeft,
            FRAME_TEXT);
    for (int k = 0; k < SlotsManager::ARMOR_SLOT_COUNT; ++k) {
        Cell(character, "Armor" + std::to_string(k), {0.0f, 64.0f + static_cast<float>(k) * PITCH},
             ref, {SlotGroup::Armor, k}, false, dragRect);
    }

    RightCraftPanel& craftPanel = BuildCraftPanel(frame, craftHost, craft, loc);
    inventory.SetCraftPanel(&craftPanel);

    // The count slider sets the portion the next move or throw carries.
    GameObject& portion = ChildNode(frame, "Portion");
    PlaceTopLeft(portion, {300.0f, 40.0f}, {RIGHT_X + 110.0f, FRAME_SIZE.y - MARGIN - 70.0f});
    Picture(portion, "Textures/UI/BarBackground", true).Type = ImageType::Sliced;
    GameObject& portionFill = ChildNode(portion, "Fill");
    portionFill.AddComponent<RectTransform>().StretchToParent();
    Picture(portionFill, "Textures/UI/BarFill", false).Type = ImageType::Sliced;
    GameObject& handle = ChildNode(portion, "Handle");
    handle.AddComponent<RectTransform>().Place({0.0f, 0.5f}, {40.0f, 56.0f});
    Picture(handle, "Textures/UI/ButtonWhite", false);
    Slider& slider = portion.AddComponent<Slider>();
    slider.FillRect = *portionFill.GetComponent<RectTransform>();
    slider.HandleRect = *handle.GetComponent<RectTransform>();
    slider.SetWholeNumbers(true);
    GameObject& portionCount = ChildNode(portion, "Count");
    PlaceTopLeft(portionCount, {100.0f, 40.0f}, {-104.0f, 0.0f});
    Text& portionText = PlainText(portionCount, 28.0f, TextAlignment::MiddleRight, FRAME_TEXT);
    slider.OnValueChanged.AddSceneListener([ref](float value) {
        if (InventoryUI* w = ref.Get())
            w->SetPickedPortion(value);
    });
    inventory.SetPortionSlider(slider, portionText);

    GameObject& throwZone = ChildNode(frame, "Throw");
    PlaceTopLeft(throwZone, {CELL, CELL},
                 {FRAME_SIZE.x - MARGIN - CELL, FRAME_SIZE.y - MARGIN - CELL});
    Image& throwBack = throwZone.AddComponent<Image>();
    throwBack.Sprite = "Textures/UI/ButtonRed";
    throwBack.Type = ImageType::Sliced;
    GameObject& trash = ChildNode(throwZone, "Icon");
    trash.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {56.0f, 56.0f});
    Picture(trash, "Textures/UI/Trash", false);
    throwZone.AddComponent<Button>().OnClick.AddSceneListener([ref] {
        if (InventoryUI* w = ref.Get())
            w->ThrowPicked();
    });

    GameObject& close = ChildNode(frame, "Close");
    PlaceTopLeft(close, {CELL, CELL}, {FRAME_SIZE.x - MARGIN - CELL, TABS_TOP});
    Image& closeBack = close.AddComponent<Image>();
    closeBack.Sprite = "Textures/UI/ButtonRed";
    closeBack.Type = ImageType::Sliced;
    GameObject& cross = ChildNode(close, "Icon");
    cross.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {56.0f, 56.0f});
    Picture(cross, "Textures/UI/Close", false);
    close.AddComponent<Button>().OnClick.AddSceneListener([ref] {
        if (InventoryUI* w = ref.Get())
            w->Close();
    });

    AddInventoryGestures(frame, inventory);
    // The dragged picture is the frame's last child, so it draws over everything.
    dragIconObject->GetTransform().SetAsLastSibling();
    dragIconObject->SetActive(false);
    inventory.SetLinks(links);
    panel.SetActive(false);
}

} // namespace hm
