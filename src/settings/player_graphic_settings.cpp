// PlayerGraphicSettings: flips global illumination and redraws the world.
#include "settings/player_graphic_settings.h"

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

// Toggles the voxel world's global illumination and has the chunks redrawn with the new flag; the
// world is looked up once on waking, and without one a toggle only logs.
void PlayerGraphicSettings::Awake() {
    _world = GetScene().System<VoxelWorld>();
}

void PlayerGraphicSettings::ChangeGlobalIlluminationState() {
    Log::Info("Global Illumination State Changed.");
    VoxelWorld* world = _world.Get();
    if (world == nullptr)
        return;
    world->IsGlobalIllumination = !world->IsGlobalIllumination;
    world->RedrawAllChunks();
}

} // namespace hm
