// ScrollRect: a scroll view's state: the content it scrolls, the viewport it shows it through,
// and where in the content the viewport stands.
#pragma once

#include "platform/engine/component.h"
#include "platform/math/math.h"

namespace hm {

class ScrollRect : public Component {
public:
    // Sizes are never negative; a bad value (negative or not a number) reads as 0.
    Vec2 ContentSize() const { return _contentSize; }
    void SetContentSize(Vec2 size);
    Vec2 ViewportSize() const { return _viewportSize; }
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

private:
    Vec2 _contentSize{0.0f, 0.0f};
    Vec2 _viewportSize{0.0f, 0.0f};
    // A new view shows the top of its content, where lists begin.
    Vec2 _normalizedPosition{0.0f, 1.0f};
};

} // namespace hm
