// AvatarView: finding the body and telling when it is on display.
#include "player/avatar_view.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "player/player_looks.h"

namespace hm {

void AvatarView::Start() {
    if (_body)
        return;
    if (const PlayerLooks* looks = GetScene().FindFirstActiveComponent<PlayerLooks>(true))
        _body = looks->Body;
}

bool AvatarView::IsShown() const {
    const InventoryUI* window = _window.Get();
    const CameraImage* picture = _picture.Get();
    return window != nullptr && window->IsInventoryOpen() && picture != nullptr &&
           picture->GetGameObject().ActiveInHierarchy() && _body;
}

} // namespace hm
