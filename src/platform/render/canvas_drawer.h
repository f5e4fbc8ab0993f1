// CanvasDrawer: walks one root canvas's objects (images, texts, masks, canvas groups) into a
// UiDrawList, parents before children, siblings in order.
#pragma once

#include <set>
#include <string>

#include "platform/math/math.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_frame.h"

namespace hm {

struct AssetManifest;
class Canvas;
class FontAtlas;
class GameObject;

class CanvasDrawer {
public:
    // A sprite name the atlas lacks draws as this colour, loud on purpose so it is noticed;
    // the name is logged once.
    static constexpr Color MISSING_SPRITE{1.0f, 0.0f, 1.0f, 1.0f};

    // Both outlive the drawer.
    CanvasDrawer(const AssetManifest& manifest, const FontAtlas& font);

    // Canvas units per sprite pixel for nine-slice borders: a 6-pixel border is 12 units on a
    // canvas laid out for 1920x1080.
    float BorderUnitsPerSpritePixel = 2.0f;

    // Clears `list` and fills it with the canvas's tree, in screen pixels with y down (the
    // toolkit's screen has y up; the list flips it). An inactive canvas draws nothing.
    void Build(const Canvas& canvas, UiDrawList& list);

private:
    void Visit(const GameObject& go, const UIFrame& frame, float alpha, UiDrawList& list);
    void DrawGraphics(const GameObject& go, const UIFrame& frame, float alpha, UiDrawList& list);
    UiTransform ToList(const UIFrame& frame) const;
    Rect ToListRect(const Rect& screen) const;

    const AssetManifest& _manifest;
    const FontAtlas& _font;
    float _screenHeight = 0.0f;
    std::set<std::string, std::less<>> _reportedMissing;
};

} // namespace hm
