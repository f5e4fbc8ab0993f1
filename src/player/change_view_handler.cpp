// ChangeViewHandler: the press colours and the switch on release.
#include "player/change_view_handler.h"

#include "platform/engine/scene.h"

namespace hm {

void ChangeViewHandler::OnEnable() {
    if (!_changeController)
        _changeController = GetScene().FindFirstActiveComponent<ChangePlayerController>();
}

void ChangeViewHandler::OnPointerDown(const PointerEventData& /*eventData*/) {
    ShowPressed();
}

void ChangeViewHandler::OnPointerUp(const PointerEventData& /*eventData*/) {
    ShowNormal();
    PlayTap();
    if (ChangePlayerController* changeController = _changeController.Get())
        changeController->ChangeController();
}

} // namespace hm
