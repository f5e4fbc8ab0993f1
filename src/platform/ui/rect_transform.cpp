// RectTransform: the layout arithmetic shared by on-demand queries and the hit-test pass.
#include "platform/ui/rect_transform.h"

#include <typeinfo>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"

namespace hm {

namespace {
// A zero divisor gives 0 instead of an infinity, so a parent collapsed to zero scale on one axis
// cannot put a non-finite value into AnchoredPosition through SetPosition.
float SafeDivide(float v, float by) {
    return by != 0.0f ? v / by : 0.0f;
}
Vec2 SafeDivide(Vec2 v, Vec2 by) {
    return {SafeDivide(v.x, by.x), SafeDivide(v.y, by.y)};
}
// With no canvas to set the units, one unit is one pixel and the origin is the screen's
// bottom-left corner.
UIFrame ScreenFrame(const GameObject& go) {
    return {Vec2(0.0f), go.GetEngine().Touches().screenSize, Vec2(1.0f)};
}
} // namespace

// With a parent 200 wide, anchors 0.25..0.75 and Pivot 0.5, the anchor box runs from 50 to 150 and
// the result is 100. When both anchors are equal the box is a point and Pivot has no effect here.
Vec2 RectTransform::AnchorReference(Vec2 parentSize) const {
    const Vec2 anchorMin = AnchorMin * parentSize;
    const Vec2 anchorMax = AnchorMax * parentSize;
    return anchorMin + (anchorMax - anchorMin) * Pivot;
}

// Finds the pivot on the screen first, then steps back from it to the minimum corner. For a parent
// at 0, 200 wide and scaled by 2, a child with centred anchors and pivot, SizeDelta 100 and offset
// 10 has its pivot at 110 units, which is 220 pixels, and its origin at 220 - 0.5 * 100 * 2 = 120.
UIFrame RectTransform::ChildFrame(const UIFrame& parent, const RectTransform* rect,
                                  Vec2 localScale) {
    // The parent's frame passes through whole here, so this object's local scale is dropped too.
    if (!rect || !rect->IsEnabled())
        return parent;
    const Vec2 anchorSize = (rect->AnchorMax - rect->AnchorMin) * parent.LocalSize;
    const Vec2 size = anchorSize + rect->SizeDelta;
    const Vec2 pivotLocal = rect->AnchorReference(parent.LocalSize) + rect->AnchoredPosition;
    const Vec2 pivotScreen = parent.ToScreen(pivotLocal);
    const Vec2 scale = parent.Scale * localScale;
    return {pivotScreen - rect->Pivot * size * scale, size, scale};
}

Canvas* RectTransform::RootCanvasOf(const GameObject& go) {
    Canvas* root = nullptr;
    for (const Transform* t = &go.GetTransform(); t; t = t->Parent()) {
        Canvas* canvas = t->GetGameObject().GetComponent<Canvas>();
        // No early exit: each enabled canvas higher up replaces the one found before, which leaves
        // the outermost.
        if (canvas && canvas->IsEnabled())
            root = canvas;
    }
    return root;
}

RectTransform* RectTransform::Of(const GameObject& go) {
    for (const auto& c : go.Components()) {
        Component& component = *c;
        // A destroyed component can still be in the list, so it is passed over.
        if (typeid(component) == typeid(RectTransform) && !component.IsDestroyed())
            return static_cast<RectTransform*>(&component);
    }
    return nullptr;
}

const RectTransform::Siblings& RectTransform::CachedSiblings() const {
    const auto& components = GetGameObject().Components();
    const ObjectHandle last = components.empty() ? ObjectHandle{} : components.back()->Handle();
    if (components.size() == _siblingsCount && last == _siblingsLast)
        return _siblings;
    // Cleared before the scan because the loop fills only empty slots; otherwise a pointer to a
    // removed component would stay.
    _siblings = {};
    for (const auto& c : components) {
        Component* component = c.get();
        if (!_siblings.graphic)
            _siblings.graphic = dynamic_cast<Graphic*>(component);
        if (!_siblings.group)
            _siblings.group = dynamic_cast<CanvasGroup*>(component);
        if (!_siblings.isMask)
            _siblings.isMask = dynamic_cast<RectMask*>(component) != nullptr;
    }
    _siblingsCount = components.size();
    _siblingsLast = last;
    return _siblings;
}

UIFrame RectTransform::FrameOf(const GameObject& go) {
    // From the outermost canvas down; the chain is short, so a small vector is enough.
    std::vector<const GameObject*> chain;
    std::size_t rootIndex = 0;
    bool hasCanvas = false;
    for (const Transform* t = &go.GetTransform(); t; t = t->Parent()) {
        const GameObject& link = t->GetGameObject();
        chain.push_back(&link);
        if (const Canvas* canvas = link.GetComponent<Canvas>(); canvas && canvas->IsEnabled()) {
            // Overwritten by each enabled canvas further up, so the outermost one wins.
            rootIndex = chain.size() - 1;
            hasCanvas = true;
        }
    }
    UIFrame frame;
    std::size_t next = chain.size();
    if (hasCanvas) {
        frame = chain[rootIndex]->GetComponent<Canvas>()->RootFrame();
        // The canvas's own RectTransform is not applied, since RootFrame already stands for it.
        // For a chain of button, panel, canvas the index is 2, and the loop below lays out the
        // panel (1), then the button (0).
        next = rootIndex;
    } else {
        frame = ScreenFrame(go);
    }
    while (next > 0) {
        const GameObject& link = *chain[--next];
        const Vec3 scale = link.GetTransform().LocalScale();
        frame = ChildFrame(frame, Of(link), {scale.x, scale.y});
    }
    return frame;
}

UIFrame RectTransform::Frame() const {
    return FrameOf(GetGameObject());
}

namespace {
UIFrame ParentFrameOf(const GameObject& go) {
    const Transform* parent = go.GetTransform().Parent();
    if (!parent)
        return ScreenFrame(go);
    return RectTransform::FrameOf(parent->GetGameObject());
}
} // namespace

// Uses the same pivot point as ChildFrame, so the object's own size and scale do not affect it.
Vec2 RectTransform::Position() const {
    const UIFrame parent = ParentFrameOf(GetGameObject());
    return parent.ToScreen(AnchorReference(parent.LocalSize) + AnchoredPosition);
}

// The inverse of Position. With the parent's origin at 20 and scale 2, screen 220 is local 100; an
// anchor reference of 80 leaves an AnchoredPosition of 20.
void RectTransform::SetPosition(Vec2 screenPosition) {
    const UIFrame parent = ParentFrameOf(GetGameObject());
    const Vec2 pivotLocal = SafeDivide(screenPosition - parent.Origin, parent.Scale);
    AnchoredPosition = pivotLocal - AnchorReference(parent.LocalSize);
}

// In a parent 200 wide with anchors 0..1, a size of 150 stores a SizeDelta of -50. The pivot point
// stays put, so the rectangle grows or shrinks around it.
void RectTransform::SetSize(Vec2 size) {
    const UIFrame parent = ParentFrameOf(GetGameObject());
    SizeDelta = size - (AnchorMax - AnchorMin) * parent.LocalSize;
}

void RectTransform::StretchToParent() {
    AnchorMin = {0.0f, 0.0f};
    AnchorMax = {1.0f, 1.0f};
    SizeDelta = {0.0f, 0.0f};
    AnchoredPosition = {0.0f, 0.0f};
}

// Because the pivot equals the anchor, the offset is measured between matching corners: anchor (1,
// 1) with offset (-10, -10) puts the top-right corner 10 units inside the parent's.
void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition) {
    AnchorMin = anchor;
    AnchorMax = anchor;
    Pivot = anchor;
    SizeDelta = size;
    AnchoredPosition = anchoredPosition;
}

} // namespace hm
