// AssetManifest: the index the texture generator writes beside its pictures, telling the renderer
// which layer of the face array and which rectangle of the atlas holds each named picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

class Resources;

// A rectangle of the atlas in pixels, top-left origin. The borders are the nine-slice margins
// (0 = the sprite stretches whole).
struct SpriteRecord {
    std::string Name; // "UI/Button", "Icons/Stone"
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BorderLeft = 0;
    std::int32_t BorderBottom = 0;
    std::int32_t BorderRight = 0;
    std::int32_t BorderTop = 0;

    template <class V>
    void Describe(V& v) {
        v("Name", Name);
        v("X", X);
        v("Y", Y);
        v("Width", Width);
        v("Height", Height);
        v("BorderLeft", BorderLeft);
        v("BorderBottom", BorderBottom);
        v("BorderRight", BorderRight);
        v("BorderTop", BorderTop);
    }
};

// One face of one box of the player model in the skin picture.
struct SkinFaceRecord {
    std::string Part; // "Head", "Body", "ArmLeft", ...
    std::string Face; // "Front", "Back", "Left", "Right", "Top", "Bottom"
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    template <class V>
    void Describe(V& v) {
        v("Part", Part);
        v("Face", Face);
        v("X", X);
        v("Y", Y);
        v("Width", Width);
        v("Height", Height);
    }
};

struct AssetManifest {
    static constexpr std::string_view PATH = "Textures/Manifest.json";
    static constexpr std::int32_t CURRENT_VERSION = 1;

    std::int32_t Version = CURRENT_VERSION;
    // Face textures are square tiles stacked top to bottom in one picture: layer i is rows
    // [i * TileSize, (i + 1) * TileSize).
    std::int32_t TileSize = 16;
    std::string FacesImage = "Textures/VoxelFaces.png";
    std::vector<std::string> Faces;
    // Faces with transparent texels; the mesher draws them in the cutout pass.
    std::vector<std::string> CutoutFaces;
    std::string AtlasImage = "Textures/Atlas.png";
    std::int32_t AtlasWidth = 0;
    std::int32_t AtlasHeight = 0;
    std::vector<SpriteRecord> Sprites;
    std::int32_t SkinWidth = 64;
    std::int32_t SkinHeight = 64;
    std::vector<std::string> Skins; // resource paths of the skin pictures
    std::vector<SkinFaceRecord> SkinLayout;

    template <class V>
    void Describe(V& v) {
        v("Version", Version);
        v("TileSize", TileSize);
        v("FacesImage", FacesImage);
        v("Faces", Faces);
        v("CutoutFaces", CutoutFaces);
        v("AtlasImage", AtlasImage);
        v("AtlasWidth", AtlasWidth);
        v("AtlasHeight", AtlasHeight);
        v("Sprites", Sprites);
        v("SkinWidth", SkinWidth);
        v("SkinHeight", SkinHeight);
        v("Skins", Skins);
        v("SkinLayout", SkinLayout);
    }

    // Layer of a face texture, or nullopt.
    std::optional<int> FaceLayer(std::string_view name) const;
    // By resource path, with or without ".png" ("Textures/UI/Button").
    const SpriteRecord* FindSprite(std::string_view name) const;

    // Empty when the manifest is usable, else the first problem found (a sprite outside the
    // atlas, a repeated name, a bad size...), so a damaged file is named before it is drawn.
    std::string Problem() const;

    // Reads PATH under the data root. Throws DataError (path and reason) when the file is
    // missing, does not parse or fails Problem(): the client cannot draw without it.
    static AssetManifest Load(const Resources& resources);
    static AssetManifest Parse(std::string_view text, const std::string& pathForErrors);
};

} // namespace hm
