// The shared inside of the windows' item cells.
#include "scenes/slot_cell.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace hm {

// Fills an item cell with a selection frame, an icon and a count, and returns pointers to them for
// later updates. The scene owns these objects, so the pointers last only as long as the cell's
// children. None of the three takes raycasts, which leaves touches to the cell itself.
GameObject& ChildNode(GameObject& parent, std::string name) {
    return parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
}

RectTransform& PlaceTopLeft(GameObject& go, Vec2 size, Vec2 fromTopLeft) {
    RectTransform* rect = go.GetComponent<RectTransform>();
    if (rect == nullptr)
        rect = &go.AddComponent<RectTransform>();
    // Callers measure downwards but the layout's y axis points up, so {12, 20} becomes the offset
    // {12, -20}.
    rect->Place({0.0f, 1.0f}, size, {fromTopLeft.x, -fromTopLeft.y});
    return *rect;
}

SlotCellParts AddSlotCellContents(GameObject& cell, const SlotCellLook& look) {
    SlotCellParts parts;
    GameObject& selector = ChildNode(cell, "Selector");
    selector.AddComponent<RectTransform>().StretchToParent();
    // Larger than the cell: a side of 84 gives a frame of 92.
    selector.GetComponent<RectTransform>()->SizeDelta = {8.0f, 8.0f};
    Image& frame = selector.AddComponent<Image>();
    frame.Sprite = "Textures/UI/SlotSelected";
    frame.Type = ImageType::Sliced;
    frame.RaycastTarget = false;
    selector.SetActive(false);
    parts.Selector = &selector;

    GameObject& icon = ChildNode(cell, "Icon");
    // With the defaults, 84 - 22 leaves an icon of 62.
    const float side = look.Size - look.IconInset;
    icon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {side, side});
    Image& iconImage = icon.AddComponent<Image>();
    iconImage.PreserveAspect = true;
    iconImage.RaycastTarget = false;
    // Only the image is switched off, not its object as with the selector, so showing an item
    // needs SetEnabled(true) on it.
    iconImage.SetEnabled(false);
    parts.Icon = &iconImage;

    GameObject& count = ChildNode(cell, "Count");
    count.AddComponent<RectTransform>().StretchToParent();
    count.GetComponent<RectTransform>()->SizeDelta = look.CountInset;
    Text& text = count.AddComponent<Text>();
    text.FontSize = look.CountFontSize;
    text.Alignment = TextAlignment::LowerRight;
    text.RaycastTarget = false;
    parts.Count = &text;
    return parts;
}

} // namespace hm
