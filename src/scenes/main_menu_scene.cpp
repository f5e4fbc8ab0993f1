// The "MainMenu" scene's sections: services, world settings, the installer, the menu's windows,
// the pop-ups, the side buttons, the language window, the first-launch panels and the object of
// the daily gifts.
#include "scenes/main_menu_scene.h"

#include <array>

#include "core/main_menu_installer.h"
#include "crafting/craft.h"
#include "scenes/app_services_section.h"
#include "scenes/legal_section.h"
#include "scenes/main_menu_windows_section.h"
#include "scenes/pop_ups_section.h"
#include "scenes/voxel_world_section.h"

namespace hm {

namespace {

void BuildInstallers(Scene& scene, const GameServices& /*services*/) {
    SceneRoot(scene, "Installers").AddComponent<MainMenuInstaller>();
}

// The daily gifts' object: in the menu their recipe lists come from a Craft beside them.
void BuildRewards(Scene& scene, const GameServices& services) {
    SceneRoot(scene, "Reward").AddComponent<Craft>(services.recipes);
}

constexpr std::array<SceneSection, 9> MAIN_MENU_SECTIONS{{
    {"AppServices", &BuildAppServices},
    {"WorldSettings", &BuildWorldSettings},
    {"Installers", &BuildInstallers},
    {"MainMenuWindows", &BuildMainMenuWindows},
    {"PopUps", &BuildPopUps},
    {"SideButtons", &BuildSideButtons},
    {"LanguageWindow", &BuildLanguageWindow},
    {"ConsentPanels", &BuildConsentPanels},
    {"Rewards", &BuildRewards},
}};

} // namespace

std::span<const SceneSection> MainMenuSceneSections() {
    return MAIN_MENU_SECTIONS;
}

void BuildMainMenuScene(Scene& scene, const GameServices& services) {
    BuildSections(scene, MainMenuSceneSections(), services);
}

} // namespace hm
