// GameInstaller: fills its links when the world scene wakes and empties them when it goes.
#include "core/game_installer.h"

#include "chests/chest_ui.h"
#include "crafting/craft.h"
#include "crafting/fire_ui.h"
#include "crafting/right_craft_panel.h"
#include "creatures/enemy_stats_visualisator.h"
#include "items/armor_changer.h"
#include "items/inventory_ui.h"
#include "items/right_inventory_panel.h"
#include "platform/engine/scene.h"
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
#include "settings/settings_changer.h"
#include "shop/shop.h"
#include "shop/skin_changer.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"

namespace hm {

// Searches the scene once for each registered component type when the installer wakes, and stores
// what it finds in the class's static links. From then on other components read the links instead
// of searching. When the installer is destroyed, the same set of links is emptied again.
// InstallBindings and ClearLinks therefore have to name the same links.
void GameInstaller::Awake() {
    InstallBindings();
}

// The links are static and do not go away with this object, so they have to be emptied explicitly.
void GameInstaller::OnDestroy() {
    ClearLinks();
}

void GameInstaller::InstallBindings() {
    // The search needs the complete component types, which is why their headers are included here
    // while the class's header only declares them.
    const Scene& scene = GetScene();
    // Only active components are found, so one that is inactive at this moment leaves its link
    // empty, and activating it later does not fill the link. Calling InstallBindings again repeats
    // every search and overwrites each link, also with an empty result. No line here reads a link
    // set by another, so their order does not matter.
    SetPlayerRespawnerLink(scene.FindFirstActiveComponent<PlayerRespawner>());
    SetDieWindowLink(scene.FindFirstActiveComponent<DieWindow>());
    SetPlayerBarsUILink(scene.FindFirstActiveComponent<PlayerBarsUI>());
    SetHungryLink(scene.FindFirstActiveComponent<Hungry>());
    SetChangeControllerLink(scene.FindFirstActiveComponent<ChangePlayerController>());
    SetArrowTargetHandlerLink(scene.FindFirstActiveComponent<ArrowTargetHandler>());
    SetUniversalPopUpLink(scene.FindFirstActiveComponent<UniversalPopUp>());
    SetWindowInfoPopUpLink(scene.FindFirstActiveComponent<WindowInfoPopUp>());
    SetArmorChangerLink(scene.FindFirstActiveComponent<ArmorChanger>());
    SetPlayerAnimatorControllerLink(scene.FindFirstActiveComponent<PlayerAnimatorController>());
    SetCraftLink(scene.FindFirstActiveComponent<Craft>());
    SetInventoryLink(scene.FindFirstActiveComponent<InventoryUI>());
    SetChestUILink(scene.FindFirstActiveComponent<ChestUI>());
    SetSkinChangerLink(scene.FindFirstActiveComponent<SkinChanger>());
    SetShopLink(scene.FindFirstActiveComponent<Shop>());
    SetFireUILink(scene.FindFirstActiveComponent<FireUI>());
    SetPlayerEventsHandlerLink(scene.FindFirstActiveComponent<PlayerEventsHandler>());
    SetRightInventoryPanelLink(scene.FindFirstActiveComponent<RightInventoryPanel>());
    SetRightCraftPanelLink(scene.FindFirstActiveComponent<RightCraftPanel>());
    SetFlyActivatorLink(scene.FindFirstActiveComponent<FlyActivator>());
    SetSettingsChangerLink(scene.FindFirstActiveComponent<SettingsChanger>());
    SetToolsKitLink(scene.FindFirstActiveComponent<ToolsKit>());
    SetTNTKitLink(scene.FindFirstActiveComponent<TNTKit>());
    SetEnemyStatsVisualisatorLink(scene.FindFirstActiveComponent<EnemyStatsVisualisator>());
}

// Touches static members only, so it needs no installer object. A link left out here would keep
// its old reference after the scene is gone.
void GameInstaller::ClearLinks() {
    SetPlayerRespawnerLink({});
    SetDieWindowLink({});
    SetPlayerBarsUILink({});
    SetHungryLink({});
    SetChangeControllerLink({});
    SetArrowTargetHandlerLink({});
    SetUniversalPopUpLink({});
    SetWindowInfoPopUpLink({});
    SetArmorChangerLink({});
    SetPlayerAnimatorControllerLink({});
    SetCraftLink({});
    SetInventoryLink({});
    SetChestUILink({});
    SetSkinChangerLink({});
    SetShopLink({});
    SetFireUILink({});
    SetPlayerEventsHandlerLink({});
    SetRightInventoryPanelLink({});
    SetRightCraftPanelLink({});
    SetFlyActivatorLink({});
    SetSettingsChangerLink({});
    SetToolsKitLink({});
    SetTNTKitLink({});
    SetEnemyStatsVisualisatorLink({});
}

} // namespace hm
