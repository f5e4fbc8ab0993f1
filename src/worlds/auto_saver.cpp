// AutoSaver: the focus and pause saves.
#include "worlds/auto_saver.h"

#include "platform/voxel/world/voxel_world.h"

namespace hm {

// Saves the voxel world found at start when focus is lost or the application pauses; both events
// go through SaveGame, which does nothing without a world.
void AutoSaver::Start() {
    _world = Ref<VoxelWorld>(GetScene().System<VoxelWorld>());
}

void AutoSaver::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        SaveGame();
}

void AutoSaver::OnApplicationPause(bool isPaused) {
    if (isPaused)
        SaveGame();
}

void AutoSaver::SaveGame() {
    if (VoxelWorld* world = _world.Get())
        world->SaveGame();
}

} // namespace hm
