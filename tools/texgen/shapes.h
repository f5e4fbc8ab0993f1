// Anti-alias-free shape drawing on small canvases: every pixel whose centre lies inside the
// shape takes the colour, so icons stay crisp.
#pragma once

#include <vector>

#include "pixel_art.h"
#include "platform/math/math.h"
#include "platform/render/bitmap.h"

namespace hm::texgen {

void Stroke(Bitmap& image, Vec2 from, Vec2 to, float width, Rgba8 color);
// A quadratic curve from `from` to `to` pulled towards `control`.
void Curve(Bitmap& image, Vec2 from, Vec2 control, Vec2 to, float width, Rgba8 color);
void Ellipse(Bitmap& image, Vec2 centre, float radiusX, float radiusY, Rgba8 color);
void Polygon(Bitmap& image, const std::vector<Vec2>& points, Rgba8 color);
// Bevel shading of one part: pixels facing up-left take the light tone, down-right the dark
// one, the rest the middle tone.
void ShadePart(Bitmap& part, const Tones& tones);
// Draws `part` (already shaded) onto `icon`.
void AddPart(Bitmap& icon, const Bitmap& part);

} // namespace hm::texgen
