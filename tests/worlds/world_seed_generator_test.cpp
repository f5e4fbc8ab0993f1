// Seeds of new worlds by generator, and the seed lists read from data.
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/res/data_error.h"
#include "platform/res/resources.h"
#include "support/temp_folder.h"
#include "worlds/world_seed_generator.h"

namespace hm {
namespace {

// Checks where a new world's seed comes from: a constant for islands, one list each for Standart
// and Mountains, and a random number from 0 to 99998 for Flat and Winter. The generator receives
// its lists through the constructor, while LoadSeedLists reads them from WorldSeeds.json and
// throws a DataError instead of returning lists it couldn't read in full.
TEST(WorldSeedGeneratorTest, EachGeneratorDrawsFromItsOwnSource) {
    WorldSeedGenerator generator({{11, 22, 33}, {-5, 7}});
    std::uint64_t clock = 1;
    // A counter replaces the clock, so every draw gets a new time seed and the run is repeatable.
    generator.TimeSeed = [&] { return clock++; };
    bool differs = false;
    std::int32_t lastRandom = -1;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(generator.GetSeed(WorldGeneratorType::Island), WorldSeedGenerator::IslandSeed);
        const std::int32_t standart = generator.GetSeed(WorldGeneratorType::Standart);
        EXPECT_TRUE(standart == 11 || standart == 22 || standart == 33) << standart;
        const std::int32_t mountains = generator.GetSeed(WorldGeneratorType::Mountains);
        EXPECT_TRUE(mountains == -5 || mountains == 7) << mountains;
        for (WorldGeneratorType type : {WorldGeneratorType::Flat, WorldGeneratorType::Winter}) {
            const std::int32_t random = generator.GetSeed(type);
            EXPECT_GE(random, 0);
            EXPECT_LT(random, 99999);
            // The starting value of -1 keeps the first draw from counting as a change. One change
            // in 400 draws is enough, since neighbouring draws may be equal.
            differs = differs || (lastRandom >= 0 && random != lastRandom);
            lastRandom = random;
        }
    }
    EXPECT_TRUE(differs) << "every call draws from a fresh source";
    // Empty lists fall back to a random seed rather than failing.
    const WorldSeedGenerator empty;
    EXPECT_LT(empty.GetSeed(WorldGeneratorType::Standart), 99999);
}

TEST(WorldSeedGeneratorTest, TheGamesListsLoadAndABadFileStopsTheStartNamingIt) {
    const WorldSeedLists lists = WorldSeedGenerator::LoadSeedLists(Resources::Default());
    EXPECT_FALSE(lists.DefaultMapSeeds.empty());
    EXPECT_FALSE(lists.MountainMapSeeds.empty());

    // Each file fails at a different stage: the top level, the type of a list, a fraction inside
    // the second list, and 4294967296, which is 2^32 and too large for 32 bits.
    const struct {
        const char* Text;
        const char* Reason;
    } bad[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"DefaultMapSeeds\": 5}", "is not a list of seeds"},
        {"{\"DefaultMapSeeds\": [1], \"MountainMapSeeds\": [1, 2.5]}", "not a 32-bit whole number"},
        {"{\"DefaultMapSeeds\": [4294967296]}", "not a 32-bit whole number"},
    };
    for (const auto& c : bad) {
        test::TempFolder folder;
        std::ofstream(folder.Path() / "WorldSeeds.json") << c.Text;
        try {
            // Reaching the line after this call means the file was accepted. An exception of
            // another type isn't caught here and fails the test as well.
            WorldSeedGenerator::LoadSeedLists(Resources({folder.Path()}));
            ADD_FAILURE() << c.Text << " was accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("WorldSeeds.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
        }
    }
    // A missing file is an error too, not a pair of empty lists.
    test::TempFolder empty;
    EXPECT_THROW(WorldSeedGenerator::LoadSeedLists(Resources({empty.Path()})), DataError);
}

} // namespace
} // namespace hm
