// The game's voxel and item data, and what a damaged data file does to start-up.
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/res/data_error.h"
#include "platform/res/temp_tree.h"
#include "platform/voxel/voxel_test_support.h"

namespace hm {
namespace {

using ::testing::HasSubstr;

// Checks rules that hold for the whole catalogue, so new data is covered without touching the
// test. The links are compared by address: a kind, its index, its name and its item must all lead
// to the same object.
TEST(GameVoxelDataTest, EveryKindIsUsableAndLinked) {
    const auto catalogue = test::GameCatalogue();
    ASSERT_GE(catalogue->KindCount(), 61u); // the empty kind plus at least 60
    EXPECT_EQ(catalogue->Kind(EMPTY_VOXEL_KIND).name, "Empty");
    std::set<std::string> names;
    // Index 0 is left out because the empty kind has been checked by itself and need not meet the
    // rules below.
    for (std::size_t k = 1; k < catalogue->KindCount(); ++k) {
        const VoxelKind& kind = catalogue->Kind(static_cast<std::uint16_t>(k));
        SCOPED_TRACE(kind.name);
        // insert reports false for a name already seen. Two kinds of one name could not both be
        // found by FindKind.
        EXPECT_TRUE(names.insert(kind.name).second);
        // The index is what gets written into the world, as when a test passes Kind(...).Index to
        // SetVoxelKind, so it must equal the kind's place in the catalogue.
        EXPECT_EQ(kind.Index, k);
        EXPECT_EQ(catalogue->FindKind(kind.name), &kind);
        if (kind.Group != ToolGroup::None) {
            EXPECT_FALSE(kind.SpecialDamage.empty()) << "a tool group needs special damage";
        }
        if (kind.IsCustomModel()) {
            EXPECT_FALSE(kind.ModelTemplate.empty());
        }
        // A kind may have no item. If it has one, the item must point back to this very kind.
        if (kind.Item != nullptr) {
            EXPECT_EQ(kind.Item->voxelType, &kind);
        }
    }
}

TEST(GameVoxelDataTest, TheGameFindsWhatItAsksFor) {
    const auto catalogue = test::GameCatalogue();
    struct Expect {
        const char* kind;
        // The name of the dropped item, which need not be the kind's own: Grass drops Dirt, while
        // OakLog drops itself.
        const char* drop;
        ToolGroup group;
        VoxelReceivedType received;
    };
    const Expect cases[] = {
        {"Grass", "Dirt", ToolGroup::Shovel, VoxelReceivedType::Voxels},
        {"Stone", "Cobblestone", ToolGroup::PickAxe, VoxelReceivedType::Voxels},
        {"DiamondOre", "Diamond", ToolGroup::PickAxe, VoxelReceivedType::Voxels},
        {"OakLog", "OakLog", ToolGroup::Axe, VoxelReceivedType::Voxels},
        {"CarpetRed", "CarpetRed", ToolGroup::None, VoxelReceivedType::Carpets},
        {"WoodenTable", "WoodenTable", ToolGroup::Axe, VoxelReceivedType::Tables},
        {"SofaBlue", "SofaBlue", ToolGroup::Axe, VoxelReceivedType::Sofas},
        {"FlowerRed", "FlowerRed", ToolGroup::None, VoxelReceivedType::Flowers},
        {"Torch", "Torch", ToolGroup::None, VoxelReceivedType::None},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.kind);
        const VoxelKind* kind = catalogue->FindKind(e.kind);
        // These two are asserts because the pointers are dereferenced next. A failure ends the
        // whole test, so later rows are not checked, and the trace tells which kind was at fault.
        ASSERT_NE(kind, nullptr);
        ASSERT_NE(kind->Drop, nullptr);
        EXPECT_EQ(kind->Drop->name, e.drop);
        EXPECT_EQ(kind->Group, e.group);
        EXPECT_EQ(kind->ReceivedType, e.received);
    }
    EXPECT_EQ(catalogue->FindKind("PictureLandscape")->BuildType, VoxelType::PictureOnWall);
    const ItemDefinition* torch = catalogue->GetItemByName("Torch").item;
    ASSERT_NE(torch, nullptr);
    EXPECT_EQ(torch->category, ItemCategory::Torch);
    EXPECT_EQ(catalogue->FindKind("Torch")->LightEmission, 14);
    const ItemDefinition* log = catalogue->GetItemByTitle("OakLog").item;
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->IsItemAsFuel);
    EXPECT_EQ(log->AddAfterCookItem, catalogue->FindItem("Coal"));
    // The expected 4 differs from the 0 passed in, so a result of 0 cannot pass.
    EXPECT_EQ(catalogue->GetItemByName("Diamond").item->GetPropertyValue<int>("RARITY", 0), 4);
}

