// The chest window's layout on the 1280 x 720 canvas, and the placed chest's template.
#include "scenes/chest_window_section.h"

#include <string>

#include "chests/chest.h"
#include "chests/chest_slot_view.h"
#include "chests/chest_ui.h"
#include "platform/model/box_model.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scenes/pop_ups_section.h"
#include "scenes/settings_widgets.h"
#include "scenes/slot_cell.h"

namespace hm {

namespace {

// Cells as big as the HUD's quick slots, so a finger hits them on the smallest phone. Forty of
// them on each side do not fit a screen at that size, so each side is a list of 5 columns
// that scrolls up and down; the frame stays under the 644 units a 20:9 screen is high.
constexpr float CELL = 96.0f;
constexpr float PITCH = 104.0f;
constexpr int COLUMNS = 5;
constexpr int ROWS = (ChestUI::CELLS_PER_SIDE + COLUMNS - 1) / COLUMNS;
constexpr Vec2 FRAME_SIZE{1240.0f, 624.0f};
constexpr float MARGIN = 24.0f;
constexpr float GRID_TOP = 112.0f;
constexpr Vec2 GRID_SIZE{COLUMNS * PITCH - (PITCH - CELL), FRAME_SIZE.y - GRID_TOP - MARGIN};
constexpr std::string_view CHEST_MODEL = "Models/Chest";

void Grid(GameObject& frame, std::string name, float left, ChestSide side, Ref<ChestUI> window) {
    GameObject& view = ChildNode(frame, std::move(name));
    PlaceTopLeft(view, GRID_SIZE, {left, GRID_TOP});
    // Rows scrolled away are neither drawn nor pressed. A tap on a cell picks it; a finger that
    // slides goes on to the list, which scrolls.
    view.AddComponent<RectMask>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.Horizontal = false;
    GameObject& content = ChildNode(view, "Content");
    RectTransform& contentRect = PlaceTopLeft(
        content, {GRID_SIZE.x, static_cast<float>(ROWS) * PITCH - (PITCH - CELL)}, {0.0f, 0.0f});
    scroll.Content = contentRect;
    scroll.Viewport = *view.GetComponent<RectTransform>();
    for (int k = 0; k < ChestUI::CELLS_PER_SIDE; ++k) {
        GameObject& cell = ChildNode(content, "Cell" + std::to_string(k));
        PlaceTopLeft(
            cell, {CELL, CELL},
            {static_cast<float>(k % COLUMNS) * PITCH, static_cast<float>(k / COLUMNS) * PITCH});
        Image& back = cell.AddComponent<Image>();
        back.Sprite = "Textures/UI/Slot";
        back.Type = ImageType::Sliced;
        const SlotCellParts parts =
            AddSlotCellContents(cell, SlotCellLook{CELL, 24.0f, {-10.0f, -6.0f}, 24.0f});
        cell.AddComponent<ChestSlotView>(window, ChestUI::Cell{side, k}, Ref<Image>(*parts.Icon),
                                         Ref<Text>(*parts.Count), Ref<GameObject>(*parts.Selector));
    }
}

} // namespace

void BuildChestWindowSection(Scene& scene, const GameServices& services) {
    Localization* loc = services.localization;
    GameObject& window = UiChild(InterfaceRoot(scene), "ChestUI");
    GameObject& panel = UiChild(window, "Panel");
    UiBackdrop(panel);
    GameObject& frame = UiPanel(panel, "Frame", "Textures/UI/Window", {0.5f, 0.5f}, FRAME_SIZE);
    SlotsManager* slots = window.GetScene().FindFirstActiveComponent<SlotsManager>(true);
    ChestUI& chestUi = window.AddComponent<ChestUI>(
        slots != nullptr ? Ref<SlotsManager>(*slots) : Ref<SlotsManager>(), Ref<GameObject>(frame));
    const Ref<ChestUI> ref(chestUi);

    GameObject& inventoryTitle = ChildNode(frame, "InventoryTitle");
    PlaceTopLeft(inventoryTitle, {500.0f, 64.0f}, {MARGIN, 20.0f});
    UiLabel(inventoryTitle, "InventoryTitleCharacter", loc, 32.0f, TextAlignment::MiddleLeft,
            FRAME_TEXT);
    GameObject& chestTitle = ChildNode(frame, "ChestTitle");
    PlaceTopLeft(chestTitle, {400.0f, 64.0f}, {FRAME_SIZE.x - MARGIN - GRID_SIZE.x, 20.0f});
    UiLabel(chestTitle, "ItemChest", loc, 32.0f, TextAlignment::MiddleLeft, FRAME_TEXT);
    Grid(frame, "Inventory", MARGIN, ChestSide::Inventory, ref);
    Grid(frame, "Chest", FRAME_SIZE.x - MARGIN - GRID_SIZE.x, ChestSide::Chest, ref);

    GameObject& close = ChildNode(frame, "Close");
    PlaceTopLeft(close, {CELL, CELL}, {FRAME_SIZE.x - MARGIN - CELL, 8.0f});
    Image& closeBack = close.AddComponent<Image>();
    closeBack.Sprite = "Textures/UI/ButtonRed";
    closeBack.Type = ImageType::Sliced;
    GameObject& cross = ChildNode(close, "Icon");
    cross.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {56.0f, 56.0f});
    Image& crossImage = cross.AddComponent<Image>();
    crossImage.Sprite = "Textures/UI/Close";
    crossImage.RaycastTarget = false;
    close.AddComponent<Button>().OnClick.AddSceneListener([ref] {
        if (ChestUI* w = ref.Get())
            w->Close();
    });
    panel.SetActive(false);
}

void RegisterPlacedChestPrefab(PrefabRegistry& prefabs) {
    const std::string path(CHEST_MODEL);
    if (prefabs.Contains(path))
        return;
    prefabs.Register(path, [](GameObject& root) {
        root.AddComponent<BoxModel>().Rig = "Chest";
        // A touch wider than its cell, so a ray along the crosshair meets the chest before the
        // solid voxel it stands in.
        BoxCollider& shape = root.AddComponent<BoxCollider>();
        shape.SetCenter({0.0f, 0.5f, 0.0f});
        shape.SetSize(Vec3(1.02f));
        root.AddComponent<Chest>();
    });
}

} // namespace hm
