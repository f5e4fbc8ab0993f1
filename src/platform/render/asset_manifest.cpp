// AssetManifest: lookups, validation and loading of the generated asset index.
#include "platform/render/asset_manifest.h"

#include <set>

#include "platform/json/json.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"

namespace hm {

// Loads the asset index and answers lookups by name. Load reads the text and passes it to Parse,
// which fills a manifest and returns it only if Problem finds nothing; failures on the way become
// DataError. Lookups scan the lists in order, and a face's position in Faces is its layer number.
std::optional<int> AssetManifest::FaceLayer(std::string_view name) const {
    for (std::size_t i = 0; i < Faces.size(); ++i) {
        if (Faces[i] == name)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

const SpriteRecord* AssetManifest::FindSprite(std::string_view name) const {
    // "Icons/Stone.png" is looked up as "Icons/Stone"; the size test leaves a bare ".png" as it
    // is.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".png")
        name.remove_suffix(4);
    for (const SpriteRecord& sprite : Sprites) {
        if (sprite.Name == name)
            return &sprite;
    }
    return nullptr;
}

std::string AssetManifest::Problem() const {
    if (Version != CURRENT_VERSION)
        return "version " + std::to_string(Version) + " is not " + std::to_string(CURRENT_VERSION);
    if (TileSize <= 0 || TileSize > 1024)
        return "TileSize " + std::to_string(TileSize) + " is out of range";
    // Holds views into the manifest's own strings, which stay unchanged during the check.
    std::set<std::string_view> names;
    for (const std::string& face : Faces) {
        if (face.empty())
            return "a face has no name";
        if (!names.insert(face).second)
            return "face \"" + face + "\" is listed twice";
    }
    for (const std::string& face : CutoutFaces) {
        if (!names.count(face))
            return "cutout face \"" + face + "\" is not a face";
    }
    if (AtlasWidth <= 0 || AtlasHeight <= 0 || AtlasWidth > 16384 || AtlasHeight > 16384)
        return "atlas size " + std::to_string(AtlasWidth) + "x" + std::to_string(AtlasHeight) +
               " is out of range";
    // Emptied so that a sprite may share its name with a face; only repeats within one list are
    // refused.
    names.clear();
    for (const SpriteRecord& s : Sprites) {
        if (s.Name.empty())
            return "a sprite has no name";
        if (!names.insert(s.Name).second)
            return "sprite \"" + s.Name + "\" is listed twice";
        // Subtracting the size instead of adding it to X avoids overflow on huge values. In an
        // atlas 256 wide, a sprite 32 wide may start at 224 at most; one wider than the atlas
        // gives a negative limit, which no accepted X meets.
        if (s.Width <= 0 || s.Height <= 0 || s.X < 0 || s.Y < 0 || s.X > AtlasWidth - s.Width ||
            s.Y > AtlasHeight - s.Height)
            return "sprite \"" + s.Name + "\" lies outside the atlas";
        // Opposite borders may meet but not overlap: at width 16, 8 + 8 passes and 8 + 9 is
        // refused.
        if (s.BorderLeft < 0 || s.BorderRight < 0 || s.BorderTop < 0 || s.BorderBottom < 0 ||
            s.BorderLeft + s.BorderRight > s.Width || s.BorderTop + s.BorderBottom > s.Height)
            return "sprite \"" + s.Name + "\" has borders larger than itself";
    }
    for (const SkinFaceRecord& f : SkinLayout) {
        if (f.Width <= 0 || f.Height <= 0 || f.X < 0 || f.Y < 0 || f.X > SkinWidth - f.Width ||
            f.Y > SkinHeight - f.Height)
            return "skin face " + f.Part + "." + f.Face + " lies outside the skin";
    }
    return {};
}

AssetManifest AssetManifest::Parse(std::string_view text, const std::string& pathForErrors) {
    AssetManifest manifest;
    if (const json::ReadResult result = json::Read(text, manifest); !result)
        throw DataError(pathForErrors, result.Error);
    if (std::string problem = manifest.Problem(); !problem.empty())
        throw DataError(pathForErrors, problem);
    return manifest;
}

AssetManifest AssetManifest::Load(const Resources& resources) {
    const std::optional<std::filesystem::path> file = resources.Resolve(PATH);
    // Errors name the resolved file when there is one, else the resource path, so a missing file
    // can still be reported.
    const std::string where = file ? file->string() : std::string(PATH);
    const std::optional<std::string> text = resources.ReadText(PATH);
    if (!text)
        throw DataError(where, "missing; the texture generator writes it at build time");
    return Parse(*text, where);
}

} // namespace hm
