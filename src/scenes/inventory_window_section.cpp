// The inventory window's layout on the 1280 x 720 canvas and its wiring.
#include "scenes/inventory_window_section.h"

#include <array>
#include <string>

#include "core/inventory_scroll_rect_installer.h"
#include "crafting/craft.h"
#include "crafting/inventory_slot_loader.h"
#include "crafting/item_parameters_visualisator.h"
#include "crafting/recipe_slot_markers.h"
#include "crafting/right_craft_panel.h"
#include "crafting/slot_selector.h"
#include "crafting/slot_sticker_changer.h"
#include "items/inventory_item_description.h"
#include "items/inventory_slot_view.h"
#include "items/inventory_ui.h"
#include "items/slot_hold_split.h"
#include "platform/engine/prefab_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/camera_image.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/avatar_view.h"
#include "scenes/pop_ups_section.h"
#include "scenes/settings_widgets.h"
#include "scenes/slot_cell.h"
#include "scenes/slot_gestures_section.h"
#include "ui/content_size_changer.h"
#include "ui/hud/hud_window_buttons.h"

namespace hm {

namespace {

// Cells are the HUD's finger size, 96 units (9 mm on the phones the HUD is checked on), on a
// 100 pitch. The frame fits the shortest canvas the HUD meets (644 units, a 20:9 phone): the
// tabs stand in a column left of the grid, the quick row under it, and the character or craft
// panel with the description in a column on the right.
constexpr float CELL = 96.0f;
// Neighbouring cells start 100 units apart and are 96 wide, so 4 units show between them. PITCH -
// CELL in the sums below is that last gap, which a row or column does not need after its final
// cell.
constexpr float PITCH = 100.0f;
constexpr Vec2 FRAME_SIZE{1264.0f, 640.0f};
constexpr float MARGIN = 16.0f;
constexpr float GAP = 12.0f;
// The tab column takes the left margin and one cell, so the grid starts at 16 + 96 + 12 = 124.
constexpr float GRID_X = MARGIN + CELL + GAP;
constexpr float GRID_Y = MARGIN;
// Five grid rows and a gap put the quick row at 16 + 500 + 12 = 528. Its cells end at 624, exactly
// one margin above the frame's bottom edge at 640, so another grid row would need a taller frame.
constexpr float QUICK_Y = GRID_Y + 5.0f * PITCH + GAP;
// Eight columns end at 124 + 800 - 4 = 920, and the gap moves the right column to 932. What is
// left up to the margin is 1264 - 16 - 932 = 316 units of width.
constexpr float RIGHT_X = GRID_X + 8.0f * PITCH + GAP - (PITCH - CELL);
constexpr float RIGHT_WIDTH = FRAME_SIZE.x - MARGIN - RIGHT_X;
constexpr float PANEL_Y = MARGIN + CELL + GAP;
// This comes to 528 - 12 - 124 + 4 = 396, which is exactly four cells on the pitch (3 * 100 + 96).
// The armour column fills the panel from top to bottom, so changing a gap or the pitch has to keep
// that match.
constexpr float PANEL_HEIGHT = QUICK_Y - GAP - PANEL_Y + (PITCH - CELL);
// Panel titles stand in the top row, between the grid and the close button.
constexpr Vec2 TITLE_SIZE{FRAME_SIZE.x - MARGIN - CELL - GAP - RIGHT_X, CELL};
// PlaceTopLeft counts y downwards, so a negative y lifts the title out of its panel: 124 - 108 =
// 16, level with the close button. As a child of the panel the title still shows and hides
// together with it.
constexpr Vec2 TITLE_AT{0.0f, -(CELL + GAP)};
constexpr Color CELL_TINT{1.0f, 1.0f, 1.0f, 1.0f};

// The tabs left to right, each drawn with an item that stands for it.
struct TabInfo {
    // Passed to ChangeSection on a tap, and also the index of this tab in Links::Tabs.
    InventorySection Section;
    std::string_view Name;
    std::string_view Icon;
};
// The position in this array sets just the place in the column. The link to a section goes through
// the Section value, so entries can be reordered without touching the wiring.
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
    // Decorative pictures pass false here so that a touch goes through them to the object they
    // decorate.
    image.RaycastTarget = isTarget;
    return image;
}

// Builds a cell tied to one fixed slot, as the quick row and the armour column need. Grid cells
// come from the prefab registered below, which repeats the frame and content setup; a change to
// the look has to be made in both places.
InventorySlotView& Cell(GameObject& parent, std::string name, Vec2 fromTopLeft,
                        const Ref<InventoryUI>& window, SlotId slot, bool isGridCell,
                        const Ref<RectTransform>& dragIcon) {
    GameObject& cell = ChildNode(parent, std::move(name));
    PlaceTopLeft(cell, {CELL, CELL}, fromTopLeft);
    Image& frame = cell.AddComponent<Image>();
    frame.Sprite = "Textures/UI/Slot";
    frame.Type = ImageType::Sliced;
    frame.Tint = CELL_TINT;
    // The contents must exist before the InventorySlotView is added, because the view receives
    // references to the icon, count and selector made here.
    const SlotCellParts parts = AddSlotCellContents(cell, SlotCellLook{CELL});
    parts.Selector->GetComponent<Image>()->PreserveAspect = true;
    return cell.AddComponent<InventorySlotView>(
        window, slot, isGridCell,
        InventorySlotView::Parts{Ref<Image>(*parts.Icon), Ref<Text>(*parts.Count),
                                 Ref<GameObject>(*parts.Selector), dragIcon});
}

// For text that components fill in while the game runs, such as counts and names. Fixed captions
// go through UiLabel instead, which takes a localization term.
Text& PlainText(GameObject& go, float size, TextAlignment alignment, Color color) {
    Text& text = go.AddComponent<Text>();
    text.FontSize = size;
    text.Alignment = alignment;
    text.Tint = color;
    text.RaycastTarget = false;
    return text;
}

// Builds the visible craft panel under the frame but puts the RightCraftPanel component on
// craftHost. The host lies outside the window's opening panel, so hiding the panel or closing the
// window does not switch the component off. The parts are gathered first and handed over in one go
// near the end.
RightCraftPanel& BuildCraftPanel(GameObject& frame, GameObject& craftHost, Craft& craft,
                                 Localization* loc) {
    GameObject& panel = ChildNode(frame, "CraftPanel");
    PlaceTopLeft(panel, {RIGHT_WIDTH, PANEL_HEIGHT}, {RIGHT_X, PANEL_Y});
    GameObject& title = ChildNode(panel, "Title");
    PlaceTopLeft(title, TITLE_SIZE, TITLE_AT);
    UiLabel(title, std::string(RightCraftPanel::TITLE_TERM), loc, 34.0f, TextAlignment::MiddleLeft,
            FRAME_TEXT);
    GameObject& product = ChildNode(panel, "Product");
    PlaceTopLeft(product, {CELL, CELL}, {0.0f, 0.0f});
    Picture(product, "Textures/UI/Slot", false).Type = ImageType::Sliced;
    GameObject& productIcon = ChildNode(product, "Icon");
    productIcon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {CELL - 20.0f, CELL - 20.0f});
    Image& productImage = Picture(productIcon, "", false);
    // Beside the 96-unit product cell and an 8-unit space, 316 - 96 - 8 = 212 units remain for the
    // name and the weapon rows.
    constexpr float NAME_WIDTH = RIGHT_WIDTH - CELL - 8.0f;
    GameObject& name = ChildNode(panel, "ProductName");
    PlaceTopLeft(name, {NAME_WIDTH, 40.0f}, {CELL + 8.0f, 0.0f});
    Text& nameText = PlainText(name, 24.0f, TextAlignment::MiddleLeft, FRAME_TEXT);

