// RegisterGameScenes: each scene name with its builder, and the prefabs of model voxels.
#include "scenes/game_scenes.h"

#include <string>

#include "core/scene_names.h"
#include "scenes/chest_window_section.h"
#include "scenes/cooking_window_section.h"
#include "scenes/creatures_section.h"
#include "scenes/death_section.h"
#include "scenes/inventory_window_section.h"
#include "scenes/loading_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/player_tools_section.h"
#include "scenes/voxel_model_prefabs.h"
#include "scenes/world_scene.h"
#include "worlds/in_world_saver.h"

namespace hm {

// Registers the three scenes and the object templates with the engine. The scene builders run
// later, when a scene is loaded, and read the services at that moment, whereas the templates are
// registered right away. Voxel model templates are added only when there is a catalogue to build
// them from.
void RegisterGameScenes(Engine& engine, const GameServices& services) {
    const GameServices* s = &services;
    engine.RegisterScene(std::string(LOADING_SCENE_NAME),
                         [s](Scene& scene) { BuildLoadingScene(scene, *s); });
    engine.RegisterScene(std::string(MAIN_MENU_SCENE_NAME),
                         [s](Scene& scene) { BuildMainMenuScene(scene, *s); });
    engine.RegisterScene(std::string(WORLD_SCENE_NAME),
                         [s](Scene& scene) { BuildWorldScene(scene, *s); });
    RegisterWorldDataPrefab(engine.Prefabs());
    RegisterPlayerToolPrefabs(engine.Prefabs());
    RegisterPlacedChestPrefab(engine.Prefabs());
    RegisterPlacedFirePrefabs(engine.Prefabs());
    if (services.voxelCatalogue != nullptr)
        RegisterVoxelModelPrefabs(engine.Prefabs(), *services.voxelCatalogue);
    RegisterCreatureScenePrefabs(engine.Prefabs(), services);
    RegisterBackPackPrefab(engine.Prefabs());
    RegisterInventorySlotPrefab(engine.Prefabs());
}

void RegisterGameScenes(Engine& engine) {
    // Static because the scene builders keep a pointer to the services after this call returns; a
    // plain local would leave them pointing at a dead object. Its service pointers are null and
    // its lists are empty.
    static const GameServices NONE{};
    RegisterGameScenes(engine, NONE);
}

} // namespace hm
