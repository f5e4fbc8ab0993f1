// The world-data object, present from the world scene's start so that a new world's first
// save already carries the player's record, and the owners of the progress records that are
// made when a world first starts.
#include "scenes/world_data_section.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/prefab_registry.h"
#include "scenes/scene_section.h"
#include "services/achievment_observer.h"
#include "worlds/in_game_music.h"
#include "worlds/in_world_saver.h"

namespace hm {

void BuildWorldData(Scene& scene, const GameServices& /*services*/) {
    PrefabRegistry& prefabs = scene.GetEngine().Prefabs();
    RegisterWorldDataPrefab(prefabs);
    const PrefabRegistry::Builder* build = prefabs.Find(InWorldSaver::TEMPLATE_PATH);
    GameObject& object = scene.CreateObject(PrefabRegistry::BaseName(InWorldSaver::TEMPLATE_PATH));
    (*build)(object);

    scene.CreateObject("AchievmentObserver").AddComponent<AchievmentObserver>();
}

void BuildWorldMusic(Scene& scene, const GameServices& /*services*/) {
    scene.CreateObject("InGameMusic")
        .AddComponent<InGameMusic>(std::vector<std::string>{"world1", "world2", "world3"});
}

} // namespace hm