    // The product's description: its text under the product, a weapon's damage and attack
    // speed under its name.
    ItemParametersVisualisator::Parts about;
    GameObject& desc = ChildNode(panel, "ProductDesc");
    // The description runs from 102 to 144, below the product cell and above the ingredients,
    // which start at 148.
    PlaceTopLeft(desc, {RIGHT_WIDTH, 42.0f}, {0.0f, CELL + 6.0f});
    about.Description = PlainText(desc, 16.0f, TextAlignment::UpperLeft, FRAME_TEXT);
    constexpr std::array<std::string_view, 2> WEAPON_ROWS{"CaptionDamage", "CaptionAttackSpeed"};
    for (std::size_t k = 0; k < WEAPON_ROWS.size(); ++k) {
        // The rows start at 44 and 70 and are 24 high, so they fit between the name, which ends at
        // 40, and the bottom of the product cell at 96.
        const float y = 44.0f + static_cast<float>(k) * 26.0f;
        GameObject& caption = ChildNode(panel, std::string(WEAPON_ROWS[k]));
        PlaceTopLeft(caption, {NAME_WIDTH * 0.55f, 24.0f}, {CELL + 8.0f, y});
        UiLabel(caption, std::string(WEAPON_ROWS[k]), loc, 18.0f, TextAlignment::MiddleLeft,
                FRAME_TEXT);
        GameObject& number = ChildNode(panel, "WeaponValue" + std::to_string(k));
        // Caption and number split the 212 units 55 to 45, and the number starts where the caption
        // ends. A different share has to be changed in both widths and in this offset.
        PlaceTopLeft(number, {NAME_WIDTH * 0.45f, 24.0f}, {CELL + 8.0f + NAME_WIDTH * 0.55f, y});
        Text& value = PlainText(number, 18.0f, TextAlignment::MiddleRight, FRAME_TEXT);
        // The index follows WEAPON_ROWS: row 0 is damage, row 1 attack speed. Caption and number
        // objects are passed on as well as the text, so a whole row can be hidden for a product
        // that is no weapon.
        if (k == 0) {
            about.DamageCaption = caption;
            about.DamageNumber = number;
            about.Damage = value;
        } else {
            about.AttackSpeedCaption = caption;
            about.AttackSpeedNumber = number;
            about.AttackSpeed = value;
        }
    }
    // Added after the loop because every field of the parts has to be filled before they are
    // passed on.
    panel.AddComponent<ItemParametersVisualisator>(Ref<Craft>(craft), about, loc);

