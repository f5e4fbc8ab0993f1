// The "World" scene's sections: installers, pools, the voxel world, the player, the HUD, the
// inventory window, the settings and pop-ups.
#include "scenes/world_scene.h"

#include <array>

#include "core/game_installer.h"
#include "core/inventory_scroll_rect_installer.h"
#include "core/object_pool.h"
#include "crafting/craft.h"
#include "platform/ui/scroll_rect.h"
#include "player/change_player_controller.h"
#include "player/player_animator_controller.h"
#include "scenes/app_services_section.h"
#include "scenes/chest_window_section.h"
#include "scenes/cooking_window_section.h"
#include "scenes/creatures_section.h"
#include "scenes/death_section.h"
#include "scenes/hud_section.h"
#include "scenes/inventory_window_section.h"
#include "scenes/pause_section.h"
#include "scenes/player_actions_section.h"
#include "scenes/player_tools_section.h"
#include "scenes/player_views_section.h"
#include "scenes/pop_ups_section.h"
#include "scenes/settings_section.h"
#include "scenes/voxel_world_section.h"
#include "scenes/world_data_section.h"

namespace hm {

namespace {

// Assembles the play scene from one fixed table of named build functions. BuildWorldScene passes
// that table to BuildSections with the scene and the services, and WorldSceneSections exposes the
// same table to other callers. The small builders defined here either place components themselves
// or group calls to other section builders, so that they fit the one signature the table stores.
// They keep no state between calls: what they produce lives in the scene.
constexpr std::string_view PLAYER_ROOT = "Player";

void BuildInstallers(Scene& scene, const GameServices& /*services*/) {
    SceneRoot(scene, "Installers").AddComponent<GameInstaller>();
}

void BuildPools(Scene& scene, const GameServices& services) {
    scene.CreateObject("ObjectPool").AddComponent<ObjectPool>(services.worldPools);
}

// Both objects are created under the same root name, so the spelling has to stay shared through
// PLAYER_ROOT.
void BuildPlayer(Scene& scene, const GameServices& /*services*/) {
    AddChangePlayerController(scene, CreateUnderRoot(scene, PLAYER_ROOT, "ChangePlayerController"));
    CreateUnderRoot(scene, PLAYER_ROOT, "PlayerAnimatorController")
        .AddComponent<PlayerAnimatorController>();
}

void BuildHud(Scene& scene, const GameServices& services) {
    BuildCrosshairs(scene);
    BuildTouchHud(scene, services);
}

void BuildInventoryWindow(Scene& scene, const GameServices& services) {
    BuildInventoryWindowSection(scene, services);
}

// The count is part of the array's type. A twenty-first entry without raising it does not compile,
// but removing an entry without lowering it does, and leaves an empty last section whose function
// was never named.
constexpr std::array<SceneSection, 20> WORLD_SECTIONS{{
    {"AppServices", &BuildAppServices},
    {"Installers", &BuildInstallers},
    {"Pools", &BuildPools},
    {"VoxelWorld", &BuildVoxelWorld},
    {"WorldStart", &BuildWorldStart},
    {"WorldData", &BuildWorldData},
    {"Music", &BuildWorldMusic},
    {"Player", &BuildPlayer},
    {"PlayerActions", &BuildPlayerActions},
    {"Hud", &BuildHud},
    {"PlayerTools", &BuildPlayerTools},
    {"InventoryWindow", &BuildInventoryWindow},
    {"ChestWindow", &BuildChestWindowSection},
    {"CookingWindow", &BuildCookingWindowSection},
    {"Settings", &BuildSettings},
    {"Death", &BuildDeath},
    {"Flight", &BuildFlight},
    {"Pause", &BuildPause},
    {"PopUps", &BuildPopUps},
    {"Creatures", &BuildCreatures},
}};

} // namespace

// The span points into a constant with static storage, so it stays valid for the whole run and a
// caller can keep it without copying the table.
std::span<const SceneSection> WorldSceneSections() {
    return WORLD_SECTIONS;
}

void BuildWorldScene(Scene& scene, const GameServices& services) {
    BuildSections(scene, WorldSceneSections(), services);
}

} // namespace hm
