// UIFrame: where one interface rectangle lies on the screen and how its units map to pixels.
#pragma once

#include <algorithm>

#include "platform/math/math.h"

namespace hm {

struct UIFrame {
    // Screen position of the rectangle's local minimum corner (its left-bottom unless a
    // negative scale flips it).
    Vec2 Origin{0.0f};
    // Size in the rectangle's own units.
    Vec2 LocalSize{0.0f};
    // Pixels per own unit on each axis: the canvas scale times every local scale on the way.
    Vec2 Scale{1.0f};

    // The covered screen area with a non-negative size.
    Rect ScreenRect() const {
        const Vec2 extent = LocalSize * Scale;
        const Vec2 a = Origin;
        const Vec2 b = Origin + extent;
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(extent.x), std::abs(extent.y)};
    }
    // A point given in own units from the local minimum corner, in screen pixels.
    Vec2 ToScreen(Vec2 local) const { return Origin + local * Scale; }
};

// The overlap of two screen rectangles; zero-sized when they do not meet.
inline Rect IntersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

} // namespace hm