    RightCraftPanel::Parts parts;
    // Two columns with 8 units between them: (316 - 8) / 2 = 154 each.
    constexpr float ROW_WIDTH = (RIGHT_WIDTH - 8.0f) * 0.5f;
    for (int k = 0; k < RightCraftPanel::SHOWN_INGREDIENTS; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        // Ingredients fill left to right, then down. For k = 3 the column is 1 and the row is 1,
        // giving x = 162 and y = 148 + 54 = 202. That second row ends at 252, just above the
        // progress bar at 258; a third row would run into the bar.
        const Vec2 at2{static_cast<float>(k % 2) * (ROW_WIDTH + 8.0f),
                       CELL + 52.0f + static_cast<float>(k / 2) * 54.0f};
        GameObject& row = ChildNode(panel, "Ingredient" + std::to_string(k));
        PlaceTopLeft(row, {ROW_WIDTH, 50.0f}, at2);
        GameObject& icon = ChildNode(row, "Icon");
        PlaceTopLeft(icon, {44.0f, 44.0f}, {0.0f, 3.0f});
        Image& image = Picture(icon, "", false);
        // A row starts without a picture, so an unused ingredient place does not draw an image.
        image.SetEnabled(false);
        GameObject& count = ChildNode(row, "Count");
        PlaceTopLeft(count, {ROW_WIDTH - 52.0f, 50.0f}, {52.0f, 0.0f});
        // Icon and count are stored under the same index, which is what keeps a picture and its
        // number in one row.
        parts.IngredientIcons[at] = image;
        parts.IngredientCounts[at] = PlainText(count, 26.0f, TextAlignment::MiddleLeft, FRAME_TEXT);
    }
    GameObject& progress = ChildNode(panel, "Progress");
    PlaceTopLeft(progress, {RIGHT_WIDTH, 20.0f}, {0.0f, 258.0f});
    Picture(progress, "Textures/UI/BarBackground", false).Type = ImageType::Sliced;
    GameObject& fill = ChildNode(progress, "Fill");
    fill.AddComponent<RectTransform>().StretchToParent();
    Image& fillImage = Picture(fill, "Textures/UI/BarFill", false);
    fillImage.Type = ImageType::Sliced;
    fillImage.Tint = {0.35f, 0.8f, 0.3f, 1.0f};
    // The slider serves as a progress bar: it has a fill but no handle, and with a maximum of 1
    // its value is the finished fraction of the craft.
    Slider& slider = progress.AddComponent<Slider>();
    slider.FillRect = *fill.GetComponent<RectTransform>();
    slider.SetMaxValue(1.0f);
    // Created after the fill, so the text is a later sibling and draws on top of the bar.
    GameObject& left = ChildNode(progress, "Text");
    left.AddComponent<RectTransform>().StretchToParent();
    parts.ProgressText = PlainText(left, 20.0f, TextAlignment::MiddleCenter, BUTTON_TEXT);

