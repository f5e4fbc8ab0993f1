// GPU textures: a plain 2D texture (atlas, glyphs, skins) and a 2D array of equal tiles (the
// voxel faces, one layer per face).
#pragma once

#include "platform/render/bitmap.h"

namespace hm {

enum class TextureFilter {
    Nearest, // pixel art stays crisp when enlarged
    Linear,  // glyphs and photos-like pictures
};

class Texture2D {
public:
    Texture2D() = default;
    ~Texture2D();
    Texture2D(Texture2D&& other) noexcept;
    Texture2D& operator=(Texture2D&& other) noexcept;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Needs a current GL context; the image's top row becomes texture row v = 0.
    static Texture2D FromBitmap(const Bitmap& image, TextureFilter filter);
    // One channel (glyph coverage) from the alpha of `image`.
    static Texture2D AlphaFromBitmap(const Bitmap& image, TextureFilter filter);

    void Bind(int unit) const;
    unsigned Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsValid() const { return _id != 0; }

private:
    unsigned _id = 0;
    int _width = 0;
    int _height = 0;
};

class TextureArray {
public:
    TextureArray() = default;
    ~TextureArray();
    TextureArray(TextureArray&& other) noexcept;
    TextureArray& operator=(TextureArray&& other) noexcept;
    TextureArray(const TextureArray&) = delete;
    TextureArray& operator=(const TextureArray&) = delete;

    // `stacked` holds the tiles top to bottom, each `tile` x `tile`: layer i is tile row i.
    // Mipmaps fade distant faces without shimmering; magnification stays nearest.
    static TextureArray FromStackedBitmap(const Bitmap& stacked, int tile);

    void Bind(int unit) const;
    unsigned Id() const { return _id; }
    int Layers() const { return _layers; }
    int TileSize() const { return _tile; }

private:
    unsigned _id = 0;
    int _layers = 0;
    int _tile = 0;
};

} // namespace hm
