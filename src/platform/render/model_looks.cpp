// ModelLooks: names from the manifest resolved once; item looks cached per record.
#include "platform/render/model_looks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/log.h"
#include "platform/voxel/catalogue/voxel_kind.h"
#include "platform/voxel/items/item_definition.h"

namespace hm {

namespace {

// Listed in BoxFace order, because the constructor turns a name's position here straight into an
// index of Rects. Reordering the names would paint skins on the wrong sides of the boxes.
constexpr std::array<std::string_view, BOX_FACE_COUNT> FACE_NAMES = {"Front", "Right", "Back",
                                                                     "Left",  "Top",   "Bottom"};

// "Textures/Skins/Explorer.png" -> "Explorer".
std::string_view Stem(std::string_view path) {
    // Without a slash the whole string is kept, so a bare "Explorer" passes through unchanged and
    // matches the same skin as its full path.
    if (const std::size_t slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    // The size must exceed four, so a name that is only ".png" is not cut down to nothing.
    if (path.size() > 4 && path.substr(path.size() - 4) == ".png")
        path.remove_suffix(4);
    return path;
}

} // namespace

// Resolves the manifest's names up front. The manifest is kept by pointer and Item reads it later,
// so it must outlive this object.
ModelLooks::ModelLooks(const AssetManifest& manifest, std::shared_ptr<const MeshKindTable> kinds)
    : _skinHeight(std::max(1, manifest.SkinHeight)),
      _atlasHeight(std::max(0, manifest.AtlasHeight)), _manifest(&manifest),
      _kinds(std::move(kinds)) {
    for (const std::string& skin : manifest.Skins)
        _skinNames.emplace_back(Stem(skin));
    // A manifest without skins still gets one blank skin, so the picture's rows are the same
    // as the renderer's.
    _pictureWidth = std::max({1, manifest.AtlasWidth, manifest.SkinWidth});
    _pictureHeight =
        _atlasHeight + _skinHeight * std::max<int>(1, static_cast<int>(_skinNames.size()));
    for (const SkinFaceRecord& face : manifest.SkinLayout) {
        const auto named = std::find(FACE_NAMES.begin(), FACE_NAMES.end(), face.Face);
        // A layout record with an unknown face name is skipped; a part with missing records keeps
        // zero rectangles for those faces.
        if (named == FACE_NAMES.end())
            continue;
        _parts[face.Part].Rects[static_cast<std::size_t>(named - FACE_NAMES.begin())] =
            Vec4(face.X, face.Y, face.Width, face.Height);
    }
    // A missing stage is stored as -1, which the renderer takes as a crack not to draw.
    for (int stage = 0; stage < CRACK_STAGES; ++stage) {
        const std::optional<int> layer = manifest.FaceLayer("crack_" + std::to_string(stage));
        _cracks[static_cast<std::size_t>(stage)] = layer.value_or(-1);
    }
    // The layer is the name's index in the manifest. emplace keeps the first entry, so a duplicate
    // name resolves to its lowest index.
    for (std::size_t i = 0; i < manifest.Faces.size(); ++i)
        _faceLayers.emplace(manifest.Faces[i], static_cast<int>(i));
}

int ModelLooks::FaceLayer(std::string_view name) const {
    std::string key(name);
    if (const auto found = _faceLayers.find(key); found != _faceLayers.end())
        return found->second;
    // insert reports true only for a name not seen before, which limits the warning to one per
    // name. The key may have been moved from here, so the message is built from name.
    if (_missingFaces.insert(std::move(key)).second)
        Log::Warning("a model box names the face texture '" + std::string(name) +
                     "', which the texture manifest does not have; drawn in its flat colour");
    return -1;
}

int ModelLooks::SkinLayer(std::string_view name) const {
    const std::string_view stem = Stem(name);
    for (std::size_t i = 0; i < _skinNames.size(); ++i) {
        if (_skinNames[i] == stem)
            return static_cast<int>(i);
    }
    return -1;
}

const SkinPartFaces* ModelLooks::SkinPart(std::string_view part) const {
    const auto found = _parts.find(std::string(part));
    return found != _parts.end() ? &found->second : nullptr;
}

std::array<std::uint16_t, 3> ModelLooks::KindFaces(const VoxelKind& kind) const {
    const MeshKind& look = _kinds ? _kinds->Of(kind.Index) : MeshKind{};
    return {look.Top, look.Side, look.Bottom};
}

// The cache key is the record's address: the record must stay in place, and changes to it after
// the first call are not seen.
ItemLook ModelLooks::Item(const ItemDefinition& item) const {
    if (const auto cached = _items.find(&item); cached != _items.end())
        return cached->second;
    ItemLook look;
    look.Tint = item.tintColor;
    const MeshKind* kind =
        item.voxelType != nullptr && _kinds ? &_kinds->Of(item.voxelType->Index) : nullptr;
    const SpriteRecord* icon = item.icon.empty() ? nullptr : _manifest->FindSprite(item.icon);
    // A cube voxel wins over an icon. Both forms reset the tint to the default, so the item's own
    // tint colours only the flat fallback.
    if (kind != nullptr && kind->Shape == MeshShape::Cube) {
        look.Form = ItemLook::Shape::Block;
        look.Faces = {kind->Top, kind->Side, kind->Bottom};
        look.Tint = Color{};
    } else if (icon != nullptr && _manifest->AtlasWidth > 0 && _manifest->AtlasHeight > 0) {
        // Divided by the shared picture's size, not the atlas's, since the skins below and a wider
        // skin stretch the picture.
        look.Form = ItemLook::Shape::Card;
        const auto w = static_cast<float>(_pictureWidth);
        const auto h = static_cast<float>(_pictureHeight);
        look.Icon = Vec4(static_cast<float>(icon->X) / w, static_cast<float>(icon->Y) / h,
                         static_cast<float>(icon->X + icon->Width) / w,
                         static_cast<float>(icon->Y + icon->Height) / h);
        look.Tint = Color{};
    }
    _items.emplace(&item, look);
    return look;
}

// Offsets the rectangle by the rows above it, then normalises. With a 64 x 160 picture, a 32 high
// atlas and 64 high skins, layer 1 starts at row 96, so (8, 8, 8, 8) becomes (0.125, 0.65, 0.25,
// 0.7).
Vec4 ModelLooks::SkinUv(int layer, const Vec4& rect) const {
    const float top = static_cast<float>(_atlasHeight + _skinHeight * std::max(0, layer));
    const auto w = static_cast<float>(_pictureWidth);
    const auto h = static_cast<float>(_pictureHeight);
    return Vec4(rect.x / w, (top + rect.y) / h, (rect.x + rect.z) / w, (top + rect.y + rect.w) / h);
}

int ModelLooks::CrackLayer(int stage) const {
    return _cracks[static_cast<std::size_t>(std::clamp(stage, 0, CRACK_STAGES - 1))];
}

// Integer division rounds down: 3 damage of 10 gives 24 / 10 = stage 2. Full damage would give 8,
// which the clamp brings back to 7.
int ModelLooks::CrackStage(int damage, int resistancePoints) {
    if (damage <= 0 || resistancePoints <= 0)
        return 0;
    return std::clamp(damage * CRACK_STAGES / resistancePoints, 0, CRACK_STAGES - 1);
}

} // namespace hm
