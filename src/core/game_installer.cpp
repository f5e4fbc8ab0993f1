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

void GameInstaller::Awake() {
    InstallBindings();
}

void GameInstaller::OnDestroy() {
    ClearLinks();
}

void GameInstaller::InstallBindings() {
    _links.Fill(GetScene());
}

void GameInstaller::ClearLinks() {
    _links.Clear();
}

} // namespace hm
