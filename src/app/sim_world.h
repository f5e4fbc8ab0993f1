// The headless runner's world: the world settings filled as the menu fills them when it creates
// a world or loads a listed one, and the save at the end of a run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/voxel/types/game_mode.h"

namespace hm {

class Engine;
class GameRuntime;

struct SimWorldChoice {
    std::string Name;
    std::optional<WorldGeneratorType> Generator; // a new world's; Standart when not given
    GameMode Mode = GameMode::SurvivalMode;
};

struct SimWorldStart {
    bool IsLoaded = false; // the mode lists the world: its file is loaded at start
    WorldGeneratorType Generator = WorldGeneratorType::Standart;
    std::int32_t Seed = 0;
    // Not empty when a listed world must not be opened (its metadata record is missing or
    // damaged): why, for the message. Nothing of the world was touched then.
    std::string Refusal;
};

// Before "World" is loaded: a listed world is loaded with its metadata's generator and seed, or
// refused when that record is missing or damaged (a damaged one is kept under ".corrupt");
// any other is created: seed from the seed generator (or `seed` when given), metadata stored,
// first save at start.
SimWorldStart PrepareSimWorld(GameRuntime& runtime, const SimWorldChoice& choice,
                              std::optional<std::int32_t> seed = std::nullopt);

// Makes the running world's streaming join its chunks in step (ChunkStreamer::IsJoinWaiting),
// so that the same flags, script and files give the same run. Called before every frame: a
// scene load may bring a new world at any frame.
void KeepStreamingInStep(Engine& engine);

// Saves the running world; on failure `error` says why.
std::optional<std::filesystem::path> SaveSimWorld(Engine& engine, std::string& error);

} // namespace hm
