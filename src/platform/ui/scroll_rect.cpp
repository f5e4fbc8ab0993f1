// ScrollRect: keeps sizes non-negative and the position inside 0..1.
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

namespace hm {

namespace {
float Size(float v) {
    return std::isnan(v) ? 0.0f : std::max(v, 0.0f);
}
float Unit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
} // namespace

void ScrollRect::SetContentSize(Vec2 size) {
    _contentSize = {Size(size.x), Size(size.y)};
}

void ScrollRect::SetViewportSize(Vec2 size) {
    _viewportSize = {Size(size.x), Size(size.y)};
}

Vec2 ScrollRect::ScrollableSize() const {
    return {std::max(_contentSize.x - _viewportSize.x, 0.0f),
            std::max(_contentSize.y - _viewportSize.y, 0.0f)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    _normalizedPosition = {Unit(position.x), Unit(position.y)};
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    _normalizedPosition.x = Unit(value);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    _normalizedPosition.y = Unit(value);
}

} // namespace hm
