// MainMenuInstaller: fills its links when the menu scene wakes and empties them when it goes.
#include "core/main_menu_installer.h"

#include "crafting/craft.h"
#include "platform/engine/scene.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"

namespace hm {

void MainMenuInstaller::Awake() {
    InstallBindings();
}

void MainMenuInstaller::OnDestroy() {
    ClearLinks();
}

void MainMenuInstaller::InstallBindings() {
    _links.Fill(GetScene());
}

void MainMenuInstaller::ClearLinks() {
    _links.Clear();
}

} // namespace hm