    GameObject& button = ChildNode(panel, "CraftButton");
    // The button spans 284 to 380, inside the panel's 396 units and 6 below the progress bar.
    PlaceTopLeft(button, {RIGHT_WIDTH, CELL}, {0.0f, 284.0f});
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
    // All parts are set by now, and the component has to exist before the button's listener can
    // refer to it.
    RightCraftPanel& component =
        craftHost.AddComponent<RightCraftPanel>(Ref<Craft>(craft), parts, loc);
    const Ref<RightCraftPanel> ref(component);
    // The listener keeps a Ref and asks it again on each press, so a press after the component is
    // gone does nothing instead of using a dangling pointer.
    craftButton.OnClick.AddSceneListener([ref] {
        if (RightCraftPanel* p = ref.Get())
            p->PressCraft();
    });
    // This panel and the character panel occupy the same rectangle, so the craft panel starts
    // hidden and the character panel is the one seen first.
    panel.SetActive(false);
    return component;
}

// A tinted overlay over the whole cell, hidden until a recipe asks for it.
GameObject& CellOverlay(GameObject& cell, std::string name, Color tint) {
    // Each overlay becomes the cell's last child at that moment, so the order of the calls is also
    // the drawing order above the icon.
    GameObject& overlay = ChildNode(cell, std::move(name));
    overlay.AddComponent<RectTransform>().StretchToParent();
    Image& image = overlay.AddComponent<Image>();
    image.Sprite = "Textures/UI/White";
    image.Tint = tint;
    // The overlay covers the entire cell and would otherwise take the touches meant for it.
    image.RaycastTarget = false;
    overlay.SetActive(false);
    return overlay;
}

GameObject& CellSticker(GameObject& cell, std::string name, std::string_view sprite) {
    GameObject& sticker = ChildNode(cell, std::move(name));
    // Anchored to the cell's top-right corner and moved 20 units inwards on both axes, so it stays
    // in that corner whatever the cell's size.
    sticker.AddComponent<RectTransform>().Place({1.0f, 1.0f}, {40.0f, 40.0f}, {-20.0f, -20.0f});
    Picture(sticker, sprite, false);
    sticker.SetActive(false);
    return sticker;
}

// The description of the item last tapped, beside the avatar: picture and name, the
// description, and a weapon's or armour's three values with their captions.
void BuildItemDescription(GameObject& character, const Ref<InventoryUI>& window, Localization* loc,
                          Vec2 size, Vec2 at) {
    // With the sizes passed in, the block is 208 by 192 units. The picture and name take the top
    // 64, the description runs from 68 to 122, and the parameters start at 126.
    GameObject& panel = ChildNode(character, "Description");
    PlaceTopLeft(panel, size, at);
    InventoryItemDescription::Parts parts;
    GameObject& picture = ChildNode(panel, "Icon");
    PlaceTopLeft(picture, {64.0f, 64.0f}, {0.0f, 0.0f});
    parts.Picture = Picture(picture, "", false);
    GameObject& name = ChildNode(panel, "Name");
    PlaceTopLeft(name, {size.x - 72.0f, 64.0f}, {72.0f, 0.0f});
    parts.Name = PlainText(name, 22.0f, TextAlignment::MiddleLeft, FRAME_TEXT);
    GameObject& desc = ChildNode(panel, "Desc");
    PlaceTopLeft(desc, {size.x, 54.0f}, {0.0f, 68.0f});
    parts.Description = PlainText(desc, 17.0f, TextAlignment::UpperLeft, FRAME_TEXT);
    GameObject& captions = ChildNode(panel, "Parameters");
    // The remaining 192 - 126 = 66 units hold exactly three rows of 22. Captions and numbers lie
    // in two panels over the same rectangle, so each side can be shown or hidden as a whole.
    PlaceTopLeft(captions, {size.x, size.y - 126.0f}, {0.0f, 126.0f});
    GameObject& numbers = ChildNode(panel, "ParameterNumbers");
    PlaceTopLeft(numbers, {size.x, size.y - 126.0f}, {0.0f, 126.0f});
    constexpr std::array<std::string_view, 3> CAPTIONS{"CaptionToughness", "CaptionDamage",
                                                       "CaptionAttackSpeed"};
    // These arrays run parallel to CAPTIONS: the same index must mean the same value in all three,
    // or a number would appear beside the wrong caption.
    std::array<Ref<GameObject>*, 3> captionParts{&parts.ToughnessCaption, &parts.DamageCaption,
                                                 &parts.AttackSpeedCaption};
    std::array<Ref<Text>*, 3> numberParts{&parts.Toughness, &parts.Damage, &parts.AttackSpeed};
    for (std::size_t k = 0; k < CAPTIONS.size(); ++k) {
        const float y = static_cast<float>(k) * 22.0f;
        GameObject& caption = ChildNode(captions, std::string(CAPTIONS[k]));
        PlaceTopLeft(caption, {size.x * 0.62f, 22.0f}, {0.0f, y});
        UiLabel(caption, std::string(CAPTIONS[k]), loc, 18.0f, TextAlignment::MiddleLeft,
                FRAME_TEXT);
        *captionParts[k] = caption;
        GameObject& number = ChildNode(numbers, "Value" + std::to_string(k));
        // The numbers begin at 62 percent of the width, where the captions end: about 129 of 208
        // units, which leaves 79 for the number.
        PlaceTopLeft(number, {size.x * 0.38f, 22.0f}, {size.x * 0.62f, y});
        *numberParts[k] = PlainText(number, 18.0f, TextAlignment::MiddleRight, FRAME_TEXT);
    }
    parts.ParameterPanel = captions;
    parts.ParameterNumberPanel = numbers;
    panel.AddComponent<InventoryItemDescription>(window, parts, loc);
}

} // namespace

