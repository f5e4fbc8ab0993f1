// DieWindow: the bed option follows the known bed; the buttons call the respawner.
#include "player/die_window.h"

#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/player_respawner.h"
#include "ui/ui_observer.h"

namespace hm {

// Wires three buttons to three respawner methods and brings the bed option in step with the
// avatar's last bed each time the window opens. Opening and closing also set the shared UIObserver
// flag, which makes ChangePlayerController refuse the view key while the window is up.
void DieWindow::Start() {
    Window::Start();
    if (!_playerRespawner)
        _playerRespawner = GetScene().FindFirstActiveComponent<PlayerRespawner>();
    const Ref<DieWindow> self(*this);
    auto bind = [self](Ref<Button> button, void (PlayerRespawner::*respawn)()) {
        if (Button* b = button.Get())
            b->OnClick.AddSceneListener([self, respawn] {
                // The respawner is read at click time, so one set after Start is still used, and a
                // click without one does nothing.
                if (DieWindow* w = self.Get(); w != nullptr && w->_playerRespawner)
                    (w->_playerRespawner.Get()->*respawn)();
            });
    };
    bind(_parts.Respawn, &PlayerRespawner::RespawnForVideo);
    bind(_parts.FreeRespawn, &PlayerRespawner::RespawnFree);
    bind(_parts.RespawnBesideBed, &PlayerRespawner::RespawnBesideBed);
}

PlayerAvatar* DieWindow::Avatar() const {
    const VoxelWorld* world = VoxelWorld::Of(&GetScene());
    GameObject* player = world != nullptr ? world->PlayerObject.Get() : nullptr;
    return player != nullptr ? player->GetComponent<PlayerAvatar>() : nullptr;
}

void DieWindow::OpenWindow() {
    const PlayerAvatar* avatar = Avatar();
    // A zero LastBedPosition means no bed is known; a missing avatar counts the same, leaving the
    // button disabled.
    const bool hasBed = avatar != nullptr && avatar->LastBedPosition != Vec3(0.0f);
    if (Image* icon = _parts.BedIcon.Get())
        icon->Sprite = std::string(hasBed ? GREEN_SPRITE : WHITE_SPRITE);
    if (Button* bed = _parts.RespawnBesideBed.Get())
        bed->Interactable = hasBed;
    Window::OpenWindow();
    UIObserver::IsUIOpen = true;
}

void DieWindow::CloseWindow() {
    UIObserver::IsUIOpen = false;
    Window::CloseWindow();
}

} // namespace hm
