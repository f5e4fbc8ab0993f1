// The headless game in a new standard survival world: creatures spawn by the rules (at most
// three a chunk, each in a biome its kind allows, deserts aggressive only) and come back where
// they were after quitting and reopening.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creatures/mobs_generator.h"
#include "platform/res/resources.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

using Json = nlohmann::json;

Json RunAndDump(const test::TempFolder& data, const std::string& args) {
    const test::ProgramRun run =
        test::RunProgram("( " + std::string(HM_SIM_PATH) + " --data-dir '" + data.Path().string() +
                         "' --world Wild " + args + " --dump 2>/dev/null )");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    return Json::parse(run.Output, nullptr, false);
}

// Each creature of `before` has one of its kind in `after` within a quarter of a block: one that
// was walking at the save may take a step in the half second before the second dump.
int Unmatched(const Json& before, const Json& after) {
    std::vector<bool> taken(after.size(), false);
    int unmatched = 0;
    for (const Json& mob : before) {
        bool found = false;
        for (std::size_t i = 0; i < after.size() && !found; ++i) {
            const Json& other = after[i];
            double d = 0.0;
            for (int k = 0; k < 3; ++k)
                d = std::max(d, std::abs(mob["position"][k].get<double>() -
                                         other["position"][k].get<double>()));
            if (!taken[i] && other["pool"] == mob["pool"] && d < 0.25)
                taken[i] = found = true;
        }
        unmatched += found ? 0 : 1;
    }
    return unmatched;
}

TEST(CreaturesSimTest, ANewWorldFillsWithCreaturesByTheRulesAndKeepsThemAcrossAQuit) {
    const MobsGeneratorSettings rules = MobsGeneratorSettings::Load(Resources::Default());
    auto allows = [&](const std::string& pool, const std::string& biome, bool& isAgressive) {
        for (const auto* list : {&rules.AgressiveMobs, &rules.HarmlessMobs}) {
            for (const MobData& mob : *list) {
                if (mob.MobIdInPool == pool) {
                    isAgressive = list == &rules.AgressiveMobs;
                    return std::find(mob.AllowBiomes.begin(), mob.AllowBiomes.end(), biome) !=
                           mob.AllowBiomes.end();
                }
            }
        }
        return false;
    };

    test::TempFolder data;
    // A fixed world and random sequence: the same creatures on every run.
    const Json first = RunAndDump(data, "--world-seed 1 --seed 3 --seconds 20 --save");
    ASSERT_FALSE(first.is_discarded());
    const Json& creatures = first["creatures"];
    EXPECT_GT(creatures["spawner"]["spawned"].get<int>(), 8);
    EXPECT_LE(creatures["mostInOneChunk"].get<int>(), 3);
    int agressive = 0;
    for (const Json& mob : creatures["live"]) {
        const std::string pool = mob["pool"];
        // Judged where the spawner placed it: by now it may have walked over a biome border.
        const std::string biome = mob["spawnBiome"];
        bool isAgressive = false;
        EXPECT_TRUE(allows(pool, biome, isAgressive)) << pool << " in " << biome;
        if (std::find(rules.DesertBiomes.begin(), rules.DesertBiomes.end(), biome) !=
            rules.DesertBiomes.end()) {
            EXPECT_TRUE(isAgressive) << pool << " in a desert";
        }
        agressive += isAgressive ? 1 : 0;
        EXPECT_GT(mob["distanceToPlayer"].get<double>(), 0.0);
    }
    const int all = static_cast<int>(creatures["live"].size());
    // One in four outside deserts, give or take the rotation's phase and the deserts.
    EXPECT_GE(agressive, all / 4 - 1);

    // Read a tenth of a second after the start; the first idle lasts at least a second more.
    const Json reopened = RunAndDump(data, "--seed 3 --seconds 0.5");
    ASSERT_FALSE(reopened.is_discarded());
    // Nothing new is spawned while a world is read; everything comes back from its records.
    EXPECT_EQ(reopened["creatures"]["spawner"]["spawned"].get<int>(), 0);
    EXPECT_EQ(reopened["creatures"]["live"].size(), creatures["live"].size());
    EXPECT_EQ(Unmatched(creatures["live"], reopened["creatures"]["live"]), 0);
}

} // namespace
} // namespace hm
