// Bitmap: pixel storage and the few copy operations the generators and the renderer share.
#include "platform/render/bitmap.h"

#include <algorithm>

namespace hm {

// Stores pixels in one array and copies, blends, crops, scales and flips them. Negative sizes
// count as zero, and a bitmap with either side zero becomes 0 by 0, so loops over it do nothing.
// Set, FillRect, Blit, BlendOver and Crop clip to the bitmap, so their rectangles may hang over
// its edges.
Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill) {
    if (_pixels.empty())
        _width = _height = 0;
}

void Bitmap::Set(int x, int y, Rgba8 color) {
    if (Contains(x, y))
        At(x, y) = color;
}

void Bitmap::Fill(Rgba8 color) {
    std::fill(_pixels.begin(), _pixels.end(), color);
}

void Bitmap::FillRect(int x, int y, int width, int height, Rgba8 color) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    // The right edge comes from the unclipped x, so the part cut off on the left is not added
    // back: x -2 with width 5 fills columns 0 to 2.
    const int x1 = std::min(x + width, _width);
    const int y1 = std::min(y + height, _height);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px)
            At(px, py) = color;
    }
}

void Bitmap::Blit(const Bitmap& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy) {
        // Replaces the target pixel, alpha included, so transparent source pixels erase what was
        // there.
        for (int sx = 0; sx < source.Width(); ++sx)
            Set(x + sx, y + sy, source.At(sx, sy));
    }
}

void Bitmap::BlendOver(const Bitmap& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy) {
        for (int sx = 0; sx < source.Width(); ++sx) {
            if (!Contains(x + sx, y + sy))
                continue;
            const Rgba8 s = source.At(sx, sy);
            // Besides saving work, this keeps outA above zero for the division in mix.
            if (s.a == 0)
                continue;
            Rgba8& d = At(x + sx, y + sy);
            const int sa = s.a;
            // The target keeps the share of alpha the source leaves open. Source alpha 128 over an
            // opaque pixel gives da 127 and outA 255; red 255 over red 0 then mixes to 128.
            const int da = d.a * (255 - sa) / 255;
            const int outA = sa + da;
            auto mix = [&](int sc, int dc) {
                return static_cast<std::uint8_t>((sc * sa + dc * da + outA / 2) / outA);
            };
            d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<std::uint8_t>(outA)};
        }
    }
}

Bitmap Bitmap::Crop(int x, int y, int width, int height) const {
    Bitmap out(width, height);
    for (int py = 0; py < out.Height(); ++py) {
        for (int px = 0; px < out.Width(); ++px) {
            // Pixels outside the source keep the new bitmap's default fill.
            if (Contains(x + px, y + py))
                out.At(px, py) = At(x + px, y + py);
        }
    }
    return out;
}

Bitmap Bitmap::Upscaled(int factor) const {
    factor = std::max(factor, 1);
    Bitmap out(_width * factor, _height * factor);
    for (int y = 0; y < out.Height(); ++y) {
        // Integer division repeats each pixel: with factor 3, output columns 3 to 5 read source
        // column 1.
        for (int x = 0; x < out.Width(); ++x)
            out.At(x, y) = At(x / factor, y / factor);
    }
    return out;
}

void Bitmap::FlipVertically() {
    // Stops at half the height, since going on would swap the rows back; with 5 rows, row 2 stays
    // in place.
    for (int y = 0; y < _height / 2; ++y) {
        auto top = _pixels.begin() + static_cast<std::ptrdiff_t>(Offset(0, y));
        auto bottom = _pixels.begin() + static_cast<std::ptrdiff_t>(Offset(0, _height - 1 - y));
        std::swap_ranges(top, top + _width, bottom);
    }
}

} // namespace hm
