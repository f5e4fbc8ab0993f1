// RectTransform: an interface object's rectangle, laid out inside its parent's rectangle.
#pragma once

#include <cstddef>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/math/math.h"
#include "platform/ui/ui_frame.h"

namespace hm {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;

// Layout rules (all in the parent's units):
//   anchor box  = the parent rectangle's fractions AnchorMin..AnchorMax;
//   size        = anchor box size + SizeDelta;
//   pivot point = the anchor box's point at fraction Pivot, moved by AnchoredPosition;
//   the rectangle is placed so that its own Pivot fraction sits on that point, then scaled
//   about it by the Transform's local scale (x, y).
// The Transform's local position and rotation play no part: this component is the single
// source of an interface object's place. Sibling order comes from the Transform.
// An object without a RectTransform passes its parent's rectangle on unchanged; the outermost
// Canvas above an object gives the root rectangle (the screen in canvas units).
// Final, so the hit-test pass can find it by exact type, far cheaper than a dynamic_cast.
class RectTransform final : public Component {
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 SizeDelta{100.0f, 100.0f};
    Vec2 AnchoredPosition{0.0f, 0.0f};

    // Where this rectangle lies now, computed from the chain of parents on every call.
    UIFrame Frame() const;
    Rect ScreenRect() const { return Frame().ScreenRect(); }
    // Own size in own units.
    Vec2 Size() const { return Frame().LocalSize; }
    bool ContainsScreenPoint(Vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

    // The pivot's screen position; setting it moves AnchoredPosition.
    Vec2 Position() const;
    void SetPosition(Vec2 screenPosition);

    // Changes SizeDelta so the size becomes `size` under the current anchors.
    void SetSize(Vec2 size);
    // Fills the parent: anchors 0..1, no size delta, no offset.
    void StretchToParent();
    // Fixed anchors and pivot at `anchor`, a size and an offset from the anchor point.
    void Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition = {0.0f, 0.0f});

    // The frame of `go`'s rectangle: its own if it has a RectTransform, else the one it
    // inherits; the whole screen when no Canvas is above it.
    static UIFrame FrameOf(const GameObject& go);
    // The frame a child with this RectTransform (or none) gets inside `parent`.
    static UIFrame ChildFrame(const UIFrame& parent, const RectTransform* rect, Vec2 localScale);
    // The outermost enabled Canvas on `go` or above it, or null.
    static Canvas* RootCanvasOf(const GameObject& go);
    // The RectTransform of `go`, found by exact type.
    static RectTransform* Of(const GameObject& go);

private:
    friend class UIHitList;

    // The components beside this one that the hit-test pass reads every frame. Found again
    // whenever the object's component list changes: its size or its last entry (components
    // are appended, so an addition always changes the last one, and handles are never reused).
    struct Siblings {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        bool isMask = false;
    };
    const Siblings& CachedSiblings() const;

    // The pivot point in the parent's units, measured from the parent's minimum corner,
    // without AnchoredPosition.
    Vec2 AnchorReference(Vec2 parentSize) const;

    mutable Siblings _siblings;
    mutable std::size_t _siblingsCount = 0;
    mutable ObjectHandle _siblingsLast;
};

} // namespace hm
