// The asset manifest: lookups, and the checks that name a damaged manifest before drawing.
#include <gtest/gtest.h>

#include "platform/json/json.h"
#include "platform/render/asset_manifest.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"

namespace hm {
namespace {

// Builds a small manifest that passes every check, which the tests query as it is or copy and
// damage in one place. Lookups, Problem, and the round trip through Write and Parse all start from
// it, so a new validation rule must still accept these values. The second sprite ends exactly at
// the atlas edge, 32 + 32 = 64, which has to count as inside.
AssetManifest Valid() {
    AssetManifest m;
    m.Faces = {"stone", "glass"};
    m.CutoutFaces = {"glass"};
    m.AtlasWidth = 64;
    m.AtlasHeight = 32;
    m.Sprites = {{"Textures/UI/Button", 0, 0, 24, 24, 6, 6, 6, 6},
                 {"Textures/Icons/Stone", 32, 0, 32, 32, 0, 0, 0, 0}};
    m.SkinLayout = {{"Head", "Front", 0, 0, 8, 8}};
    return m;
}

TEST(AssetManifestTest, FindsFacesAndSpritesByName) {
    const AssetManifest m = Valid();
    // The layer is the position in Faces, and names are matched with their case.
    EXPECT_EQ(m.FaceLayer("glass"), 1);
    EXPECT_FALSE(m.FaceLayer("Glass"));
    // Names in the manifest have no extension, so the lookup has to ignore ".png".
    ASSERT_NE(m.FindSprite("Textures/Icons/Stone.png"), nullptr);
    EXPECT_EQ(m.FindSprite("Textures/Icons/Stone")->X, 32);
    EXPECT_EQ(m.FindSprite("Textures/Icons/Sand"), nullptr);
}

TEST(AssetManifestTest, ProblemsNameWhatIsWrong) {
    // An empty string means no problem. Checking the undamaged manifest first ties each later
    // message to its own damage.
    EXPECT_EQ(Valid().Problem(), "");
    // Expected is only a fragment of the message. The numbers step just over a limit: X 40 + width
    // 32 = 72 exceeds 64, and borders of 20 + 6 = 26 exceed the sprite's width of 24. With an
    // atlas width of 0 the sprites no longer fit either, yet the message has to mention the atlas
    // size.
    const struct {
        const char* Expected;
        void (*Damage)(AssetManifest&);
    } cases[] = {
        {"version", [](AssetManifest& m) { m.Version = 7; }},
        {"\"stone\" is listed twice", [](AssetManifest& m) { m.Faces.push_back("stone"); }},
        {"cutout face \"dirt\"", [](AssetManifest& m) { m.CutoutFaces.push_back("dirt"); }},
        {"outside the atlas", [](AssetManifest& m) { m.Sprites[1].X = 40; }},
        {"outside the atlas", [](AssetManifest& m) { m.Sprites[0].Width = -1; }},
        {"borders larger", [](AssetManifest& m) { m.Sprites[0].BorderLeft = 20; }},
        {"sprite \"Textures/UI/Button\" is listed twice",
         [](AssetManifest& m) { m.Sprites.push_back(m.Sprites[0]); }},
        {"atlas size", [](AssetManifest& m) { m.AtlasWidth = 0; }},
        {"skin face Head.Front", [](AssetManifest& m) { m.SkinLayout[0].X = 60; }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the damages from adding up.
        AssetManifest m = Valid();
        c.Damage(m);
        EXPECT_NE(m.Problem().find(c.Expected), std::string::npos)
            << "expected \"" << c.Expected << "\", got \"" << m.Problem() << "\"";
    }
}

TEST(AssetManifestTest, ParseRoundTripsAndRefusesDamagedText) {
    const std::string text = json::Write(Valid());
    const AssetManifest read = AssetManifest::Parse(text, "Manifest.json");
    EXPECT_EQ(read.Sprites.size(), 2u);
    EXPECT_EQ(read.Sprites[0].BorderTop, 6);

    // Covers broken syntax, a field of the wrong type, text cut short by one character, and
    // well-formed JSON with bad content.
    for (const std::string& bad : {std::string("{"), std::string("{\"Faces\": 3}"),
                                   text.substr(0, text.size() - 1), json::Write([] {
                                       AssetManifest m = Valid();
                                       // 30 + 24 = 54 is below the atlas height of 32, so Parse
                                       // has to validate the values as well as read them.
                                       m.Sprites[0].Y = 30;
                                       return m;
                                   }())}) {
        try {
            AssetManifest::Parse(bad, "somewhere/Manifest.json");
            ADD_FAILURE() << "accepted " << bad;
        } catch (const DataError& e) {
            EXPECT_EQ(e.Path(), "somewhere/Manifest.json");
            EXPECT_FALSE(e.Reason().empty());
        }
    }
}

TEST(AssetManifestTest, LoadWithoutTheGeneratedFolderSaysWhatIsMissing) {
    // Built outside the try block, so a missing root must be reported by Load and not by the
    // constructor.
    const Resources empty({std::filesystem::temp_directory_path() / "hm_no_such_root"});
    try {
        AssetManifest::Load(empty);
        ADD_FAILURE() << "loaded a manifest from nowhere";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("Manifest.json"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace hm
