// A headless scene with a real voxel world and its runtime, the game's catalogue and world
// definitions, a player with an avatar, and a temporary folder for world files.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/voxel_test_support.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"
#include "support/temp_folder.h"

namespace hm::test {

constexpr float FRAME = 1.0f / 60.0f;
// Real time a wait for chunks built on worker threads may take. Frames are no measure of it:
// a loaded machine runs thousands of empty frames while one chunk is generated.
constexpr std::chrono::seconds STREAMING_TIME_LIMIT{60};

struct LiveWorldOptions {
    WorldGeneratorType Type = WorldGeneratorType::Standart;
    int Seed = 77;
    int VisibleDistance = 2;
    // As VoxelWorldRuntime takes it: 0 is every hardware thread but the main one.
    std::size_t WorkerThreads = 4;
    // Runs in the scene builder after the world and the player are made.
    std::function<void(class LiveWorld&, Scene&)> Extra;
};

// One booted world. Several may share a TempFolder (a save, then a fresh game that loads it).
class LiveWorld {
public:
    LiveWorld(const std::filesystem::path& folder, LiveWorldOptions options = {})
        : _options(std::move(options)) {
        _engine.RegisterScene("World", [this, folder](Scene& scene) {
            GameObject& object = scene.CreateObject("VoxelWorld");
            World = &object.AddComponent<VoxelWorld>(GameCatalogue());
            WorldDefinition definition = GameDefinition(_options.Type);
            definition.Seed = _options.Seed;
            World->SetWorldDefinition(definition);
            World->VisibleDistance = _options.VisibleDistance;
            World->SaveFileName = "Test world";
            Runtime =
                &object.AddComponent<VoxelWorldRuntime>(folder, nullptr, _options.WorkerThreads);
            Player = &scene.CreateObject("Player");
            Avatar = &Player->AddComponent<PlayerAvatar>(GameCatalogue());
            World->PlayerObject = Player;
            if (_options.Extra)
                _options.Extra(*this, scene);
        });
        _engine.LoadScene("World");
        Step();
    }
    ~LiveWorld() { _engine.Shutdown(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            _engine.Tick(FRAME);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }
    // Frames until `isDone` holds or STREAMING_TIME_LIMIT of real time has passed; then the test
    // fails, saying that `what` did not happen. A frame in which no chunk arrived sleeps a
    // millisecond, so the main thread leaves the workers the CPU instead of spinning frames.
    bool StepUntil(const std::function<bool()>& isDone, const std::string& what) {
        const auto deadline = std::chrono::steady_clock::now() + STREAMING_TIME_LIMIT;
        while (!isDone()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "still not " << what << " after " << STREAMING_TIME_LIMIT.count()
                              << " s of frames; " << Runtime->Streamer().PendingCount()
                              << " chunks were still queued";
                return false;
            }
            const std::size_t pending = Runtime->Streamer().PendingCount();
            Step();
            if (Runtime->Streamer().PendingCount() == pending)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames until every chunk within the visible distance of the player is in memory.
    bool StepUntilFilled() {
        const DVec3 focus = Runtime->FocusPosition();
        std::ostringstream what;
        what << "every chunk within " << World->VisibleDistance << " columns of the player at ("
             << focus.x << ", " << focus.z << ") in memory";
        return StepUntil([this] { return Runtime->Streamer().IsFilled(Runtime->FocusPosition()); },
                         what.str());
    }

    Engine& GetEngine() { return _engine; }
    const VoxelKind& Kind(std::string_view name) const { return *GameCatalogue()->FindKind(name); }
    const ItemDefinition& Item(std::string_view name) const {
        return *GameCatalogue()->FindItem(name);
    }
    // The highest ground voxel of the column through (x, z).
    IVec3 Ground(int x, int z) const { return {x, World->GetTerrainHeight(x, z) - 1, z}; }
    // The top voxel of the nearest column from (x, z) under open sky whose top is an opaque
    // ground voxel (no tree, no water over it).
    IVec3 OpenGround(int x, int z) const {
        for (int r = 0; r < 12; ++r)
            for (int dz = -r; dz <= r; ++dz)
                for (int dx = -r; dx <= r; ++dx) {
                    const IVec3 top = Ground(x + dx, z + dz);
                    const VoxelKind& kind = World->GetVoxelKind(top);
                    const Voxel above = World->GetVoxelAt(top + IVec3(0, 1, 0));
                    if (kind.RenderType == VoxelRenderType::Opaque && above.IsEmpty() &&
                        above.SunLight() == LIGHT_MAX && above.WaterLevel() == 0)
                        return top;
                }
        ADD_FAILURE() << "no open ground near " << x << ", " << z;
        return Ground(x, z);
    }

    VoxelWorld* World = nullptr;
    VoxelWorldRuntime* Runtime = nullptr;
    GameObject* Player = nullptr;
    PlayerAvatar* Avatar = nullptr;

private:
    LiveWorldOptions _options;
    Engine _engine;
};

inline std::vector<char> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace hm::test