struct BrokenCase {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    // Path under the data folder. It must differ from the two Rock files, or it would overwrite
    // them.
    const char* file;
    const char* text;
    // Text that must occur somewhere in the error's reason; the full wording is not compared.
    const char* reason;
};

class BrokenDataTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDataTest, StopsWithThePathAndTheReason) {
    const BrokenCase& c = GetParam();
    test::TempTree tree;
    // Rock is a complete pair: the kind drops the item and the item names the kind. The case's own
    // file is therefore the only one that can stop the load.
    tree.Write("data/Voxels/Rock.json", R"({"Group":"PickAxe","SpecialDamage":[1],"Drop":"Rock"})");
    tree.Write("data/Items/Rock.json", R"({"title":"Rock","voxelType":"Rock"})");
    const auto path = tree.Write(std::string("data/") + c.file, c.text);
    try {
        VoxelCatalogue::Load(Resources({tree.Root() / "data"}));
        FAIL() << "a broken file must stop the load";
    } catch (const DataError& error) {
        // The path must be that of the file with the mistake, even when the mistake is a link. For
        // the kind that drops "Nothing", the error names the voxel file holding the reference.
        EXPECT_EQ(error.Path(), path.string());
        EXPECT_THAT(error.Reason(), HasSubstr(c.reason));
        EXPECT_THAT(std::string(error.what()), HasSubstr(path.string()));
    }
}

// The cases cover both stages at which data can fail: a file's own contents, such as an opacity of
// 16, the first value past the range, and names that no other file defines.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenDataTest,
    ::testing::Values(
        BrokenCase{"NotJson", "Voxels/Bad.json", "{ \"Group\": ", ""},
        BrokenCase{"WrongType", "Voxels/Bad.json", R"({"Opacity":"dark"})", "Opacity"},
        BrokenCase{"UnknownGroup", "Voxels/Bad.json", R"({"Group":"Hammer"})",
                   "unknown value \"Hammer\""},
        BrokenCase{"OpacityRange", "Voxels/Bad.json", R"({"Opacity":16})", "outside 0..15"},
        BrokenCase{"MissingDrop", "Voxels/Bad.json", R"({"Drop":"Nothing"})",
                   "no item named \"Nothing\""},
        BrokenCase{"MissingKind", "Items/Bad.json", R"({"title":"Bad","voxelType":"Marble"})",
                   "no voxel kind named \"Marble\""},
        BrokenCase{"BadTint", "Items/Bad.json", R"({"title":"Bad","tintColor":[1,1]})",
                   "tintColor"},
        BrokenCase{"UnknownCategory", "Items/Bad.json", R"({"title":"Bad","category":"Food"})",
                   "category"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A plain TEST, which does not use the fixture class of the same name. The parameterised cases run
// under the suite name Files/BrokenDataTest.
TEST(BrokenDataTest, AWorldDefinitionWithAnUnknownKindNamesItself) {
    const auto catalogue = test::GameCatalogue();
    WorldDefinition definition = test::GameDefinition(WorldGeneratorType::Standart);
    // Needs at least one biome. The reason checked below names the field by this same index.
    definition.Biomes[0].Surface = "Marble";
    try {
        TerrainGenerator generator(definition, *catalogue);
        FAIL() << "an unknown kind must stop the world";
    } catch (const DataError& error) {
        EXPECT_THAT(error.Path(), HasSubstr("Standart"));
        EXPECT_THAT(error.Reason(), HasSubstr("Biomes[0].Surface: no voxel kind named \"Marble\""));
    }
}

// The tree holds nothing but the definition, so reading the definitions must not depend on voxel
// or item files.
TEST(BrokenDataTest, AWorldDefinitionWithAnUnknownTypeNamesItsFile) {
    test::TempTree tree;
    const auto path = tree.Write("data/WorldDefinitions/Odd.json", R"({"Type":"Swamp"})");
    try {
        WorldDefinition::LoadAll(Resources({tree.Root() / "data"}));
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(error.Path(), path.string());
        EXPECT_THAT(error.Reason(), HasSubstr("Swamp"));
    }
}

} // namespace
} // namespace hm
