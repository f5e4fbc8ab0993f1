// UISafeAreaResizer: keeps HUD panels inside the part of the screen free of notches.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/rect_transform.h"

namespace hm {

// Each frame the safe area is compared with the last one applied; only a change (the first
// frame, a rotation, a resized window) re-anchors the panels.
class UISafeAreaResizer : public Component {
public:
    // The rectangles to fit; empty means nothing to do.
    std::vector<Ref<RectTransform>> panels;

    void Update() override;
    // Anchors every panel to `area` (screen pixels) as fractions of the screen.
    void ApplySafeArea(Rect area);
    void ApplyAnchorsToPanels(Vec2 anchorMin, Vec2 anchorMax);

private:
    Rect _lastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace hm
