// WorldInitializator: the start sequence, from the initialised notification to the first save.
#include "worlds/world_initializator.h"

#include "platform/engine/engine.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"
#include "worlds/world_settings.h"

namespace hm {

void WorldInitializator::Awake() {
    _world = GetScene().System<VoxelWorld>();
}

void WorldInitializator::OnEnable() {
    _world = GetScene().System<VoxelWorld>();
    _sceneLoaded =
        Subscription(GetEngine().OnSceneLoaded, [this](Scene& scene) { OnSceneLoaded(scene); });
}

void WorldInitializator::OnDisable() {
    _sceneLoaded.Reset();
    _initialised.Reset();
}

void WorldInitializator::OnSceneLoaded(Scene& /*scene*/) {
    // A world scene started without the menu has no settings and starts nothing.
    if (WorldSettings::Instance() == nullptr)
        return;
    if (_world == nullptr)
        _world = GetScene().System<VoxelWorld>();
    if (_world == nullptr)
        return;
    _initialised = Subscription(_world->OnInitialised, [this] { OnInitialised(); });
}

void WorldInitializator::OnInitialised() {
    StartRoutine(StartUp());
}

Routine WorldInitializator::StartUp() {
    WorldSettings* settings = WorldSettings::Instance();
    if (settings == nullptr || _world == nullptr)
        co_return;
    _world->SaveFileName = settings->WorldName;
    const bool isCreative = settings->Mode == GameMode::CreativeMode;
    IsCanFly = isCreative;
    _world->IsBuildMode = isCreative;
    const bool isLoad = settings->IsNeedLoadGame;
    // Until the file has been read, a save (the application losing focus in these 0.1 s)
    // would put the freshly generated world over the player's.
    if (isLoad && _world->Runtime() != nullptr)
        _world->Runtime()->HoldSavesUntilLoaded();
    co_await WaitSeconds{TIME_BEFORE_LOAD};
    if (isLoad)
        _world->LoadGame(true, false);
    else if (!_world->SaveFileName.empty())
        _world->SaveGame();
}

} // namespace hm
