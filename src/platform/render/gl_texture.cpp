// Texture upload and lifetime.
#include "platform/render/gl_texture.h"

#include <utility>
#include <vector>

#include "platform/render/gl_api.h"

namespace hm {

namespace {
// Sets the texture bound to `target`, so the caller binds first. Neither filter uses mipmaps: GL's
// default minifying filter does, and a texture with only level 0 would then count as incomplete.
void SetFilter(GLenum target, TextureFilter filter) {
    const GLint mode = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mode);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
} // namespace

Texture2D::~Texture2D() {
    // Zero marks an empty or moved-from texture, which owns nothing.
    if (_id != 0)
        glDeleteTextures(1, &_id);
}

// Taking the id and leaving zero behind keeps one owner per GL texture, so it is deleted once. The
// source keeps its old width and height but is no longer valid.
Texture2D::Texture2D(Texture2D&& other) noexcept
    : _id(std::exchange(other._id, 0u)), _width(other._width), _height(other._height) {}

Texture2D& Texture2D::operator=(Texture2D&& other) noexcept {
    // Assigning a texture to itself would otherwise delete the very texture it is meant to keep.
    if (this != &other) {
        if (_id != 0)
            glDeleteTextures(1, &_id);
        _id = std::exchange(other._id, 0u);
        _width = other._width;
        _height = other._height;
    }
    return *this;
}

Texture2D Texture2D::FromBitmap(const Bitmap& image, TextureFilter filter) {
    Texture2D texture;
    glGenTextures(1, &texture._id);
    glBindTexture(GL_TEXTURE_2D, texture._id);
    SetFilter(GL_TEXTURE_2D, filter);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.Bytes());
    texture._width = image.Width();
    texture._height = image.Height();
    return texture;
}

Texture2D Texture2D::AlphaFromBitmap(const Bitmap& image, TextureFilter filter) {
    // One byte per pixel, a quarter of the RGBA data; the colour channels are dropped.
    std::vector<std::uint8_t> coverage(image.Pixels().size());
    for (std::size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = image.Pixels()[i].a;
    Texture2D texture;
    glGenTextures(1, &texture._id);
    glBindTexture(GL_TEXTURE_2D, texture._id);
    SetFilter(GL_TEXTURE_2D, filter);
    // GL expects rows to start on 4-byte boundaries unless told otherwise. With one byte per
    // pixel, a picture 5 wide would be read as 8 bytes a row, skewing the glyphs and running past
    // the end of the buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // R8 exists in both GL 3.3 and ES 3.0 (ALPHA8 does not in core profiles).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.Width(), image.Height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, coverage.data());
    texture._width = image.Width();
    texture._height = image.Height();
    return texture;
}

void Texture2D::Bind(int unit) const {
    // `unit` counts from 0. The unit stays active afterwards, so later texture binds and uploads
    // act on it.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

TextureArray::~TextureArray() {
    if (_id != 0)
        glDeleteTextures(1, &_id);
}

TextureArray::TextureArray(TextureArray&& other) noexcept
    : _id(std::exchange(other._id, 0u)), _layers(other._layers), _tile(other._tile) {}

// Same ownership rule as Texture2D: the old texture is deleted, the id moves over and the source
// is left with zero.
TextureArray& TextureArray::operator=(TextureArray&& other) noexcept {
    if (this != &other) {
        if (_id != 0)
            glDeleteTextures(1, &_id);
        _id = std::exchange(other._id, 0u);
        _layers = other._layers;
        _tile = other._tile;
    }
    return *this;
}

TextureArray TextureArray::FromStackedBitmap(const Bitmap& stacked, int tile) {
    TextureArray array;
    // The tile size is checked first, so the remainder never divides by zero. With tile 16, a 16 x
    // 64 picture gives 4 layers; 16 x 40 leaves 8 rows over and returns an array with id 0, before
    // any GL call.
    if (tile <= 0 || stacked.Width() != tile || stacked.Height() % tile != 0)
        return array;
    array._tile = tile;
    array._layers = stacked.Height() / tile;
    glGenTextures(1, &array._id);
    glBindTexture(GL_TEXTURE_2D_ARRAY, array._id);
    // Takes the nearest texel in each of the two closest mipmap levels and blends the two results,
    // so texels stay hard-edged while levels change smoothly.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Coordinates past 1 start the tile again, so one quad can show it several times over.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The stacked rows are exactly the layers in order, so one upload fills the whole array.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, tile, tile, array._layers, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, stacked.Bytes());
    // Runs after the upload because the smaller levels are computed from level 0; the minifying
    // filter needs them all. Each layer is shrunk by itself, so neighbouring tiles do not bleed
    // into one another as they could in an atlas.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    return array;
}

void TextureArray::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, _id);
}

} // namespace hm
