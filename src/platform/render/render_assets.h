// RenderAssets: the generated pictures on the GPU: the atlas of icons and interface sprites,
// the face texture array and the interface font, with the manifest that names their parts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/asset_manifest.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_texture.h"

namespace hm {

class Resources;

class RenderAssets {
public:
    // The size glyphs are rasterised at; text is scaled from it.
    static constexpr float FONT_PIXEL_HEIGHT = 32.0f;

    // Needs a current GL context. Reads the manifest, the atlas, the stacked faces and the font
    // through the data root. Null and one line naming the file and the reason when any is
    // missing or damaged.
    static std::unique_ptr<RenderAssets> Load(const Resources& resources, std::string& error);

    const AssetManifest& Manifest() const { return _manifest; }
    const FontAtlas& Font() const { return *_font; }
    const Texture2D& Atlas() const { return _atlas; }
    const Texture2D& FontTexture() const { return _fontTexture; }
    const TextureArray& Faces() const { return _faces; }

    // A sprite by its resource path, with or without ".png" ("Textures/UI/Button").
    const SpriteRecord* FindSprite(std::string_view path) const;
    // The white sprite plain rectangles are drawn with.
    const SpriteRecord* White() const { return _white; }

private:
    RenderAssets() = default;

    AssetManifest _manifest;
    std::optional<FontAtlas> _font;
    Texture2D _atlas;
    Texture2D _fontTexture;
    TextureArray _faces;
    const SpriteRecord* _white = nullptr;
};

} // namespace hm
