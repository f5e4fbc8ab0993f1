// The "Loading" scene: one object that hands over to the main menu.
#include "scenes/loading_scene.h"

#include "scenes/app_services_section.h"
#include "worlds/main_menu_loader.h"

namespace hm {

void BuildLoadingScene(Scene& scene, const GameServices& services) {
    BuildAppServices(scene, services);
    scene.CreateObject("Loader").AddComponent<MainMenuLoader>();
}

} // namespace hm
