// Shelf packing of the atlas.
#include "atlas_packer.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace hm::texgen {

namespace {
// Lays sprites out in rows and copies them into one picture. PackAtlas first gives each sprite a
// place, then sizes the picture from the rows used, and then lets Extrude copy the pixels, since
// the height is unknown until the last sprite is placed.
constexpr int PAD = 1;

void Extrude(Bitmap& atlas, const Bitmap& sprite, int x, int y) {
    for (int sy = -PAD; sy < sprite.Height() + PAD; ++sy) {
        for (int sx = -PAD; sx < sprite.Width() + PAD; ++sx) {
            // Clamping sends rim positions to the nearest edge pixel: for a 16-pixel-wide sprite,
            // sx -1 reads column 0 and 16 reads column 15.
            const int cx = std::clamp(sx, 0, sprite.Width() - 1);
            const int cy = std::clamp(sy, 0, sprite.Height() - 1);
            atlas.Set(x + sx, y + sy, sprite.At(cx, cy));
        }
    }
}
} // namespace

Atlas PackAtlas(const std::vector<Sprite>& sprites, int width) {
    std::vector<std::size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices, not sprites, so Records can keep the input order.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sprites[a].Pixels.Height() != sprites[b].Pixels.Height())
            return sprites[a].Pixels.Height() > sprites[b].Pixels.Height();
        return sprites[a].Name < sprites[b].Name;
    });
    Atlas atlas;
    atlas.Records.resize(sprites.size());
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (std::size_t index : order) {
        const Sprite& s = sprites[index];
        const int w = s.Pixels.Width() + 2 * PAD;
        const int h = s.Pixels.Height() + 2 * PAD;
        if (w > width)
            throw std::runtime_error("sprite " + s.Name + " is wider than the atlas");
        // Sprites come tallest first, so the first on a shelf sets its height.
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        atlas.Records[index] = {s.Name,           x + PAD,           y + PAD,
                                s.Pixels.Width(), s.Pixels.Height(), s.BorderLeft,
                                s.BorderBottom,   s.BorderRight,     s.BorderTop};
        x += w;
        shelf = std::max(shelf, h);
    }
    // Rows ending at 300 give a height of 512.
    int height = 1;
    while (height < y + shelf)
        height *= 2;
    atlas.Pixels = Bitmap(width, height);
    for (std::size_t i = 0; i < sprites.size(); ++i)
        Extrude(atlas.Pixels, sprites[i].Pixels, atlas.Records[i].X, atlas.Records[i].Y);
    return atlas;
}

} // namespace hm::texgen
