// The "World" scene's sections: installers, player, HUD, windows and pop-ups.
#include "scenes/world_scene.h"

#include <array>

#include "chests/chest_ui.h"
#include "core/game_installer.h"
#include "core/inventory_scroll_rect_installer.h"
#include "core/object_pool.h"
#include "crafting/craft.h"
#include "crafting/fire_ui.h"
#include "crafting/right_craft_panel.h"
#include "creatures/enemy_stats_visualisator.h"
#include "items/armor_changer.h"
#include "items/inventory_ui.h"
#include "items/right_inventory_panel.h"
#include "platform/ui/scroll_rect.h"
#include "player/arrow_target_handler.h"
#include "player/change_player_controller.h"
#include "player/die_window.h"
#include "player/fly_activator.h"
#include "player/hungry.h"
#include "player/player_animator_controller.h"
#include "player/player_bars_ui.h"
#include "player/player_events_handler.h"
#include "player/player_respawner.h"
#include "rewards/tnt_kit.h"
#include "rewards/tools_kit.h"
#include "scenes/app_services_section.h"
#include "scenes/player_views_section.h"
#include "scenes/pop_ups_section.h"
#include "scenes/voxel_world_section.h"
#include "settings/settings_changer.h"
#include "shop/shop.h"
#include "shop/skin_changer.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"

namespace hm {

namespace {

constexpr std::string_view PLAYER_ROOT = "Player";
constexpr std::string_view UI_ROOT = "UI";

void BuildInstallers(Scene& scene, const GameServices& /*services*/) {
    SceneRoot(scene, "Installers").AddComponent<GameInstaller>();
}

void BuildPools(Scene& scene, const GameServices& services) {
    scene.CreateObject("ObjectPool").AddComponent<ObjectPool>(services.worldPools);
}

void BuildPlayer(Scene& scene, const GameServices& /*services*/) {
    CreateUnderRoot(scene, PLAYER_ROOT, "PlayerRespawner").AddComponent<PlayerRespawner>();
    CreateUnderRoot(scene, PLAYER_ROOT, "Hungry").AddComponent<Hungry>();
    AddChangePlayerController(scene, CreateUnderRoot(scene, PLAYER_ROOT, "ChangePlayerController"));
    CreateUnderRoot(scene, PLAYER_ROOT, "PlayerAnimatorController")
        .AddComponent<PlayerAnimatorController>();
    CreateUnderRoot(scene, PLAYER_ROOT, "PlayerEventsHandler").AddComponent<PlayerEventsHandler>();
    CreateUnderRoot(scene, PLAYER_ROOT, "ArmorChanger").AddComponent<ArmorChanger>();
    CreateUnderRoot(scene, PLAYER_ROOT, "SkinChanger").AddComponent<SkinChanger>();
}

void BuildHud(Scene& scene, const GameServices& /*services*/) {
    BuildCrosshairs(scene);
    CreateUnderRoot(scene, UI_ROOT, "PlayerBarsUI").AddComponent<PlayerBarsUI>();
    CreateUnderRoot(scene, UI_ROOT, "ArrowTargetHandler").AddComponent<ArrowTargetHandler>();
    CreateUnderRoot(scene, UI_ROOT, "EnemyStatsVisualisator")
        .AddComponent<EnemyStatsVisualisator>();
    CreateUnderRoot(scene, UI_ROOT, "FlyActivator").AddComponent<FlyActivator>();
}

void BuildInventoryWindow(Scene& scene, const GameServices& services) {
    GameObject& window = CreateUnderRoot(scene, UI_ROOT, "InventoryUI");
    window.AddComponent<InventoryUI>();
    Transform* parent = &window.GetTransform();

    GameObject& list = scene.CreateObject("ScrollView", parent);
    ScrollRect& scrollRect = list.AddComponent<ScrollRect>();
    list.AddComponent<InventoryScrollRectInstaller>(scrollRect);

    scene.CreateObject("RightInventoryPanel", parent).AddComponent<RightInventoryPanel>();
    // The craft panel uses the Craft on its own object.
    GameObject& craftPanel = scene.CreateObject("RightCraftPanel", parent);
    craftPanel.AddComponent<RightCraftPanel>();
    craftPanel.AddComponent<Craft>(services.recipes);
}

void BuildChestWindow(Scene& scene, const GameServices& /*services*/) {
    CreateUnderRoot(scene, UI_ROOT, "ChestUI").AddComponent<ChestUI>();
}

void BuildCookingWindow(Scene& scene, const GameServices& /*services*/) {
    CreateUnderRoot(scene, UI_ROOT, "FireUI").AddComponent<FireUI>();
}

void BuildDeathWindow(Scene& scene, const GameServices& /*services*/) {
    CreateUnderRoot(scene, UI_ROOT, "DieWindow").AddComponent<DieWindow>();
}

void BuildShop(Scene& scene, const GameServices& /*services*/) {
    CreateUnderRoot(scene, UI_ROOT, "Shop").AddComponent<Shop>();
}

void BuildSettings(Scene& scene, const GameServices& /*services*/) {
    CreateUnderRoot(scene, UI_ROOT, "SettingsChanger").AddComponent<SettingsChanger>();
}

void BuildKits(Scene& scene, const GameServices& /*services*/) {
    CreateUnderRoot(scene, UI_ROOT, "ToolsKit").AddComponent<ToolsKit>();
    CreateUnderRoot(scene, UI_ROOT, "TNTKit").AddComponent<TNTKit>();
}

constexpr std::array<SceneSection, 15> WORLD_SECTIONS{{
    {"AppServices", &BuildAppServices},
    {"Installers", &BuildInstallers},
    {"Pools", &BuildPools},
    {"VoxelWorld", &BuildVoxelWorld},
    {"WorldStart", &BuildWorldStart},
    {"Player", &BuildPlayer},
    {"Hud", &BuildHud},
    {"InventoryWindow", &BuildInventoryWindow},
    {"ChestWindow", &BuildChestWindow},
    {"CookingWindow", &BuildCookingWindow},
    {"DeathWindow", &BuildDeathWindow},
    {"Shop", &BuildShop},
    {"Settings", &BuildSettings},
    {"Kits", &BuildKits},
    {"PopUps", &BuildPopUps},
}};

} // namespace

std::span<const SceneSection> WorldSceneSections() {
    return WORLD_SECTIONS;
}

void BuildWorldScene(Scene& scene, const GameServices& services) {
    BuildSections(scene, WorldSceneSections(), services);
}

} // namespace hm
