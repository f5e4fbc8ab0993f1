// DieWindow: the death window with its three ways back — a rewarded video, a free respawn far
// away, and a respawn at the bed when one is known.
#pragma once

#include "platform/engine/ref.h"
#include "ui/window.h"

namespace hm {

class Button;
class Image;
class PlayerAvatar;
class PlayerRespawner;

class DieWindow : public Window {
public:
    struct Parts {
        Ref<Button> Respawn;
        Ref<Button> FreeRespawn;
        Ref<Button> RespawnBesideBed;
        Ref<Image> BedIcon;
    };

    explicit DieWindow(Parts parts) : _parts(parts) {}

    void Start() override;

    void SetRespawner(Ref<PlayerRespawner> respawner) { _playerRespawner = respawner; }

    void OpenWindow() override;
    void CloseWindow() override;

    // The sprites of the bed button's icon without and with a known bed.
    static constexpr std::string_view WHITE_SPRITE = "Textures/UI/Button";
    static constexpr std::string_view GREEN_SPRITE = "Textures/UI/ButtonGreen";

private:
    PlayerAvatar* Avatar() const;

    Parts _parts;
    Ref<PlayerRespawner> _playerRespawner;
};

} // namespace hm
