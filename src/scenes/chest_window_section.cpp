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

namespace hm {

namespace {

// Two grids of 8 x 5 side by side: 68-unit cells on a 72 pitch fit the 1220-unit frame.
constexpr float CELL = 68.0f;
constexpr float PITCH = 72.0f;
constexpr Vec2 FRAME_SIZE{1220.0f, 520.0f};
constexpr float MARGIN = 22.0f;
constexpr float GRID_TOP = 96.0f;
constexpr std::string_view CHEST_MODEL = "Models/Chest";

GameObject& Node(GameObject& parent, std::string name) {
    return parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
}

RectTransform& TopLeft(GameObject& go, Vec2 size, Vec2 fromTopLeft) {
    RectTransform* rect = go.GetComponent<RectTransform>();
    if (rect == nullptr)
        rect = &go.AddComponent<RectTransform>();
    rect->Place({0.0f, 1.0f}, size, {fromTopLeft.x, -fromTopLeft.y});
    return *rect;
}

void Grid(GameObject& frame, std::string name, float left, ChestSide side, Ref<ChestUI> window) {
    GameObject& grid = Node(frame, std::move(name));
    TopLeft(grid, {8.0f * PITCH, 5.0f * PITCH}, {left, GRID_TOP});
    for (int k = 0; k < ChestUI::CELLS_PER_SIDE; ++k) {
        GameObject& cell = Node(grid, "Cell" + std::to_string(k));
        TopLeft(cell, {CELL, CELL},
                {static_cast<float>(k % 8) * PITCH, static_cast<float>(k / 8) * PITCH});
        Image& back = cell.AddComponent<Image>();
        back.Sprite = "Textures/UI/Slot";
        back.Type = ImageType::Sliced;
        GameObject& selector = Node(cell, "Selector");
        selector.AddComponent<RectTransform>().StretchToParent();
        selector.GetComponent<RectTransform>()->SizeDelta = {8.0f, 8.0f};
        Image& frameImage = selector.AddComponent<Image>();
        frameImage.Sprite = "Textures/UI/SlotSelected";
        frameImage.Type = ImageType::Sliced;
        frameImage.RaycastTarget = false;
        selector.SetActive(false);
        GameObject& icon = Node(cell, "Icon");
        icon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {CELL - 18.0f, CELL - 18.0f});
        Image& iconImage = icon.AddComponent<Image>();
        iconImage.PreserveAspect = true;
        iconImage.RaycastTarget = false;
        iconImage.SetEnabled(false);
        GameObject& count = Node(cell, "Count");
        count.AddComponent<RectTransform>().StretchToParent();
        count.GetComponent<RectTransform>()->SizeDelta = {-8.0f, -4.0f};
        Text& text = count.AddComponent<Text>();
        text.FontSize = 20.0f;
        text.Alignment = TextAlignment::LowerRight;
        text.RaycastTarget = false;
        cell.AddComponent<ChestSlotView>(window, ChestUI::Cell{side, k}, Ref<Image>(iconImage),
                                         Ref<Text>(text), Ref<GameObject>(selector));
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

    GameObject& inventoryTitle = Node(frame, "InventoryTitle");
    TopLeft(inventoryTitle, {500.0f, 64.0f}, {MARGIN, 20.0f});
    UiLabel(inventoryTitle, "InventoryTitleCharacter", loc, 32.0f, TextAlignment::MiddleLeft,
            FRAME_TEXT);
    GameObject& chestTitle = Node(frame, "ChestTitle");
    TopLeft(chestTitle, {400.0f, 64.0f}, {FRAME_SIZE.x - MARGIN - 8.0f * PITCH, 20.0f});
    UiLabel(chestTitle, "ItemChest", loc, 32.0f, TextAlignment::MiddleLeft, FRAME_TEXT);
    Grid(frame, "Inventory", MARGIN, ChestSide::Inventory, ref);
    Grid(frame, "Chest", FRAME_SIZE.x - MARGIN - 8.0f * PITCH, ChestSide::Chest, ref);

    GameObject& close = Node(frame, "Close");
    TopLeft(close, {84.0f, 84.0f}, {FRAME_SIZE.x - MARGIN - 84.0f, 6.0f});
    Image& closeBack = close.AddComponent<Image>();
    closeBack.Sprite = "Textures/UI/ButtonRed";
    closeBack.Type = ImageType::Sliced;
    GameObject& cross = Node(close, "Icon");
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
