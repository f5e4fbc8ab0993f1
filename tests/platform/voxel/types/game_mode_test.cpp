// The names of game modes and generator types: flags, records, store keys and sprite paths all
// spell them through these tables, so a changed text would orphan saved worlds and data files.
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/voxel/types/game_mode.h"

namespace hm {
namespace {

TEST(GameModeNames, EveryModeRoundTripsThroughItsName) {
    const struct {
        GameMode Mode;
        std::string_view Name;
    } CASES[] = {
        {GameMode::SurvivalMode, "SurvivalMode"},
        {GameMode::CreativeMode, "CreativeMode"},
    };
    for (const auto& c : CASES) {
        EXPECT_EQ(GameModeName(c.Mode), c.Name);
        GameMode parsed =
            c.Mode == GameMode::SurvivalMode ? GameMode::CreativeMode : GameMode::SurvivalMode;
        EXPECT_TRUE(ParseGameMode(c.Name, parsed)) << c.Name;
        EXPECT_EQ(parsed, c.Mode) << c.Name;
    }
    EXPECT_EQ(NameChoices(GAME_MODE_NAMES), "SurvivalMode or CreativeMode");
    // Everything but creative plays as survival, so a damaged record's integer is named so.
    EXPECT_EQ(GameModeName(static_cast<GameMode>(7)), "SurvivalMode");
}

TEST(GameModeNames, EveryGeneratorRoundTripsThroughItsName) {
    const struct {
        WorldGeneratorType Type;
        std::string_view Name;
    } CASES[] = {
        {WorldGeneratorType::Standart, "Standart"},   {WorldGeneratorType::Island, "Island"},
        {WorldGeneratorType::Flat, "Flat"},           {WorldGeneratorType::Winter, "Winter"},
        {WorldGeneratorType::Mountains, "Mountains"},
    };
    static_assert(std::size(CASES) == WORLD_GENERATOR_TYPE_COUNT);
    for (const auto& c : CASES) {
        EXPECT_EQ(WorldGeneratorTypeName(c.Type), c.Name);
        WorldGeneratorType parsed = c.Type == WorldGeneratorType::Flat ? WorldGeneratorType::Island
                                                                       : WorldGeneratorType::Flat;
        EXPECT_TRUE(ParseWorldGeneratorType(c.Name, parsed)) << c.Name;
        EXPECT_EQ(parsed, c.Type) << c.Name;
    }
    EXPECT_EQ(NameChoices(WORLD_GENERATOR_TYPE_NAMES),
              "Standart, Island, Flat, Winter or Mountains");
    EXPECT_EQ(WorldGeneratorTypeName(static_cast<WorldGeneratorType>(WORLD_GENERATOR_TYPE_COUNT)),
              "");
}

// Names are matched exactly, case included: saved keys and data files hold them as written.
TEST(GameModeNames, AnUnknownNameIsRefusedAndLeavesTheValue) {
    const std::vector<std::string> MODES = {
        "", "Survival", "survivalmode", "CREATIVEMODE", "CreativeMode ", "Standart"};
    for (const std::string& text : MODES) {
        GameMode mode = GameMode::CreativeMode;
        EXPECT_FALSE(ParseGameMode(text, mode)) << "'" << text << "'";
        EXPECT_EQ(mode, GameMode::CreativeMode) << "'" << text << "'";
    }
    const std::vector<std::string> GENERATORS = {"",     "Standard", "standart",
                                                 "FLAT", " Island",  "SurvivalMode"};
    for (const std::string& text : GENERATORS) {
        WorldGeneratorType type = WorldGeneratorType::Winter;
        EXPECT_FALSE(ParseWorldGeneratorType(text, type)) << "'" << text << "'";
        EXPECT_EQ(type, WorldGeneratorType::Winter) << "'" << text << "'";
    }
}

} // namespace
} // namespace hm
