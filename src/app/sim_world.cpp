// The headless runner's world start and save.
#include "app/sim_world.h"

#include "app/game_runtime.h"
#include "platform/engine/scene.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"
#include "platform/voxel/world_file/world_folders.h"
#include "worlds/meta_data.h"
#include "worlds/meta_data_check.h"
#include "worlds/meta_data_saver.h"
#include "worlds/world_seed_generator.h"
#include "worlds/world_settings.h"

namespace hm {

namespace {
// Gives back the live WorldSettings when there is one. Otherwise it adds a "WorldSettings" object
// with that component to the persistent scene, so PrepareSimWorld has something to fill before
// "World" is loaded.
WorldSettings& TheWorldSettings(Engine& engine) {
    if (WorldSettings* existing = WorldSettings::Instance())
        return *existing;
    WorldSettings* settings = nullptr;
    // The pointer is filled inside the lambda and dereferenced right after this call, so the build
    // must have run by the time BuildDeferred returns.
    engine.BuildDeferred([&] {
        settings =
            &engine.PersistentScene().CreateObject("WorldSettings").AddComponent<WorldSettings>();
    });
    return *settings;
}
} // namespace

SimWorldStart PrepareSimWorld(GameRuntime& runtime, const SimWorldChoice& choice,
                              std::optional<std::int32_t> seed) {
    Engine& engine = runtime.GetEngine();
    WorldSettings& settings = TheWorldSettings(engine);
    // Name and mode are written before the listing is checked. A refusal returns before the last
    // three settings are assigned, so the caller must not go on to load "World" with them.
    settings.WorldName = choice.Name;
    settings.Mode = choice.Mode;

    SimWorldStart start;
    const WorldFolders folders(runtime.DataFolder());
    // Only worlds listed under the chosen mode count: a name listed under another mode alone is
    // treated as new here.
    for (const WorldFileEntry& entry : folders.List(choice.Mode))
        start.IsLoaded = start.IsLoaded || entry.Name == choice.Name;
    const std::string metaKey = MetaDataSaver::MetaKey(choice.Mode, choice.Name);
    if (start.IsLoaded) {
        // A listed world keeps what it was created with. Without that record its unedited
        // terrain would come from a guessed generator and seed, and the next save would make
        // the mismatch permanent, so the world stays closed instead.
        const MetaDataCheck meta = CheckMetaData(engine.Store(), metaKey);
        if (!meta.IsOk()) {
            start.Refusal = meta.Reason;
            // Only a damaged record has content to keep, so the message names the key it was kept
            // under; a missing one goes straight to the closing words.
            if (meta.Status == MetaDataStatus::Damaged)
                start.Refusal += "; the record is kept under \"" +
                                 KeepDamagedMetaData(engine.Store(), metaKey) + "\"";
            start.Refusal += "; the world file is left untouched";
            return start;
        }
        // For a listed world the record wins: choice.Generator and the `seed` argument are
        // ignored.
        start.Generator = meta.Data->WorldType;
        start.Seed = meta.Data->Seed;
    } else {
        start.Generator = choice.Generator.value_or(WorldGeneratorType::Standart);
        const WorldSeedGenerator seeds(WorldSeedGenerator::LoadSeedLists(runtime.GetResources()));
        // The optional is tested, not its value, so a given seed of 0 is used as 0 and does not
        // fall back to the generator.
        start.Seed = seed ? *seed : seeds.GetSeed(start.Generator);
        const std::string date = MetaDataSaver::FormatDate(engine.GetClock().UtcNow(),
                                                           MetaDataSaver::LocaleDateSeparator());
        // Stored under the same key the listed branch reads, so a later run that finds this world
        // listed gets the same generator and seed.
        WriteMetaData(engine.Store(), metaKey,
                      MetaData(date, choice.Mode, start.Seed, start.Generator));
    }
    settings.IsNeedLoadGame = start.IsLoaded;
    settings.WorldType = start.Generator;
    settings.Seed = start.Seed;
    return start;
}

// Does nothing while the scene has no world or the world has no runtime yet; repeating the call on
// a world already set changes nothing.
void KeepStreamingInStep(Engine& engine) {
    VoxelWorld* world = VoxelWorld::Of(engine.ActiveScene());
    if (world != nullptr && world->Runtime() != nullptr)
        world->Runtime()->Streamer().IsJoinWaiting = true;
}

std::optional<std::filesystem::path> SaveSimWorld(Engine& engine, std::string& error) {
    VoxelWorld* world = VoxelWorld::Of(engine.ActiveScene());
    // The runtime is checked here because both outcomes below read LastSave() through it.
    if (world == nullptr || world->Runtime() == nullptr || !world->IsInitialised()) {
        error = "the world did not start (run at least one frame)";
        return std::nullopt;
    }
    if (!world->SaveGame()) {
        const WorldSaveOutcome& outcome = world->Runtime()->LastSave();
        // A failed save may carry no file problem; the general sentence then keeps `error` from
        // being empty.
        error = outcome.File.Problem.IsEmpty() ? "the world could not be saved"
                                               : outcome.File.Problem.Detail;
        return std::nullopt;
    }
    return world->Runtime()->LastSave().File.Path;
}

} // namespace hm
