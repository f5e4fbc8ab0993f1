// UISafeAreaResizer: safe area to anchors.
#include "ui/ui_safe_area_resizer.h"

#include "platform/engine/engine.h"

namespace hm {

void UISafeAreaResizer::Update() {
    if (panels.empty())
        return;
    const Rect area = GetEngine().Touches().safeArea;
    if (area == _lastSafeArea)
        return;
    ApplySafeArea(area);
}

void UISafeAreaResizer::ApplySafeArea(Rect area) {
    const Vec2 screen = GetEngine().Touches().screenSize;
    // No screen yet (a window being created): nothing sensible to anchor to, try next frame.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f))
        return;
    const Vec2 anchorMin{area.x / screen.x, area.y / screen.y};
    const Vec2 anchorMax{(area.x + area.width) / screen.x, (area.y + area.height) / screen.y};
    ApplyAnchorsToPanels(anchorMin, anchorMax);
    _lastSafeArea = area;
}

void UISafeAreaResizer::ApplyAnchorsToPanels(Vec2 anchorMin, Vec2 anchorMax) {
    for (const Ref<RectTransform>& panel : panels) {
        if (RectTransform* rect = panel.Get()) {
            rect->AnchorMin = anchorMin;
            rect->AnchorMax = anchorMax;
        }
    }
}

} // namespace hm
