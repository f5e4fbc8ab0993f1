// The crosshair and the start progress bar, from the generated interface sprites.
#include "app/client/world_hud.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/render_assets.h"
#include "platform/render/ui_draw_list.h"

namespace hm {

namespace {
// Turns a frame size and a scale into sprites, rectangles and text added to the caller's draw
// list, keeping no state between calls. Both functions look their sprites up by path on each call
// and fall back to plain rectangles when a lookup finds nothing. Sizes are multiplied by the
// scale, while positions follow from the frame size.
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

void WorldHud::DrawCrosshair(UiDrawList& list, const RenderAssets& assets, Vec2 screen,
                             float scale) {
    const float size = 32.0f * scale;
    const Rect rect{screen.x * 0.5f - size * 0.5f, screen.y * 0.5f - size * 0.5f, size, size};
    if (const SpriteRecord* sprite = assets.FindSprite("Textures/UI/Crosshair")) {
        list.AddSprite(rect, *sprite, WHITE, SpriteDrawMode::Simple);
        return;
    }
    // Without the sprite two thin bars cross at the centre: at 1280x720 and scale 1 their edges
    // start at y 359 and x 639.
    const float t = 2.0f * scale;
    list.AddRect({rect.x, screen.y * 0.5f - t * 0.5f, size, t}, WHITE);
    list.AddRect({screen.x * 0.5f - t * 0.5f, rect.y, t, size}, WHITE);
}

void WorldHud::DrawStartProgress(UiDrawList& list, const RenderAssets& assets, Vec2 screen,
                                 float scale, int ready, int needed) {
    // At scale 1 a 1280 wide frame hits the cap of 640, while an 800 wide one gets 480.
    const float width = std::min(screen.x * 0.6f, 640.0f * scale);
    const float height = 28.0f * scale;
    const Rect bar{(screen.x - width) * 0.5f, screen.y * 0.72f, width, height};
    // Zero needed gives an empty bar instead of a division by zero.
    const float amount = needed > 0 ? std::clamp(float(ready) / float(needed), 0.0f, 1.0f) : 0.0f;
    const SpriteRecord* back = assets.FindSprite("Textures/UI/BarBackground");
    const SpriteRecord* fill = assets.FindSprite("Textures/UI/BarFill");
    // Both sprites must exist, so a sprite is never mixed with a plain rectangle.
    if (back && fill) {
        list.AddSprite(bar, *back, WHITE, SpriteDrawMode::Sliced, scale);
        list.AddSprite(bar, *fill, {0.45f, 0.85f, 0.35f, 1.0f}, SpriteDrawMode::Sliced, scale,
                       SpriteFill{amount, false});
    } else {
        list.AddRect(bar, {0.1f, 0.1f, 0.1f, 0.8f});
        list.AddRect({bar.x, bar.y, bar.width * amount, bar.height}, {0.45f, 0.85f, 0.35f, 1.0f});
    }
    char label[96];
    std::snprintf(label, sizeof label, "Building the world: %d / %d chunks", ready, needed);
    TextStyle style;
    style.FontSize = 24.0f * scale;
    style.Horizontal = TextHorizontal::Center;
    style.IsWrapping = false;
    list.AddText(assets.Font(), label, {bar.x, bar.y - 36.0f * scale, bar.width, 32.0f * scale},
                 style, WHITE);
}

} // namespace hm
