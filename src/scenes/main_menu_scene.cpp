// The "MainMenu" scene's sections: installers, windows, pop-ups, shop and background.
#include "scenes/main_menu_scene.h"

#include <array>

#include "core/links_to_main_menu_windows.h"
#include "core/main_menu_installer.h"
#include "scenes/app_services_section.h"
#include "scenes/play_button_section.h"
#include "scenes/pop_ups_section.h"
#include "scenes/voxel_world_section.h"
#include "shop/shop.h"
#include "shop/skin_changer.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"
#include "worlds/common_back_ground_controller.h"
#include "worlds/main_menu_window.h"
#include "worlds/survival_creative_window.h"

namespace hm {

namespace {

// Assembles the main menu from a fixed table of named sections, each a function that adds its
// objects to the scene. BuildMainMenuScene passes that table to BuildSections along with the
// services, and MainMenuSceneSections exposes the same table to others. Sections defined here
// ignore the services but keep the parameter, since all entries share one signature.
constexpr std::string_view UI_ROOT = "UI";

void BuildInstallers(Scene& scene, const GameServices& /*services*/) {
    SceneRoot(scene, "Installers").AddComponent<MainMenuInstaller>();
}

// Both windows are created before the links object, which then receives references to them; a
// window added to the links must exist by that point too.
void BuildWindows(Scene& scene, const GameServices& /*services*/) {
    auto& mainMenuWindow =
        CreateUnderRoot(scene, UI_ROOT, "MainMenuWindow").AddComponent<MainMenuWindow>();
    auto& worldList = CreateUnderRoot(scene, UI_ROOT, "SurvivalCreativeWindow")
                          .AddComponent<SurvivalCreativeWindow>();
    auto& links = CreateUnderRoot(scene, UI_ROOT, "LinksToMainMenuWindows")
                      .AddComponent<LinksToMainMenuWindows>();
    links.MainMenuWindow = mainMenuWindow;
    links.SurvivalCreativeWindow = worldList;
}

// The skin changer goes under the "Player" root, apart from the shop's own object under the UI
// root.
void BuildShop(Scene& scene, const GameServices& /*services*/) {
    CreateUnderRoot(scene, UI_ROOT, "Shop").AddComponent<Shop>();
    CreateUnderRoot(scene, "Player", "SkinChanger").AddComponent<SkinChanger>();
}

void BuildBackground(Scene& scene, const GameServices& /*services*/) {
    CreateUnderRoot(scene, UI_ROOT, "CommonBackGroundController")
        .AddComponent<CommonBackGroundController>();
}

// The size must match the number of entries: a ninth would not compile at 8, while too large a
// size leaves an empty entry with no builder at the end.
constexpr std::array<SceneSection, 8> MAIN_MENU_SECTIONS{{
    {"AppServices", &BuildAppServices},
    {"WorldSettings", &BuildWorldSettings},
    {"Installers", &BuildInstallers},
    {"Windows", &BuildWindows},
    {"PopUps", &BuildPopUps},
    {"Shop", &BuildShop},
    {"Background", &BuildBackground},
    {"PlayButton", &BuildPlayButton},
}};

} // namespace

std::span<const SceneSection> MainMenuSceneSections() {
    return MAIN_MENU_SECTIONS;
}

void BuildMainMenuScene(Scene& scene, const GameServices& services) {
    BuildSections(scene, MainMenuSceneSections(), services);
}

} // namespace hm
