// Assembles faces, icons, sprites and skins, packs the atlas and writes the manifest.
#include "asset_generator.h"

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include "atlas_packer.h"
#include "block_looks.h"
#include "data_records.h"
#include "face_textures.h"
#include "item_icons.h"
#include "pixel_art.h"
#include "platform/json/json.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/png_file.h"
#include "platform/res/resource_path.h"
#include "skins.h"
#include "ui_sprites.h"

namespace hm::texgen {

namespace {

// Turns built-in lists and data records into PNG files, one atlas and a JSON manifest.
// GenerateAssets asks FaceSet for faces, which draws a name on first request and keeps the request
// order as the manifest's face order; BlockIcon then builds icons from those pictures. Icons and
// interface sprites collect in one list that feeds both the single files and the atlas. Icons must
// be done before the face order is copied, because drawing an icon can still add a face. Unusable
// records and names become warnings in the shared report, while a failed write throws.
constexpr int ATLAS_WIDTH = 1024;
constexpr std::string_view ICON_FOLDER = "Textures/Icons/";

// Paths come in without the extension, which is added here. The first failure throws and ends the
// run, leaving the files already written in place.
void Write(const Bitmap& image, const std::filesystem::path& outputDir, const std::string& path) {
    std::string error;
    if (!WritePng(image, outputDir / (path + ".png"), error))
        throw std::runtime_error(error);
}

// _order and _pictures grow together, so each name in _order has a picture. The report is held by
// reference and must outlive the set.
class FaceSet {
public:
    explicit FaceSet(GeneratorReport& report) : _report(report) {}

