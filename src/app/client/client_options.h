// Command-line flags of the windowed game client; shared names mean what they mean for the
// headless runner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/voxel/types/game_mode.h"

namespace hm {

// One picture to write: the frame shown once the game's unscaled clock reaches `at`.
struct ClientScreenshot {
    std::string path;
    double at = 0.0;
};

struct ClientOptions {
    std::string dataDir; // empty: the user's data folder
    std::string worldName = "World";
    WorldGeneratorType generator = WorldGeneratorType::Standart;
    GameMode mode = GameMode::SurvivalMode;
    std::optional<std::int32_t> worldSeed; // a new world's; as the menu picks it when not given
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string scriptPath;
    std::vector<ClientScreenshot> screenshots; // in the order given
    std::optional<double> quitAfter;           // seconds of the game's unscaled clock
    // Each frame advances the game by exactly this, whatever the wall clock did.
    std::optional<double> fixedDt;
    std::string dumpPath; // the state dump of hollowmere-sim, written when the run ends
    // Chunks around the viewer's column; given, it replaces the player's draw range for the
    // run (measurements), otherwise the world's own distance, from the settings, is drawn.
    std::optional<int> visibleDistance;
    // Not a user flag of its own: set when the run is headless by request (tests, CI).
    bool allowNoDisplay = false;
    // Entering the world takes the mouse for looking; the page cannot without a click of its
    // own, so there the mouse stays a finger.
    bool capturePointerInWorld = true;
    bool help = false;
};

// Parses argv; on a bad flag returns nothing and fills `error` with a line for the user.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args,
                                                std::string& error);
const char* ClientUsage();

} // namespace hm
