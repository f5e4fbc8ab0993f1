// The creature kinds and the spawner's settings as the game ships them, and the messages a
// damaged file stops the start with.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/pool_config.h"
#include "creatures/creature_template.h"
#include "creatures/mobs_generator.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"
#include "platform/res/temp_tree.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"

namespace hm {
namespace {

// Checks the shipped creature data as a whole, then feeds the loaders small broken files. The
// first test gathers the creature names used by the spawner and by the spawn eggs, and asks of
// each a template, a loot table and a pool whose prefab path matches the name. The others write a
// single file into a temporary resource tree and expect a DataError, whose path and reason must
// point at the file and the member at fault.
TEST(CreatureDataTest, EverySpawnableKindAndEggHasItsPoolAndTemplate) {
    const Resources resources = Resources::Default();
    const auto catalogue = VoxelCatalogue::Load(resources);
    const auto kinds = CreatureTemplates::Load(resources, *catalogue);
    const MobsGeneratorSettings spawner = MobsGeneratorSettings::Load(resources);
    std::string error;
    const auto pools = LoadPoolConfig(resources.Resolve("pools/World.json")->string(), error);
    ASSERT_TRUE(pools) << error;
    // The first pool with the name decides; its path must be exactly "Prefabs/" and the name, so
    // for Cow "Prefabs/Cow".
    auto isPooled = [&](const std::string& name) {
        for (const PoolManagerEntry& entry : *pools) {
            if (entry.poolName == name)
                return entry.templatePath == "Prefabs/" + name;
        }
        return false;
    };
    // A name may come in from both the spawner and an egg; checking it twice does no harm.
    std::vector<std::string> names;
    for (const MobData& mob : spawner.AgressiveMobs)
        names.push_back(mob.MobIdInPool);
    for (const MobData& mob : spawner.HarmlessMobs)
        names.push_back(mob.MobIdInPool);
    for (const ItemStack& stack : catalogue->Items()) {
        if (stack.item->ActionCategory == ActionType::MobeSpawner)
            names.push_back(stack.item->MobIdInPool);
    }
    // An exact count, so adding or removing a kind in the data means changing this number too.
    ASSERT_EQ(kinds->Kinds.size(), 7u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const CreatureTemplate* kind = kinds->Find(name);
        ASSERT_NE(kind, nullptr);
        EXPECT_TRUE(isPooled(name));
        EXPECT_NE(kind->Loot, nullptr);
    }
    EXPECT_TRUE(isPooled("DeathFX"));
}

TEST(CreatureDataTest, ADamagedKindStopsTheStartNamingTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"Kind": 7})", "Kind: 7 is not a creature kind"},
        {R"({"MaxHealth": 0})", "MaxHealth: must be at least 1"},
        {R"({"BoxSize": [1, 2]})", "BoxSize: expected three positive numbers"},
        {R"({"LootTable": "Dragon"})", "LootTable: no table named \"Dragon\""},
        {R"({"Kind": "Zombie"})", "Kind"},
    };
    // Nothing is loaded into this catalogue; the cases only need one to hand to the loader.
    const VoxelCatalogue catalogue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new tree for each case, so a damaged file cannot reach the next one.
        const test::TempTree tree;
        tree.Write("Creatures/Cow.json", c.text);
        try {
            CreatureTemplates::Load(Resources({tree.Root()}), catalogue);
            ADD_FAILURE() << "loaded";
        } catch (const DataError& error) {
            EXPECT_NE(error.Path().find("Creatures/Cow.json"), std::string::npos);
            // Looks for a part of the message only, so the wording around it is free to change.
            EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.Reason();
        }
    }
}

// Covers a value beyond its own range, two values that contradict each other (a minimum of 30 over
// a maximum of 20), and a settings file that is not there at all.
TEST(CreatureDataTest, SpawnerSettingsOutOfRangeAreRefused) {
    for (const char* text :
         {R"({"PersentToSpawn": 1.5})",
          R"({"MinDistanceToSpawnAroundPlayer": 30, "MaxDistanceToSpawnAroundPlayer": 20})"}) {
        SCOPED_TRACE(text);
        const test::TempTree tree;
        tree.Write("MobsGenerator.json", text);
        EXPECT_THROW(MobsGeneratorSettings::Load(Resources({tree.Root()})), DataError);
    }
    // Unlike a damaged file, an absent one must not fall back to default settings: it is refused
    // with the same error type.
    const test::TempTree empty;
    EXPECT_THROW(MobsGeneratorSettings::Load(Resources({empty.Root()})), DataError);
}

} // namespace
} // namespace hm
