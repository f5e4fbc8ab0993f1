// ModelLooks: what the model batch draws each thing with: skins and the skin layout's face
// rectangles, an item as a little block (its voxel's faces) or as a card (its atlas icon), and
// the crack overlay's face layers. Icons and skins share one picture: the atlas on top, every
// skin stacked under it in manifest order, as wide as the wider of the two.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/math.h"
#include "platform/model/rig.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/chunk_mesh.h"

namespace hm {

struct ItemDefinition;
struct VoxelKind;

// Pixel rectangles of one skin part's six faces, in BoxFace order.
struct SkinPartFaces {
    std::array<Vec4, BOX_FACE_COUNT> Rects{}; // x, y, width, height
};

struct ItemLook {
    enum class Shape { Block, Card, Flat };
    Shape Form = Shape::Flat;
    std::array<std::uint16_t, 3> Faces{}; // top, side, bottom layers of a block
    Vec4 Icon{0.0f};                      // u0, v0, u1, v1 of a card in the atlas
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
};

class ModelLooks {
public:
    static constexpr int CRACK_STAGES = 8;

    ModelLooks(const AssetManifest& manifest, std::shared_ptr<const MeshKindTable> kinds);

    // The skin array's layer of a skin by name ("Explorer", "Textures/Skins/Explorer.png");
    // -1 when the manifest has no such skin.
    int SkinLayer(std::string_view name) const;
    int SkinCount() const { return static_cast<int>(_skinNames.size()); }
    // The shared picture's size, and where a skin's pixel rectangle (x, y, width, height) lies
    // in it as u0, v0, u1, v1.
    int PictureWidth() const { return _pictureWidth; }
    int PictureHeight() const { return _pictureHeight; }
    Vec4 SkinUv(int layer, const Vec4& rect) const;
    // Null when the layout has no such part.
    const SkinPartFaces* SkinPart(std::string_view part) const;

    // The face array's layer of a voxel face texture ("chest_front"), for rig boxes painted
    // with faces; -1, reported once per name, when the manifest has no such face.
    int FaceLayer(std::string_view name) const;

    // Blocks for cube voxels, cards for everything with an icon, else a flat tinted cube so
    // the item is seen all the same.
    ItemLook Item(const ItemDefinition& item) const;
    // Top, side and bottom layers of a voxel kind (particles take their colours from these).
    std::array<std::uint16_t, 3> KindFaces(const VoxelKind& kind) const;

    // The face layer of crack stage 0..7; -1 when the manifest lacks it.
    int CrackLayer(int stage) const;
    // 0..7 from the points a voxel has lost and its resistance.
    static int CrackStage(int damage, int resistancePoints);

private:
    std::vector<std::string> _skinNames; // file stems, manifest order
    int _skinHeight = 64;
    int _atlasHeight = 0;
    int _pictureWidth = 1;
    int _pictureHeight = 1;
    std::unordered_map<std::string, SkinPartFaces> _parts;
    const AssetManifest* _manifest;
    std::shared_ptr<const MeshKindTable> _kinds;
    std::array<int, CRACK_STAGES> _cracks{};
    std::unordered_map<std::string, int> _faceLayers;
    mutable std::unordered_set<std::string> _missingFaces;
    mutable std::unordered_map<const ItemDefinition*, ItemLook> _items;
};

} // namespace hm
