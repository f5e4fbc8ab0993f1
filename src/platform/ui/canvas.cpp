// Canvas: scale factor from the screen, and the list of enabled canvases per engine.
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"

namespace hm {

namespace {
// Every enabled canvas of every engine; OnDisable always runs before a canvas is destroyed,
// so no entry outlives its canvas.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
unsigned long long g_nextEnableOrder = 0;

bool IsUsable(float v) {
    return std::isfinite(v) && v > 0.0f;
}
} // namespace

void Canvas::OnEnable() {
    _enableOrder = ++g_nextEnableOrder;
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

Vec2 Canvas::ScreenSize() const {
    const Vec2 size = GetEngine().Touches().screenSize;
    return {IsUsable(size.x) ? size.x : 0.0f, IsUsable(size.y) ? size.y : 0.0f};
}

Rect Canvas::SafeArea() const {
    return GetEngine().Touches().safeArea;
}

float Canvas::EffectiveScaleFactor() const {
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize)
        return IsUsable(ScaleFactor) ? ScaleFactor : 1.0f;
    const Vec2 screen = ScreenSize();
    if (!IsUsable(screen.x) || !IsUsable(screen.y) || !IsUsable(ReferenceResolution.x) ||
        !IsUsable(ReferenceResolution.y))
        return 1.0f;
    // Blending in log space makes 0.5 fair: a screen twice as wide and half as high as the
    // reference keeps scale 1 instead of 1.25.
    const float match = std::isfinite(MatchWidthOrHeight) ? Clamp01(MatchWidthOrHeight) : 0.0f;
    const float logWidth = std::log2(screen.x / ReferenceResolution.x);
    const float logHeight = std::log2(screen.y / ReferenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, match));
}

UIFrame Canvas::RootFrame() const {
    const float scale = EffectiveScaleFactor();
    return {Vec2(0.0f), ScreenSize() / scale, Vec2(scale)};
}

bool Canvas::IsRootCanvas() const {
    return IsActiveAndEnabled() && RectTransform::RootCanvasOf(GetGameObject()) == this;
}

void Canvas::CollectRootCanvases(const Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : EnabledCanvases()) {
        if (&canvas->GetEngine() == &engine && canvas->IsRootCanvas())
            out.push_back(canvas);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder != b->SortingOrder)
            return a->SortingOrder < b->SortingOrder;
        return a->_enableOrder < b->_enableOrder;
    });
}

} // namespace hm
