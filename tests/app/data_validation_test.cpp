// Data files that read but say something the game cannot use stop the start, naming the file,
// the field and the reason, as a file that does not parse does.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_runtime.h"
#include "platform/res/data_error.h"
#include "support/game_harness.h"

namespace hm {
namespace {

// Boots the game on a data root holding one unusable file and checks the error that stops it. A
// row of the table gives the file's path and text; the loop writes it under a temporary root
// listed ahead of the real data, constructs a GameRuntime and catches the DataError. The error
// must carry the full path of the written file and a reason that contains the row's expected text.
// The row's name only labels its failures.
struct DataCase {
    const char* name;
    const char* file; // written in a root laid over the game's data
    std::string text;
    const char* reason; // part of the message after "file: "
};

// The object is left open: it ends with the comma after Layers, so a row appends its remaining
// fields and the closing brace. With "Seed":1} appended it is well-formed JSON that merely lacks
// Terrain.
const std::string FLAT_START =
    R"({"Type":"Flat","Water":"Water","Layers":[{"Kind":"Stone","Thickness":3}],)";

TEST(DataValidation, UnusableValuesStopTheStartNamingFileFieldAndReason) {
    const DataCase cases[] = {
        {"a stack of nothing", "Items/ZeroStack.json", R"({"title":"ZeroStack","MaxQuantity":0})",
         "MaxQuantity: 0.000000 is not at least 1"},
        {"a negative stack", "Items/NegativeStack.json",
         R"({"title":"NegativeStack","MaxQuantity":-1})",
         "MaxQuantity: -1.000000 is not at least 1"},
        {"an item without a title", "Items/Untitled.json", R"({"MaxQuantity":8})",
         "title: missing or empty"},
        {"two items of one title", "Items/ZzSecondStick.json", R"({"title":"Stick"})",
         "title: \"Stick\" is also the title of"},
        {"an empty seed list", "WorldSeeds.json",
         R"({"DefaultMapSeeds":[],"MountainMapSeeds":[7]})", "DefaultMapSeeds: the list is empty"},
        {"a missing seed list", "WorldSeeds.json", R"({"DefaultMapSeeds":[5]})",
         "MountainMapSeeds: missing"},
        {"a flat world without terrain", "WorldDefinitions/Flat.json", FLAT_START + R"("Seed":1})",
         "Terrain: missing"},
        {"a flat world far above the sky", "WorldDefinitions/Flat.json",
         FLAT_START + R"("Terrain":{"Shape":"Flat","BaseHeight":100000}})",
         "Terrain.BaseHeight: 100000 is outside 1..255"},
        {"a tree shorter than its least height", "WorldDefinitions/Flat.json",
         FLAT_START + R"("Terrain":{"Shape":"Flat","BaseHeight":20},)" +
             R"("Biomes":[{"Trees":[{"Trunk":"OakLog","Leaves":"OakLeaves",)" +
             R"("MinHeight":6,"MaxHeight":3}]}]})",
         "Biomes[0].Trees[0].MaxHeight: 3 is below MinHeight 6"},
        {"a loot table cut short", "LootTables/Cut.json", R"({"Loot":[{"Item":"RawChicken")",
         "malformed JSON"},
        {"a loot table naming no item", "LootTables/Ghost.json",
         R"({"Loot":[{"Item":"Ectoplasm","CountToSpawn":1}]})",
         "Loot[0].Item: no item named \"Ectoplasm\""},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per row keeps one row's bad file out of the next row's start.
        test::GameHarness folder;
        const auto root = folder.DataDir() / "data";
        const auto path = root / c.file;
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the runtime reads it.
        std::ofstream(path) << c.text;

        RuntimeOptions options;
        options.dataDir = (folder.DataDir() / "user").string();
        options.memoryStore = true;
        options.resourceRoots = {root, HM_DATA_DIR};
        try {
            GameRuntime runtime(options);
            // A non-fatal failure, so the rows after this one still run.
            ADD_FAILURE() << "the game started";
        } catch (const DataError& e) {
            EXPECT_EQ(e.Path(), path.string()) << e.what();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace hm
