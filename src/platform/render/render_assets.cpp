// RenderAssets: loading the generated pictures.
#include "platform/render/render_assets.h"

#include "platform/render/png_file.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"

namespace hm {

namespace {

// Loads the generated pictures in two phases: first everything is read and checked in main memory,
// then the textures are created. The manifest comes first because it names the image files and
// gives the sizes they must have. ReadBitmap fetches and decodes one image, and a failing step in
// Load leaves its message in `error` and returns null. A RenderAssets that Load hands out
// therefore has its font and white sprite set.
constexpr std::string_view WHITE_SPRITE = "Textures/UI/White";

std::optional<Bitmap> ReadBitmap(const Resources& resources, const std::string& path,
                                 std::string& error) {
    const std::optional<std::vector<std::uint8_t>> bytes = resources.ReadBytes(path);
    if (!bytes) {
        error = path + ": missing (the texture generator writes it at build time)";
        return std::nullopt;
    }
    std::string reason;
    std::optional<Bitmap> image = DecodePng(*bytes, reason);
    if (!image) {
        // Names the real file on disk when the path resolves to one, otherwise the resource path.
        const std::optional<std::filesystem::path> file = resources.Resolve(path);
        error = (file ? file->string() : path) + ": " + reason;
    }
    return image;
}

} // namespace

std::unique_ptr<RenderAssets> RenderAssets::Load(const Resources& resources, std::string& error) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<RenderAssets> assets(new RenderAssets());
    // A manifest problem arrives as an exception; it is turned into the null and message result
    // that the other steps use.
    try {
        assets->_manifest = AssetManifest::Load(resources);
    } catch (const DataError& e) {
        error = e.what();
        return nullptr;
    }
    const AssetManifest& manifest = assets->_manifest;
    std::optional<Bitmap> atlas = ReadBitmap(resources, manifest.AtlasImage, error);
    if (!atlas)
        return nullptr;
    if (atlas->Width() != manifest.AtlasWidth || atlas->Height() != manifest.AtlasHeight) {
        error = manifest.AtlasImage + ": is " + std::to_string(atlas->Width()) + "x" +
                std::to_string(atlas->Height()) + ", the manifest says " +
                std::to_string(manifest.AtlasWidth) + "x" + std::to_string(manifest.AtlasHeight);
        return nullptr;
    }
    std::optional<Bitmap> faces = ReadBitmap(resources, manifest.FacesImage, error);
    if (!faces)
        return nullptr;
    // The faces are stacked in one column, one square tile each: 10 faces of 16 pixels need an
    // image 16 wide and 160 high.
    const int expectedHeight = manifest.TileSize * static_cast<int>(manifest.Faces.size());
    if (faces->Width() != manifest.TileSize || faces->Height() != expectedHeight) {
        error = manifest.FacesImage + ": is " + std::to_string(faces->Width()) + "x" +
                std::to_string(faces->Height()) + ", the manifest's " +
                std::to_string(manifest.Faces.size()) + " faces need " +
                std::to_string(manifest.TileSize) + "x" + std::to_string(expectedHeight);
        return nullptr;
    }
    // Font() dereferences this optional without a check, so Load must not return an object while
    // it is empty.
    assets->_font = FontAtlas::Load(resources, FontAtlas::DEFAULT_FONT, FONT_PIXEL_HEIGHT, error);
    if (!assets->_font)
        return nullptr;
    // Looked up once and kept as a pointer, so `_manifest` should not be replaced after this
    // point.
    assets->_white = manifest.FindSprite(WHITE_SPRITE);
    if (assets->_white == nullptr) {
        error =
            std::string(AssetManifest::PATH) + ": has no " + std::string(WHITE_SPRITE) + " sprite";
        return nullptr;
    }
    // The uploads come last, so a bad file is reported before any texture is made. Nearest
    // filtering keeps the atlas pixels sharp, while the font below uses linear because its glyphs
    // are drawn scaled.
    assets->_atlas = Texture2D::FromBitmap(*atlas, TextureFilter::Nearest);
    assets->_faces = TextureArray::FromStackedBitmap(*faces, manifest.TileSize);
    assets->_fontTexture =
        Texture2D::AlphaFromBitmap(assets->_font->Pixels(), TextureFilter::Linear);
    return assets;
}

const SpriteRecord* RenderAssets::FindSprite(std::string_view path) const {
    return _manifest.FindSprite(path);
}

} // namespace hm
