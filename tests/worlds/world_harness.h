// The real game with a world chosen in the menu, as the creation pop-up or a world slot would
// choose it, for the world-start and save-trigger tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"
#include "support/game_harness.h"
#include "worlds/world_settings.h"

namespace hm::test {

struct WorldChoice {
    std::string Name = "Meadow";
    GameMode Mode = GameMode::SurvivalMode;
    WorldGeneratorType Type = WorldGeneratorType::Flat;
    std::int32_t Seed = 4321;
    bool IsNeedLoadGame = false;
};

// Passes through the menu (whose WorldSettings then lives on), fills the settings and loads
// "World"; the world initialises in that first frame.
inline WorldSettings& EnterWorld(GameHarness& game, const WorldChoice& choice) {
    game.LoadScene("MainMenu");
    WorldSettings* settings = WorldSettings::Instance();
    settings->WorldName = choice.Name;
    settings->Mode = choice.Mode;
    settings->WorldType = choice.Type;
    settings->Seed = choice.Seed;
    settings->IsNeedLoadGame = choice.IsNeedLoadGame;
    game.LoadScene("World");
    return *settings;
}

inline std::filesystem::path WorldFilePath(GameHarness& game, const WorldChoice& choice) {
    return game.DataDir() / "worlds" /
           (choice.Mode == GameMode::CreativeMode ? "Creative" : "Survival") /
           (choice.Name + ".bytes");
}

inline std::vector<char> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline VoxelWorld& World(GameHarness& game) {
    return *VoxelWorld::Of(game.GetEngine().ActiveScene());
}

// A column's top voxel near the spawn, broken so that a save has something to carry.
inline IVec3 BreakNearSpawn(GameHarness& game, int dx = 3) {
    VoxelWorld& world = World(game);
    const IVec3 top{dx, world.GetTerrainHeight(dx, 2) - 1, 2};
    world.DestroyVoxel(top, false);
    return top;
}

} // namespace hm::test
