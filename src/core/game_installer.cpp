// GameInstaller: fills its links when the world scene wakes and empties them when it goes.
#include "core/game_installer.h"

#include "chests/chest_window.h"
#include "crafting/cooking_window.h"
#include "crafting/craft.h"
#include "creatures/enemy_stats_visualisator.h"
#include "platform/engine/scene.h"
#include "player/change_player_controller.h"
#include "player/hungry.h"
#include "player/i_armor_visuals.h"
#include "player/player_animator_controller.h"
#include "player/player_bars_ui.h"
#include "player/player_events_handler.h"
#include "player/player_hooks.h"
#include "settings/settings_changer.h"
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
    _links.Fill(GetScene());
}

void GameInstaller::ClearLinks() {
    _links.Clear();
}

} // namespace hm
