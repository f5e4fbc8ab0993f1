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
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/pop_ups_section.h"
#include "scenes/settings_widgets.h"
#include "scenes/slot_cell.h"

namespace hm {

namespace {

// Two grids of 8 x 5 side by side: 68-unit cells on a 72 pitch fit the 1220-unit frame.
constexpr float CELL = 68.0f;
constexpr float PITCH = 72.0f;
constexpr Vec2 FRAME_SIZE{1220.0f, 520.0f};
constexpr float MARGIN = 22.0f;
constexpr float GRID_TOP = 96.0f;
constexpr std::string_view CHEST_MODEL = "Models/Chest";

void Grid(GameObject& frame, std::string name, float left, ChestSide side, Ref<ChestUI> window) {
    GameObject& grid = ChildNode(frame, std::move(name));
    PlaceTopLeft(grid, {8.0f * PITCH, 5.0f * PITCH}, {left, GRID_TOP});
    for (int k = 0; k < ChestUI::CELLS_PER_SIDE; ++k) {
        GameObject& cell = ChildNode(grid, "Cell" + std::to_string(k));
        PlaceTopLeft(cell, {CELL, CELL},
                     {static_cast<float>(k % 8) * PITCH, static_cast<float>(k / 8) * PITCH});
        Image& back = cell.AddComponent<Image>();
        back.Sprite = "Textures/UI/Slot";
        back.Type = ImageType::Sliced;
        const SlotCellParts parts =
            AddSlotCellContents(cell, SlotCellLook{CELL, 18.0f, {-8.0f, -4.0f}, 20.0f});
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
    PlaceTopLeft(chestTitle, {400.0f, 64.0f}, {FRAME_SIZE.x - MARGIN - 8.0f * PITCH, 20.0f});
    UiLabel(chestTitle, "ItemChest", loc, 32.0f, TextAlignment::MiddleLeft, FRAME_TEXT);
    Grid(frame, "Inventory", MARGIN, ChestSide::Inventory, ref);
    Grid(frame, "Chest", FRAME_SIZE.x - MARGIN - 8.0f * PITCH, ChestSide::Chest, ref);

    GameObject& close = ChildNode(frame, "Close");
    PlaceTopLeft(close, {84.0f, 84.0f}, {FRAME_SIZE.x - MARGIN - 84.0f, 6.0f});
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
