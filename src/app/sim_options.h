// Command-line flags of the headless runner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/voxel/types/game_mode.h"

namespace hm {

// The finest frame time and the longest run the runner takes: a day at 1/10000 s stays well
// inside a frame counter, and a run too short for one frame is refused rather than passed.
inline constexpr double MIN_SIM_DT = 1e-4;
inline constexpr long MAX_SIM_FRAMES = 864000000;

struct SimOptions {
    std::string dataDir;           // empty: the user's data folder
    std::optional<long> frames;    // run this many frames...
    std::optional<double> seconds; // ...or this many seconds of real (fixed-step) time
    double dt = 1.0 / 60.0;
    std::string scriptPath;
    std::string scene = "Loading";
    std::uint64_t seed = 1;
    bool dump = false;
    bool help = false;
    // --world NAME: play that world in "World", created as the menu's creation would (with
    // --generator and --mode) or loaded when the mode already lists it; --save saves it at the end.
    std::string world;
    std::optional<WorldGeneratorType> generator;
    GameMode mode = GameMode::SurvivalMode;
    bool save = false;
    // --world-seed N: a new world's seed, as the client's flag; as the menu picks it otherwise.
    std::optional<std::int32_t> worldSeed;
    bool sceneGiven = false;
};

// Parses argv; on a bad flag returns nothing and fills `error` with a line for the user.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);
const char* SimUsage();

} // namespace hm
