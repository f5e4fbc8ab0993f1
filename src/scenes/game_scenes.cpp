// RegisterGameScenes: each scene name with its builder.
#include "scenes/game_scenes.h"

#include <string>

#include "core/scene_names.h"
#include "scenes/loading_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/world_scene.h"

namespace hm {

// Ties each scene name to a lambda that runs the matching builder when the scene is built. The
// lambdas hold only a pointer to the services, so later changes to that object are seen.
void RegisterGameScenes(Engine& engine, const GameServices& services) {
    const GameServices* s = &services;
    engine.RegisterScene(std::string(LOADING_SCENE_NAME),
                         [s](Scene& scene) { BuildLoadingScene(scene, *s); });
    engine.RegisterScene(std::string(MAIN_MENU_SCENE_NAME),
                         [s](Scene& scene) { BuildMainMenuScene(scene, *s); });
    engine.RegisterScene(std::string(WORLD_SCENE_NAME),
                         [s](Scene& scene) { BuildWorldScene(scene, *s); });
}

void RegisterGameScenes(Engine& engine) {
    // Static because the registered lambdas keep its address after this call returns.
    static const GameServices NONE{};
    RegisterGameScenes(engine, NONE);
}

} // namespace hm
