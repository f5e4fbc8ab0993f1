// The texture generator: every promised file at its size, the same bytes on every run, and bad
// records that cost a warning, never the build or a file outside the output.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <unistd.h>

#include "asset_generator.h"
#include "item_icons.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/png_file.h"
#include "render_test_paths.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Runs the texture generator on the data folder and compares the files it writes with the manifest
// it writes beside them. The TexgenTest cases share one generated folder, report and manifest,
// made once before the first of them and treated as read-only. The remaining tests stand apart:
// one feeds the generator a small folder of bad records, the other draws cube icons straight from
// plain bitmaps. The helper here reads a file as raw bytes and gives an empty vector if it cannot
// be opened.
std::vector<char> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed read is recorded but does not stop the test: the caller gets an empty bitmap, and its
// size checks then fail with the name of the picture.
Bitmap ReadOrFail(const fs::path& path) {
    std::string error;
    std::optional<Bitmap> bitmap = ReadPng(path, error);
    EXPECT_TRUE(bitmap) << error;
    return bitmap.value_or(Bitmap());
}

class TexgenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Each test case runs in its own process under CTest, often at the same time as the
        // others, so every process takes its own folder.
        output =
            fs::temp_directory_path() / ("hm_texgen_test-" + std::to_string(::getpid())) / "out";
        // A process number can come round again, so a folder left by an earlier run is removed
        // first.
        fs::remove_all(output.parent_path());
        report = texgen::GenerateAssets(output, test::DataDir());
        // The file is read twice, once for the pointer and once for the size. Both vectors live
        // until the end of the full statement, so the pointer is still valid while the string
        // copies from it.
        manifest = AssetManifest::Parse(std::string(FileBytes(output / AssetManifest::PATH).data(),
                                                    FileBytes(output / AssetManifest::PATH).size()),
                                        "Manifest.json");
    }
    // Removing the parent also takes away the "again" folder that the repeat run writes next to
    // the output.
    static void TearDownTestSuite() { fs::remove_all(output.parent_path()); }

    static fs::path output;
    static texgen::GeneratorReport report;
    static AssetManifest manifest;
};

fs::path TexgenTest::output;
texgen::GeneratorReport TexgenTest::report;
AssetManifest TexgenTest::manifest;

TEST_F(TexgenTest, EveryListedPictureExistsAtItsSize) {
    // The checks below trust the sizes and names in the manifest, so one that did not parse ends
    // the test here.
    ASSERT_EQ(manifest.Problem(), "");
    EXPECT_EQ(report.FaceCount, static_cast<int>(manifest.Faces.size()));
    for (const std::string& face : manifest.Faces) {
        const Bitmap tile = ReadOrFail(output / ("Textures/Voxels/" + face + ".png"));
        EXPECT_EQ(tile.Width(), manifest.TileSize) << face;
        EXPECT_EQ(tile.Height(), manifest.TileSize) << face;
    }
    const Bitmap stacked = ReadOrFail(output / manifest.FacesImage);
    // The faces are stacked in one column. With tiles of 16, for example, ten faces would make a
    // picture 160 high.
    EXPECT_EQ(stacked.Height(), manifest.TileSize * static_cast<int>(manifest.Faces.size()));
    const Bitmap atlas = ReadOrFail(output / manifest.AtlasImage);
    EXPECT_EQ(atlas.Width(), manifest.AtlasWidth);
    EXPECT_EQ(atlas.Height(), manifest.AtlasHeight);
    for (const SpriteRecord& sprite : manifest.Sprites) {
        const Bitmap own = ReadOrFail(output / (sprite.Name + ".png"));
        // The sizes must agree before the pixels are compared, as the crop below uses the
        // manifest's width and height.
        ASSERT_EQ(own.Width(), sprite.Width) << sprite.Name;
        ASSERT_EQ(own.Height(), sprite.Height) << sprite.Name;
        // The atlas holds the same pixels where the manifest says.
        EXPECT_EQ(atlas.Crop(sprite.X, sprite.Y, sprite.Width, sprite.Height), own) << sprite.Name;
    }
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(manifest.Skins.empty());
    for (const std::string& skin : manifest.Skins) {
        const Bitmap picture = ReadOrFail(output / skin);
        EXPECT_EQ(picture.Width(), manifest.SkinWidth) << skin;
        EXPECT_EQ(picture.Height(), manifest.SkinHeight) << skin;
    }
    for (const char* required :
         {"Textures/UI/White", "Textures/UI/Button", "Textures/UI/Slot", "Textures/UI/SlotSelected",
          "Textures/UI/JoystickBase", "Textures/UI/JoystickStick", "Textures/UI/Crosshair",
          "Textures/UI/GeneratorStandart", "Textures/UI/GeneratorMountains",
          "Textures/UI/ModeSurvival", "Textures/UI/ModeCreative", "Textures/Icons/IronPickaxe",
          "Textures/Icons/CookedFish", "Textures/Icons/DiamondBoots", "Textures/Icons/Coal"})
        EXPECT_NE(manifest.FindSprite(required), nullptr) << required;
}

