// ScrollRect: a scroll view's state: the content it scrolls, the viewport it shows it through,
// and where in the content the viewport stands; dragging scrolls it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace hm {

// Without a Content rectangle the view is bookkeeping only: sizes are what the setters were
// given. With one, the sizes are measured from the Content and Viewport rectangles (the
// viewport defaults to this object's own rectangle) and the content is moved to match the
// position: its left edge at the viewport's left at x = 0, its right edge at the viewport's
// right at x = 1, its bottom at the viewport's bottom at y = 0 and its top at the top at y = 1.
// Content that fits on an axis stays at the left and the top.
//
// A drag that starts along an axis the view does not scroll (mostly sideways on a vertical
// list) is handed, with the rest of its gesture, to the nearest drag handler above the view,
// so a list inside a sideways pager still lets the pager turn.
class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    // After a drag the content glides on, slowing by DecelerationRate per second.
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    // Raised with the normalized position whenever it changes.
    UIEvent<Vec2> OnValueChanged;

    // Sizes are never negative; a bad value (negative or not a number) reads as 0.
    Vec2 ContentSize() const;
    void SetContentSize(Vec2 size);
    Vec2 ViewportSize() const;
    void SetViewportSize(Vec2 size);

    // How far the content can move under the viewport on each axis; 0 when it fits.
    Vec2 ScrollableSize() const;

    // 0..1 on each axis: x from the left edge to the right one, y from the bottom to the top.
    // Kept clamped; a value that is not a number reads as 0.
    Vec2 NormalizedPosition() const { return _normalizedPosition; }
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return _normalizedPosition.x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return _normalizedPosition.y; }
    void SetVerticalNormalizedPosition(float value);

    // Normalized units per second of the glide after a drag.
    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = Vec2(0.0f); }
    bool IsDragging() const { return _isDragging; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

private:
    RectTransform* ViewportRect() const;
    bool IsUsingDrag(Vec2 movement) const;
    // Stores the position (clamped), places the content and reports a change.
    void MoveTo(Vec2 position);
    void PlaceContent();

    Vec2 _contentSize{0.0f, 0.0f};
    Vec2 _viewportSize{0.0f, 0.0f};
    // A new view shows the top of its content, where lists begin.
    Vec2 _normalizedPosition{0.0f, 1.0f};
    Vec2 _velocity{0.0f, 0.0f};
    bool _isDragging = false;
    Vec2 _dragStartPointer{0.0f};
    Vec2 _dragStartPosition{0.0f};
    Vec2 _lastDragPosition{0.0f};
    double _lastDragTime = 0.0;
    // The handler above that took a drag this view did not use, until that drag ends.
    Ref<GameObject> _passedDragTarget;
};

} // namespace hm
