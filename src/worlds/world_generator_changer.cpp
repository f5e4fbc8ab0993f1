// WorldGeneratorChanger: the definition slot filled from the world settings.
#include "worlds/world_generator_changer.h"

#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"
#include "worlds/world_settings.h"

namespace hm {

void WorldGeneratorChanger::Start() {
    _world = GetScene().System<VoxelWorld>();
    // Starts run before the first frame's updates, where the world initialises.
    if (_world != nullptr && _world->Runtime() != nullptr)
        _initialising =
            Subscription(_world->Runtime()->OnInitialising, [this] { ChangeWorldGenerator(); });
}

void WorldGeneratorChanger::ChangeWorldGenerator() {
    const WorldSettings* settings = WorldSettings::Instance();
    if (_world == nullptr || settings == nullptr)
        return;
    const auto index = static_cast<std::size_t>(settings->WorldType);
    if (index >= _worlds.size())
        return;
    _world->SetWorldDefinition(_worlds[index]);
    _world->GetWorldDefinition().Seed = settings->Seed;
}

} // namespace hm
