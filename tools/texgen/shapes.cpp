// Shape rasterising at pixel centres.
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace hm::texgen {

namespace {
// Projects p onto the line through a and b and clamps t to 0..1, so a point past an end measures
// to that end; this gives strokes round caps. When a equals b, t stays 0 instead of dividing by
// zero, and the stroke becomes a disc.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}
} // namespace

void Stroke(Bitmap& image, Vec2 from, Vec2 to, float width, Rgba8 color) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (SegmentDistance({x + 0.5f, y + 0.5f}, from, to) <= width * 0.5f)
                image.At(x, y) = color;
        }
    }
}

void Curve(Bitmap& image, Vec2 from, Vec2 control, Vec2 to, float width, Rgba8 color) {
    // The curve is 24 straight strokes, each starting where the last one ended, and their round
    // caps close the joints. The control point only pulls: at t = 0.5 the weights are 0.25, 0.5
    // and 0.25.
    constexpr int STEPS = 24;
    Vec2 previous = from;
    for (int i = 1; i <= STEPS; ++i) {
        const float t = static_cast<float>(i) / STEPS;
        const Vec2 point = (1 - t) * (1 - t) * from + 2 * (1 - t) * t * control + t * t * to;
        Stroke(image, previous, point, width, color);
        previous = point;
    }
}

void Ellipse(Bitmap& image, Vec2 centre, float radiusX, float radiusY, Rgba8 color) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float dx = (x + 0.5f - centre.x) / radiusX;
            const float dy = (y + 0.5f - centre.y) / radiusY;
            if (dx * dx + dy * dy <= 1.0f)
                image.At(x, y) = color;
        }
    }
}

void Polygon(Bitmap& image, const std::vector<Vec2>& points, Rgba8 color) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            bool inside = false;
            // Even-odd test: each edge crossed to the right of p flips `inside`. j starts at the
            // last point, which closes the outline.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2 a = points[i];
                const Vec2 b = points[j];
                // Passing the first test means a.y and b.y differ, so the division below never
                // meets a horizontal edge.
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            if (inside)
                image.At(x, y) = color;
        }
    }
}

void ShadePart(Bitmap& part, const Tones& tones) {
    const Bitmap shape = part;
    // Outside the canvas counts as empty, so a shape touching the border is bevelled there too.
    auto empty = [&](int x, int y) { return !shape.Contains(x, y) || shape.At(x, y).a == 0; };
    for (int y = 0; y < part.Height(); ++y) {
        for (int x = 0; x < part.Width(); ++x) {
            if (shape.At(x, y).a == 0)
                continue;
            Rgba8 c = tones.Mid;
            // Light is tested first, so a one-pixel-wide column is light, not dark.
            if (empty(x - 1, y) || empty(x, y - 1))
                c = tones.Light;
            else if (empty(x + 1, y) || empty(x, y + 1))
                c = tones.Dark;
            c.a = shape.At(x, y).a;
            part.At(x, y) = c;
        }
    }
}

void AddPart(Bitmap& icon, const Bitmap& part) {
    icon.BlendOver(part, 0, 0);
}

} // namespace hm::texgen
