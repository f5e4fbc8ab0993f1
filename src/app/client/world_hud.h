// WorldHud: what the client itself draws over the world until the game's HUD does: the
// crosshair and the world-start progress bar (chunks ready of chunks needed).
#pragma once

#include "platform/math/math.h"

namespace hm {

class RenderAssets;
class UiDrawList;

struct WorldHud {
    // Interface pixels (y down) of a `screen`-sized frame; `scale` grows the pieces on dense
    // screens.
    static void DrawCrosshair(UiDrawList& list, const RenderAssets& assets, Vec2 screen,
                              float scale);
    static void DrawStartProgress(UiDrawList& list, const RenderAssets& assets, Vec2 screen,
                                  float scale, int ready, int needed);
};

} // namespace hm