    // Adds a face once; its picture is kept for the icons. The name becomes a file name, so a
    // name that could leave the faces folder is refused.
    void Add(const std::string& name) {
        if (name.empty() || _pictures.count(name))
            return;
        if (!IsSafeResourcePath(name) || name.find('/') != std::string::npos) {
            // Several records may ask for the same bad name; insert reports true only the first
            // time, so it is warned about once.
            if (_refused.insert(name).second)
                _report.Warnings.push_back("face name \"" + name +
                                           "\" is not a plain file name; not drawn");
            return;
        }
        bool isGuessed = false;
        _pictures[name] = DrawFace(name, &isGuessed);
        _order.push_back(name);
        if (isGuessed)
            _report.Warnings.push_back("face \"" + name + "\" has no recipe; drew a guess");
    }
    // A refused or empty name reads as an empty picture (the icon skips that face).
    const Bitmap& Picture(const std::string& name) {
        // A std::map never moves its elements when it grows, so a returned reference stays valid
        // while later calls add faces; BlockIcon holds up to three at once.
        Add(name);
        const auto found = _pictures.find(name);
        return found != _pictures.end() ? found->second : _empty;
    }
    const std::vector<std::string>& Order() const { return _order; }

private:
    GeneratorReport& _report;
    std::map<std::string, Bitmap> _pictures;
    std::vector<std::string> _order;
    std::set<std::string> _refused;
    Bitmap _empty;
};

Bitmap BlockIcon(FaceSet& faces, const BlockLook& look) {
    switch (look.Shape) {
    case IconShape::Flat:
        return FlatIcon(faces.Picture(look.Top));
    case IconShape::Tall:
        return TallIcon(faces.Picture(look.Top), faces.Picture(look.Bottom));
    case IconShape::Cube:
    case IconShape::Slab:
    case IconShape::Carpet:
        break;
    }
    const float height =
        look.Shape == IconShape::Slab ? 0.5f : (look.Shape == IconShape::Carpet ? 0.15f : 1.0f);
    // A chest gives chest_front here, while grass has no front and shows grass_side on both
    // visible sides.
    const std::string& front = look.Front.empty() ? look.Side : look.Front;
    return CubeIcon(faces.Picture(look.Top), faces.Picture(front), faces.Picture(look.Side),
                    height);
}

BlockLook LookOfRecord(const VoxelLook& voxel) {
    BlockLook look;
    look.Name = voxel.Name;
    // Side is settled first because Top and Bottom fall back to it. With only Bottom set to "b",
    // Side becomes "b" and then Top does too.
    look.Side = !voxel.Side.empty() ? voxel.Side : (!voxel.Top.empty() ? voxel.Top : voxel.Bottom);
    look.Top = !voxel.Top.empty() ? voxel.Top : look.Side;
    look.Bottom = !voxel.Bottom.empty() ? voxel.Bottom : look.Side;
    look.Shape = voxel.IsCross ? IconShape::Flat : IconShape::Cube;
    // Side ends up empty only when all three names are empty, so this one test is enough.
    if (look.Side.empty()) {
        // A record without texture names still gets a face of its own name.
        look.Top = look.Side = look.Bottom = voxel.Name;
    }
    return look;
}

} // namespace

GeneratorReport GenerateAssets(const std::filesystem::path& outputDir,
                               const std::filesystem::path& dataDir) {
    GeneratorReport report;
    const DataRecords records = ReadDataRecords(dataDir);
    for (const std::string& problem : records.Problems)
        report.Warnings.push_back("skipped " + problem);

    FaceSet faces(report);
    // Standard faces go in first, so they head the manifest order and faces from records follow
    // them.
    for (const std::string& name : StandardFaceNames())
        faces.Add(name);

    std::vector<Sprite> sprites;
    std::set<std::string> spriteNames;
    // The first sprite to claim a path keeps it and later ones are dropped, so the order of the
    // loops below sets the priority: block kinds, drawn items, item records, then interface
    // sprites.
    auto addSprite = [&](std::string name, Bitmap pixels) {
        if (spriteNames.insert(name).second)
            sprites.push_back({std::move(name), std::move(pixels)});
    };

    // A kind the game ships keeps its drawn look (a chest shows its latch), whatever faces its
    // record names; any other kind is drawn from its record.
    std::map<std::string, BlockLook> kindLooks;
    for (const BlockLook& block : StandardBlocks())
        kindLooks[block.Name] = block;
    for (const VoxelLook& voxel : records.Voxels) {
        // The record's own faces get tiles even when a standard look decides the icon.
        for (const std::string* face : {&voxel.Top, &voxel.Side, &voxel.Bottom})
            faces.Add(*face);
        if (!kindLooks.count(voxel.Name))
            kindLooks[voxel.Name] = LookOfRecord(voxel);
    }
    for (const auto& [name, look] : kindLooks)
        addSprite(std::string(ICON_FOLDER) + name, BlockIcon(faces, look));
    for (const std::string& item : StandardDrawnItems())
        addSprite(std::string(ICON_FOLDER) + item, DrawItemIcon(item));
    for (const ItemLook& item : records.Items) {
        const std::string path =
            item.Icon.empty() ? std::string(ICON_FOLDER) + item.Name : item.Icon;
        if (!IsSafeResourcePath(path)) {
            report.Warnings.push_back("item " + item.Name + ": icon path \"" + path +
                                      "\" is not a safe resource path (" +
                                      ResourcePathProblem(path, false) + "); no icon written");
            continue;
        }
        if (spriteNames.count(path))
            continue;
        if (const auto kind = kindLooks.find(item.VoxelKind); kind != kindLooks.end()) {
            addSprite(path, BlockIcon(faces, kind->second));
            continue;
        }
        bool isGuessed = false;
        Bitmap icon = DrawItemIcon(item.Name + " " + item.Title, &isGuessed);
        if (isGuessed)
            report.Warnings.push_back("item " + item.Name + " has no drawn shape; drew a token");
        addSprite(path, std::move(icon));
    }
    // Taken before the interface sprites join the list, so the subtraction below yields just
    // those.
    report.IconCount = static_cast<int>(sprites.size());
    for (Sprite& sprite : MakeUiSprites()) {
        // Pushed whole instead of through addSprite, which passes on just name and pixels and
        // would lose the borders.
        if (spriteNames.insert(sprite.Name).second)
            sprites.push_back(std::move(sprite));
    }
    report.SpriteCount = static_cast<int>(sprites.size()) - report.IconCount;

    AssetManifest manifest;
    manifest.Faces = faces.Order();
    // Face i starts at row i * TileSize, so with 16-pixel tiles face 3 starts at row 48; the stack
    // and manifest.Faces must keep the same order.
    Bitmap stacked(manifest.TileSize, manifest.TileSize * static_cast<int>(manifest.Faces.size()));
    for (std::size_t i = 0; i < manifest.Faces.size(); ++i) {
        const Bitmap& face = faces.Picture(manifest.Faces[i]);
        Write(face, outputDir, "Textures/Voxels/" + manifest.Faces[i]);
        stacked.Blit(face, 0, static_cast<int>(i) * manifest.TileSize);
        if (HasTransparency(face) && manifest.Faces[i] != "water")
            manifest.CutoutFaces.push_back(manifest.Faces[i]);
    }
    Write(stacked, outputDir, "Textures/VoxelFaces");
    report.FaceCount = static_cast<int>(manifest.Faces.size());

    for (const Sprite& sprite : sprites)
        Write(sprite.Pixels, outputDir, sprite.Name);
    const Atlas atlas = PackAtlas(sprites, ATLAS_WIDTH);
    Write(atlas.Pixels, outputDir, "Textures/Atlas");
    manifest.AtlasWidth = atlas.Pixels.Width();
    manifest.AtlasHeight = atlas.Pixels.Height();
    manifest.Sprites = atlas.Records;

    manifest.SkinLayout = SkinLayout();
    manifest.SkinWidth = manifest.SkinHeight = SKIN_SIZE;
    for (const Skin& skin : MakeSkins()) {
        const std::string path = "Textures/Skins/" + skin.Name;
        Write(skin.Pixels, outputDir, path);
        manifest.Skins.push_back(path + ".png");
    }
    report.SkinCount = static_cast<int>(manifest.Skins.size());

    // Checked before the file is opened for truncation, so a bad manifest leaves an existing one
    // untouched, though the pictures are already written.
    if (const std::string problem = manifest.Problem(); !problem.empty())
        throw std::runtime_error("generated manifest is inconsistent: " + problem);
    const std::filesystem::path manifestFile = outputDir / std::string(AssetManifest::PATH);
    {
        std::ofstream out(manifestFile, std::ios::trunc);
        out << json::Write(manifest) << '\n';
        // A failed open also leaves the stream failed, so this one test covers it.
        if (!out)
            throw std::runtime_error(manifestFile.string() + ": cannot write");
    }
    return report;
}

} // namespace hm::texgen
