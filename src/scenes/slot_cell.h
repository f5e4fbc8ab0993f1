// The inside of one item cell, shared by the inventory, chest and cooking windows: the
// selection frame, the item's icon and the stack count, laid out within a square cell.
#pragma once

#include <string>

#include "platform/math/math.h"

namespace hm {

class GameObject;
class Image;
class RectTransform;
class Text;

// Plain child objects and top-left placement, as the windows' layouts are written.
GameObject& ChildNode(GameObject& parent, std::string name);
RectTransform& PlaceTopLeft(GameObject& go, Vec2 size, Vec2 fromTopLeft);

struct SlotCellLook {
    float Size = 84.0f;      // the cell's side
    float IconInset = 22.0f; // how much smaller than the cell the icon is
    Vec2 CountInset{-10.0f, -6.0f};
    float CountFontSize = 22.0f;
};

struct SlotCellParts {
    GameObject* Selector = nullptr;
    Image* Icon = nullptr;
    Text* Count = nullptr;
};

// Adds "Selector" (hidden), "Icon" (empty) and "Count" under `cell`; the cell's own background
// is the caller's.
SlotCellParts AddSlotCellContents(GameObject& cell, const SlotCellLook& look);

} // namespace hm