TEST_F(TexgenTest, EveryRecordFindsItsFacesAndItsIcon) {
    // The data folder's records: each texture a voxel kind names is a face, each item's icon a
    // sprite.
    for (const auto& entry : fs::directory_iterator(test::DataDir() / "Items")) {
        // An icon is named after the record's file without its extension: Items/Foo.json needs the
        // sprite Textures/Icons/Foo.
        const std::string name = entry.path().stem().string();
        EXPECT_NE(manifest.FindSprite("Textures/Icons/" + name), nullptr) << name;
    }
    for (const char* face :
         {"grass_top", "grass_side", "dirt", "coalore", "birch_log", "water", "crack_0", "crack_7"})
        EXPECT_TRUE(manifest.FaceLayer(face)) << face;
    for (const std::string cutout : {"oak_leaves", "glass", "tall_grass", "torch"})
        EXPECT_NE(std::find(manifest.CutoutFaces.begin(), manifest.CutoutFaces.end(), cutout),
                  manifest.CutoutFaces.end())
            << cutout;
    // An opaque face must stay off the list, or a generator that listed every face would pass.
    EXPECT_EQ(std::find(manifest.CutoutFaces.begin(), manifest.CutoutFaces.end(), "stone"),
              manifest.CutoutFaces.end());
}

TEST_F(TexgenTest, TheSameInputsGiveTheSameBytes) {
    const fs::path again = output.parent_path() / "again";
    // The second run has the same data but a different folder, so an output path or a time written
    // into a file would show as a difference.
    texgen::GenerateAssets(again, test::DataDir());
    for (const char* file : {"Textures/Manifest.json", "Textures/Atlas.png",
                             "Textures/VoxelFaces.png", "Textures/Skins/Explorer.png"})
        EXPECT_EQ(FileBytes(output / file), FileBytes(again / file)) << file;
}

TEST(TexgenRecordsTest, BadRecordsCostAWarningAndNothingElse) {
    const fs::path root =
        fs::temp_directory_path() / ("hm_texgen_bad-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "Voxels");
    fs::create_directories(root / "data" / "Items");
    // The unnamed stream is destroyed at the end of the statement, which closes and flushes the
    // file before the generator reads it.
    std::ofstream(root / "data" / "Voxels" / "Broken.json") << "{ not json";
    // One record holds three kinds of fault: a name with spaces and punctuation, a number where a
    // name belongs, and a name that climbs out of its folder.
    std::ofstream(root / "data" / "Voxels" / "Copper.json")
        << R"({"RenderType": "Opaque", "Textures": {"Top": "Shiny Copper-Ore!!", "Side": 5,
                  "Bottom": "../../../escaped_face"}})";
    std::ofstream(root / "data" / "Items" / "Evil.json") << R"({"icon": "../../escaped"})";
    // This record is valid JSON but names no icon, which must give a warning and still a sprite.
    std::ofstream(root / "data" / "Items" / "Gizmo.json") << R"({"title": "Gizmo"})";

    const texgen::GeneratorReport report = texgen::GenerateAssets(root / "out", root / "data");
    // Looks for the fragment in each warning, so the tests depend on the name being mentioned and
    // not on the wording.
    auto warned = [&](const std::string& fragment) {
        for (const std::string& w : report.Warnings) {
            if (w.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(warned("Broken.json"));
    EXPECT_TRUE(warned("Shiny Copper-Ore!!"));
    EXPECT_TRUE(warned("../../escaped"));
    EXPECT_TRUE(warned("Gizmo"));
    EXPECT_TRUE(warned("../../../escaped_face"));
    EXPECT_FALSE(fs::exists(root / "escaped.png"));
    // From the output folder this climbs past root, so it names a file beside root in the
    // temporary folder.
    EXPECT_FALSE(fs::exists(root / "out" / ".." / ".." / "escaped.png"));
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "escaped_face.png"));

    // The odd name is still a face, drawn as an ore from the words in it.
    std::ifstream in(root / "out" / AssetManifest::PATH);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const AssetManifest manifest = AssetManifest::Parse(text, "Manifest.json");
    EXPECT_TRUE(manifest.FaceLayer("Shiny Copper-Ore!!"));
    // No item record is called Copper; this icon comes from the voxel record of that name.
    EXPECT_NE(manifest.FindSprite("Textures/Icons/Copper"), nullptr);
    EXPECT_NE(manifest.FindSprite("Textures/Icons/Gizmo"), nullptr);
    fs::remove_all(root);
}

TEST(TexgenIconTest, CubeIconsShowTopAndBothSidesShaded) {
    // Each input has a single colour channel, so a pixel of the icon shows which face it came from
    // and its value shows the shading.
    const Bitmap red(16, 16, {200, 0, 0, 255});
    const Bitmap green(16, 16, {0, 200, 0, 255});
    const Bitmap blue(16, 16, {0, 0, 200, 255});
    const Bitmap icon = texgen::CubeIcon(red, green, blue);
    ASSERT_EQ(icon.Width(), texgen::ICON_SIZE);
    EXPECT_EQ(icon.At(16, 6), (Rgba8{200, 0, 0, 255})); // the top is lit fully
    EXPECT_GT(icon.At(8, 20).g, 150);                   // the front side a little darker
    EXPECT_LT(icon.At(8, 20).g, 200);
    EXPECT_GT(icon.At(24, 20).b, 100); // the other side darker still
    // Both sides start from 200, so comparing green with blue compares the shading of the two
    // faces directly.
    EXPECT_LT(icon.At(24, 20).b, icon.At(8, 20).g);
    EXPECT_EQ(icon.At(0, 0).a, 0); // corners stay clear
    EXPECT_EQ(icon.At(31, 31).a, 0);

    // At a height of 0.15 the top face sinks: (16, 6), red on the full cube, becomes clear, while
    // (16, 24) is still covered.
    const Bitmap carpet = texgen::CubeIcon(red, green, blue, 0.15f);
    EXPECT_EQ(carpet.At(16, 6).a, 0); // a low block leaves the upper part empty
    EXPECT_GT(carpet.At(16, 24).a, 0);
}

} // namespace
} // namespace hm