// Must be registered before the pool asks for the prefab by name. The function given here puts
// together a complete cell that belongs to no slot yet; window, slot and position are supplied
// later.
void RegisterInventorySlotPrefab(PrefabRegistry& prefabs) {
    prefabs.Register(std::string(INVENTORY_SLOT_PREFAB), [](GameObject& cell) {
        cell.AddComponent<RectTransform>().Place({0.0f, 1.0f}, {CELL, CELL});
        Image& frame = cell.AddComponent<Image>();
        frame.Sprite = "Textures/UI/Slot";
        frame.Type = ImageType::Sliced;
        frame.Tint = CELL_TINT;
        const SlotCellParts parts = AddSlotCellContents(cell, SlotCellLook{CELL});
        parts.Selector->GetComponent<Image>()->PreserveAspect = true;
        // The lock is a child of the black overlay, so both appear and disappear with one switch.
        GameObject& black = CellOverlay(cell, "BlackBlock", {0.0f, 0.0f, 0.0f, 0.55f});
        GameObject& lock = ChildNode(black, "Lock");
        lock.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {44.0f, 44.0f});
        Picture(lock, "Textures/UI/Lock", false);
        GameObject& blue = CellOverlay(cell, "BlueBlock", {0.2f, 0.45f, 1.0f, 0.35f});
        GameObject& purple = CellOverlay(cell, "PurpleBlock", {0.6f, 0.25f, 0.9f, 0.4f});
        GameObject& video = CellSticker(cell, "VideoSticker", "Textures/UI/Video");
        GameObject& gift = CellSticker(cell, "GiftSticker", "Textures/UI/Gift");
        // The view is made without a window or slot, and the last part, the drag picture, stays
        // empty because it belongs to a particular window. InventorySlotLoader is given that
        // picture when the window is built.
        InventorySlotView& view = cell.AddComponent<InventorySlotView>(
            InventorySlotView::Parts{Ref<Image>(*parts.Icon),
                                     Ref<Text>(*parts.Count),
                                     Ref<GameObject>(*parts.Selector),
                                     {}});
        // The selector frame and the three overlays go to one component, which makes it the single
        // place that decides which of them show.
        SlotSelector& selector = cell.AddComponent<SlotSelector>(
            SlotSelector::Parts{*parts.Selector, black, blue, purple});
        SlotStickerChanger& sticker = cell.AddComponent<SlotStickerChanger>(video, gift);
        // Depends on the view, the selector and the sticker changer, so it has to be added after
        // them.
        cell.AddComponent<RecipeSlotMarkers>(view, selector, sticker);
        cell.AddComponent<SlotHoldSplit>();
    });
}

