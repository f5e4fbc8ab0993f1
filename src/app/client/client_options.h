// Command-line flags of the windowed game client; shared names mean what they mean for the
// headless runner.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/voxel/game_mode.h"

namespace hm {

struct ClientOptions {
    std::string dataDir; // empty: the user's data folder
    std::string worldName = "World";
    WorldGeneratorType generator = WorldGeneratorType::Standart;
    GameMode mode = GameMode::SurvivalMode;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string scriptPath;
    std::string screenshotPath;
    double screenshotAt = 0.0;
    std::optional<double> quitAfter; // seconds of the game's unscaled clock
    int visibleDistance = 6;         // chunks around the viewer's column
    // Not a user flag of its own: set when the run is headless by request (tests, CI).
    bool allowNoDisplay = false;
    bool help = false;
};

// Parses argv; on a bad flag returns nothing and fills `error` with a line for the user.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args,
                                                std::string& error);
const char* ClientUsage();

const char* GeneratorName(WorldGeneratorType type);
const char* GameModeName(GameMode mode);

} // namespace hm
