// The save-and-leave routine.
#include "worlds/world_exit.h"

#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/voxel/world/voxel_world.h"
#include "worlds/world_settings.h"

namespace hm {

// Suspends twice between remembering the world's name, saving and loading the menu. The voxel
// world is looked up only after the first wait, so no pointer is held across a suspension. Missing
// settings or a missing world skip just their own step, and the menu still loads.
Routine SaveAndLoadMainMenu(Engine& engine) {
    if (WorldSettings* settings = WorldSettings::Instance())
        settings->LastPlayedWorldName = settings->WorldName;
    co_await WaitSeconds{TIME_BEFORE_EXIT_SAVE};
    if (VoxelWorld* world = VoxelWorld::Of(engine.ActiveScene()))
        world->SaveGame();
    co_await WaitSeconds{TIME_AFTER_EXIT_SAVE};
    engine.LoadScene(MAIN_MENU_SCENE_NAME);
}

} // namespace hm
