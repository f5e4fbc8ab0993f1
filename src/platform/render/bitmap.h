// Bitmap: a plain RGBA8 picture in memory, top row first; what the generators draw into and what
// the renderer uploads.
#pragma once

#include <cstdint>
#include <vector>

namespace hm {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Bitmap {
public:
    Bitmap() = default;
    // A size below 0 reads as 0, so a damaged header can never make a huge allocation here.
    Bitmap(int width, int height, Rgba8 fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _width == 0 || _height == 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    Rgba8& At(int x, int y) { return _pixels[Offset(x, y)]; }
    const Rgba8& At(int x, int y) const { return _pixels[Offset(x, y)]; }
    // Writes that fall outside are dropped: drawing code clips for free.
    void Set(int x, int y, Rgba8 color);
    void Fill(Rgba8 color);
    void FillRect(int x, int y, int width, int height, Rgba8 color);

    // Copies `source` with its top-left corner at (x, y), clipped to this image.
    void Blit(const Bitmap& source, int x, int y);
    // Source-over blend of `source` at (x, y), for drawing one layer on another.
    void BlendOver(const Bitmap& source, int x, int y);
    Bitmap Crop(int x, int y, int width, int height) const;
    // Each pixel becomes a factor x factor block: pixel art stays crisp when enlarged.
    Bitmap Upscaled(int factor) const;
    void FlipVertically();

    const std::vector<Rgba8>& Pixels() const { return _pixels; }
    std::vector<Rgba8>& Pixels() { return _pixels; }
    const std::uint8_t* Bytes() const {
        return reinterpret_cast<const std::uint8_t*>(_pixels.data());
    }
    std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(_pixels.data()); }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
               static_cast<std::size_t>(x);
    }

    int _width = 0;
    int _height = 0;
    std::vector<Rgba8> _pixels;
};

static_assert(sizeof(Rgba8) == 4, "pixels are uploaded as tightly packed RGBA8");

} // namespace hm
