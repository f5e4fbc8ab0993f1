// CommonBackGroundController: the menu's background, whose logo the windows hide while they
// cover the top of the screen and show again when they leave it.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace hm {

class CommonBackGroundController : public Component {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "CommonBackGroundControllerLink";

    explicit CommonBackGroundController(Ref<GameObject> logo = {}) : _logo(logo) {}

    void OpenLogo() { SetLogo(true); }
    void CloseLogo() { SetLogo(false); }
    void OpenAll() { SetLogo(true); }
    void CloseAll() { SetLogo(false); }
    bool IsLogoShown() const {
        const GameObject* logo = _logo.Get();
        return logo != nullptr && logo->ActiveSelf();
    }

private:
    void SetLogo(bool shown) {
        if (GameObject* logo = _logo.Get())
            logo->SetActive(shown);
    }

    Ref<GameObject> _logo;
};

} // namespace hm
