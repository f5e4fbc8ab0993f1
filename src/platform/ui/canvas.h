// Canvas: the root of an interface drawn over the screen, with the scaler that keeps its
// layout at a reference resolution.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math/math.h"
#include "platform/ui/ui_frame.h"

namespace hm {

class Engine;

enum class CanvasScaleMode {
    // One canvas unit is ScaleFactor pixels whatever the screen.
    ConstantPixelSize = 0,
    // The canvas keeps the reference resolution's size, blending between matching the
    // screen's width (MatchWidthOrHeight 0) and its height (1).
    ScaleWithScreenSize = 1,
};

// A Canvas lays out the interface objects below it (see RectTransform). Only the outermost
// enabled Canvas of a hierarchy is a root; one below it is laid out as a plain rectangle.
// The screen size and safe area come from the engine's TouchInput.
class Canvas : public Component {
public:
    CanvasScaleMode ScaleMode = CanvasScaleMode::ConstantPixelSize;
    float ScaleFactor = 1.0f;
    Vec2 ReferenceResolution{1920.0f, 1080.0f};
    float MatchWidthOrHeight = 0.0f;
    // Root canvases draw in increasing order; equal orders in the order they were enabled.
    int SortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Pixels per canvas unit on the current screen (1 when the reference is unusable).
    float EffectiveScaleFactor() const;
    // The screen in pixels, and the canvas in its own units.
    Vec2 ScreenSize() const;
    Rect SafeArea() const;
    Vec2 Size() const { return RootFrame().LocalSize; }
    // The whole screen as this canvas's root rectangle.
    UIFrame RootFrame() const;
    bool IsRootCanvas() const;

    // The enabled root canvases of `engine`'s scenes, in draw order (bottom first).
    static void CollectRootCanvases(const Engine& engine, std::vector<Canvas*>& out);

private:
    // Order of enabling, the tie-break between equal sorting orders.
    unsigned long long _enableOrder = 0;
};

} // namespace hm
