// The "MainMenu" scene's sections: services, world settings, the installer, the menu's windows,
// the pop-ups, the side buttons, the language window and the first-launch panels.
#include "scenes/main_menu_scene.h"

#include <array>

#include "core/main_menu_installer.h"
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

constexpr std::array<SceneSection, 8> MAIN_MENU_SECTIONS{{
    {"AppServices", &BuildAppServices},
    {"WorldSettings", &BuildWorldSettings},
    {"Installers", &BuildInstallers},
    {"MainMenuWindows", &BuildMainMenuWindows},
    {"PopUps", &BuildPopUps},
    {"SideButtons", &BuildSideButtons},
    {"LanguageWindow", &BuildLanguageWindow},
    {"ConsentPanels", &BuildConsentPanels},
}};

} // namespace

std::span<const SceneSection> MainMenuSceneSections() {
    return MAIN_MENU_SECTIONS;
}

void BuildMainMenuScene(Scene& scene, const GameServices& services) {
    BuildSections(scene, MainMenuSceneSections(), services);
}

} // namespace hm