// Builds the window in an order the parts depend on: first the craft and the InventoryUI, then the
// tabs and cells that hold a Ref to it, and finally the complete links. The HUD buttons, the
// SlotsManager and the OperationsForItems are looked up once while building, so they must already
// be in the scene.
void BuildInventoryWindowSection(Scene& scene, const GameServices& services) {
    Localization* loc = services.localization;
    // This object stays active for good and carries the InventoryUI, while the child panel is what
    // gets hidden. Components here therefore remain reachable when the window is closed.
    GameObject& window = UiChild(InterfaceRoot(scene), "InventoryUI");
    // The window's first child is what opens and closes.
    GameObject& panel = UiChild(window, "Panel");
    UiBackdrop(panel);
    GameObject& frame = UiPanel(panel, "Frame", "Textures/UI/Window", {0.5f, 0.5f}, FRAME_SIZE);

    // The craft keeps running while the window is closed, so it lives beside the panel.
    GameObject& craftHost = ChildNode(window, "RightCraftPanel");
    Craft& craft = craftHost.AddComponent<Craft>(services.recipes);
    // A scroll rect of its own with its installer, separate from the one on the grid further down
    // that moves the cells.
    GameObject& list = ChildNode(window, "ScrollView");
    ScrollRect& scrollRect = list.AddComponent<ScrollRect>();
    list.AddComponent<InventoryScrollRectInstaller>(scrollRect);

    Scene& owner = window.GetScene();
    InventoryUI::Links links;
    links.Slots = owner.FindFirstActiveComponent<SlotsManager>(true);
    links.Operations = owner.FindFirstActiveComponent<OperationsForItems>(true);
    links.Frame = frame;
    // Without HUD buttons in the scene OpenRequests keeps its default, and the window is still
    // built. The pointer leads into the buttons component itself, not to a copy of the event.
    if (HudWindowButtons* buttons = owner.FindFirstActiveComponent<HudWindowButtons>(true))
        links.OpenRequests = &buttons->OnOpenInventory;
    // The links are still incomplete here: tabs and character panel are missing. The component is
    // created early because tabs, cells and the avatar need a Ref to it, and SetLinks at the end
    // passes the finished set.
    InventoryUI& inventory = window.AddComponent<InventoryUI>(links);
    const Ref<InventoryUI> ref(inventory);

    for (std::size_t k = 0; k < TABS.size(); ++k) {
        GameObject& tab = ChildNode(frame, std::string(TABS[k].Name));
        // Tabs share the grid's pitch, so each one is level with a grid row; the fifth starts at
        // 16 + 400 = 416 and ends at 512, like the fifth row.
        PlaceTopLeft(tab, {CELL, CELL}, {MARGIN, MARGIN + static_cast<float>(k) * PITCH});
        Image& back = tab.AddComponent<Image>();
        back.Sprite = "Textures/UI/Button";
        back.Type = ImageType::Sliced;
        GameObject& icon = ChildNode(tab, "Icon");
        icon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {CELL - 24.0f, CELL - 24.0f});
        Picture(icon, TABS[k].Icon, false);
        Button& button = tab.AddComponent<Button>();
        // Copied into a local so that the listener captures the value and does not depend on the
        // loop variable.
        const InventorySection section = TABS[k].Section;
        button.OnClick.AddSceneListener([ref, section] {
            if (InventoryUI* w = ref.Get())
                w->ChangeSection(section);
        });
        // Indexed by the section's enum value, not by k. A new section therefore needs a value
        // that fits into Links::Tabs as well as an entry in TABS.
        links.Tabs[static_cast<std::size_t>(section)] = tab;
    }

    // Created now because every cell receives its rectangle, but moved behind all its siblings at
    // the end.
    GameObject& dragIcon = ChildNode(frame, "DragIcon");
    // The grid is a view over its content: a long recipe section scrolls under it.
    GameObject& grid = ChildNode(frame, "Grid");
    // The view is 796 by 496: eight columns and five rows without the gap after the last one.
    PlaceTopLeft(grid, {8.0f * PITCH - (PITCH - CELL), 5.0f * PITCH - (PITCH - CELL)},
                 {GRID_X, GRID_Y});
    // Cuts off the rows that lie outside the view while the content scrolls.
    grid.AddComponent<RectMask>();
    GameObject& content = ChildNode(grid, "Content");
    // Starts at one full page of 800 by 500. The sizer and the scroll rect share this rectangle,
    // so a change of its height is also a change of the scroll range.
    RectTransform& contentRect = PlaceTopLeft(content, {8.0f * PITCH, 5.0f * PITCH}, {0.0f, 0.0f});
    ContentSizeChanger& sizer = content.AddComponent<ContentSizeChanger>(contentRect);
    ScrollRect& gridScroll = grid.AddComponent<ScrollRect>();
    gridScroll.Content = contentRect;
    gridScroll.Horizontal = false;
    GameObject& quickRow = ChildNode(frame, "QuickRow");
    PlaceTopLeft(quickRow, {8.0f * PITCH, CELL}, {GRID_X, QUICK_Y});
    GameObject& character = ChildNode(frame, "CharacterPanel");
    PlaceTopLeft(character, {RIGHT_WIDTH, PANEL_HEIGHT}, {RIGHT_X, PANEL_Y});
    links.CharacterPanel = character;

    // Centred on the finger that carries it, not hanging from its corner.
    PlaceTopLeft(dragIcon, {CELL - 16.0f, CELL - 16.0f}, {0.0f, 0.0f}).Pivot = {0.5f, 0.5f};
    // Not a touch target: the picture travels under the finger and would otherwise hide the cell
    // it is dropped on.
    Picture(dragIcon, "", false);
    // The RectTransform was added by PlaceTopLeft above, so the placing has to come before this
    // lookup.
    const Ref<RectTransform> dragRect(*dragIcon.GetComponent<RectTransform>());
    for (int k = 0; k < SlotsManager::QUICK_PANEL_SLOT_COUNT; ++k) {
        // The slot id is fixed for good here, and the false marks the cell as not part of the
        // scrolling grid.
        Cell(quickRow, "Quick" + std::to_string(k), {static_cast<float>(k) * PITCH, 0.0f}, ref,
             {SlotGroup::QuickPanel, k}, false, dragRect);
    }
    GameObject& characterTitle = ChildNode(character, "Title");
    PlaceTopLeft(characterTitle, TITLE_SIZE, TITLE_AT);
    UiLabel(characterTitle, "InventoryTitleCharacter", loc, 34.0f, TextAlignment::MiddleLeft,
            FRAME_TEXT);
    for (int k = 0; k < SlotsManager::ARMOR_SLOT_COUNT; ++k) {
        Cell(character, "Armor" + std::to_string(k), {0.0f, static_cast<float>(k) * PITCH}, ref,
             {SlotGroup::Armor, k}, false, dragRect);
    }
    // The avatar and the description share the column right of the armour.
    constexpr float SIDE_X = PITCH + 8.0f;
    // The armour column and an 8-unit space take 108 of the 316 units, leaving 208. The avatar is
    // two cells high, 196 units, and the description gets the 396 - 196 - 8 = 192 below it.
    constexpr float SIDE_WIDTH = RIGHT_WIDTH - SIDE_X;
    constexpr float AVATAR_HEIGHT = 2.0f * PITCH - (PITCH - CELL);
    GameObject& avatar = ChildNode(character, "Avatar");
    PlaceTopLeft(avatar, {SIDE_WIDTH, AVATAR_HEIGHT}, {SIDE_X, 0.0f});
    CameraImage& avatarPicture = avatar.AddComponent<CameraImage>();
    avatarPicture.RaycastTarget = false;
    avatar.AddComponent<AvatarView>(ref, Ref<CameraImage>(avatarPicture));
    BuildItemDescription(character, ref, loc, {SIDE_WIDTH, PANEL_HEIGHT - AVATAR_HEIGHT - 8.0f},
                         {SIDE_X, AVATAR_HEIGHT + 8.0f});

    RightCraftPanel& craftPanel = BuildCraftPanel(frame, craftHost, craft, loc);
    // The InventoryUI is older than the craft panel, so it gets the panel through this setter and
    // not through its constructor.
    inventory.SetCraftPanel(&craftPanel);

    // The grid's cells come from the pool "SlotToInventory" once the scene starts.
    window.AddComponent<InventorySlotLoader>(
        InventorySlotLoader::Links{ref, Ref<Craft>(craft), contentRect, sizer, gridScroll,
                                   dragRect},
        InventorySlotLoader::Layout{{CELL * 0.5f, -CELL * 0.5f}, PITCH});

    // The count slider sets the portion the next move or throw carries; its number stands left
    // of it, under the armour column.
    // The bar is inset by half the handle at each end: the handle is centred on the value, so
    // at either end it would otherwise hang past the frame.
    constexpr float HANDLE_WIDTH = 40.0f;
    GameObject& portion = ChildNode(frame, "Portion");
    // The bar is 316 - 108 - 40 = 168 wide and starts at 932 + 108 + 20 = 1060. With half a handle
    // on each side it reaches from 1040 to 1248, the right margin. The last term centres its 40
    // units on the 96-unit quick row.
    PlaceTopLeft(portion, {RIGHT_WIDTH - PITCH - 8.0f - HANDLE_WIDTH, 40.0f},
                 {RIGHT_X + PITCH + 8.0f + HANDLE_WIDTH * 0.5f, QUICK_Y + (CELL - 40.0f) * 0.5f});
    // The bar itself is the touch target for the slider on the same object; fill and handle let
    // touches through to it.
    Picture(portion, "Textures/UI/BarBackground", true).Type = ImageType::Sliced;
    GameObject& portionFill = ChildNode(portion, "Fill");
    portionFill.AddComponent<RectTransform>().StretchToParent();
    Picture(portionFill, "Textures/UI/BarFill", false).Type = ImageType::Sliced;
    GameObject& handle = ChildNode(portion, "Handle");
    handle.AddComponent<RectTransform>().Place({0.0f, 0.5f}, {HANDLE_WIDTH, 56.0f});
    // The slider puts the handle's pivot on the value, so the pivot must be the centre for the
    // half-handle inset to be right.
    handle.GetComponent<RectTransform>()->Pivot = {0.5f, 0.5f};
    Picture(handle, "Textures/UI/ButtonWhite", false);
    Slider& slider = portion.AddComponent<Slider>();
    slider.FillRect = *portionFill.GetComponent<RectTransform>();
    slider.HandleRect = *handle.GetComponent<RectTransform>();
    // The portion is a number of items, so the slider must not stop between two whole values.
    slider.SetWholeNumbers(true);
    GameObject& portionCount = ChildNode(portion, "Count");
    // The offset of -128 leads from the bar's start at 1060 back to 932, the edge of the right
    // column. The number ends at 1028, clear of the handle at its leftmost 1040.
    PlaceTopLeft(portionCount, {CELL, 40.0f}, {-(PITCH + 8.0f + HANDLE_WIDTH * 0.5f), 0.0f});
    Text& portionText = PlainText(portionCount, 28.0f, TextAlignment::MiddleRight, FRAME_TEXT);
    slider.OnValueChanged.AddSceneListener([ref](float value) {
        if (InventoryUI* w = ref.Get())
            w->SetPickedPortion(value);
    });
    // Gives the window the slider and its number, so it can adjust them to the picked stack; the
    // listener above carries changes the other way.
    inventory.SetPortionSlider(slider, portionText);

    GameObject& throwZone = ChildNode(frame, "Throw");
    // Stands below the tab column and level with the quick row, in the frame's bottom-left corner.
    PlaceTopLeft(throwZone, {CELL, CELL}, {MARGIN, QUICK_Y});
    Image& throwBack = throwZone.AddComponent<Image>();
    throwBack.Sprite = "Textures/UI/ButtonRed";
    throwBack.Type = ImageType::Sliced;
    GameObject& trash = ChildNode(throwZone, "Icon");
    trash.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {56.0f, 56.0f});
    Picture(trash, "Textures/UI/Trash", false);
    // Besides being a place in the frame, the zone is a button: a tap throws what is currently
    // picked.
    throwZone.AddComponent<Button>().OnClick.AddSceneListener([ref] {
        if (InventoryUI* w = ref.Get())
            w->ThrowPicked();
    });

    GameObject& close = ChildNode(frame, "Close");
    // The button spans 1152 to 1248. The panel titles end at 932 + 208 = 1140, one gap before it.
    PlaceTopLeft(close, {CELL, CELL}, {FRAME_SIZE.x - MARGIN - CELL, MARGIN});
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

    // Called once the fixed cells, the slider and the throw zone are under the frame. The pooled
    // grid cells do not exist yet at this point.
    AddInventoryGestures(frame, inventory);
    // The dragged picture is the frame's last child, so it draws over everything.
    dragIcon.GetTransform().SetAsLastSibling();
    // Hidden until a drag needs it; its rectangle stays valid for the cells that refer to it.
    dragIcon.SetActive(false);
    // Replaces the partial links from the constructor, now with tabs and character panel. Without
    // this call the window would not know either of them.
    inventory.SetLinks(links);
    // Closed at the start. This comes last and affects the panel alone, so the window object and
    // the craft beside it stay active.
    panel.SetActive(false);
}

} // namespace hm
