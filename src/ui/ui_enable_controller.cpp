// UIEnableController: the two lists, applied on each click.
#include "ui/ui_enable_controller.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace hm {

// Ties the two lists to the button on the same object. Start subscribes OnClickEvent, and
// OnDestroy withdraws it because the callback captures this and must not outlive the component.
// Without a button nothing is subscribed, though OnClickEvent can still be called directly.
void UIEnableController::Start() {
    _button = GetComponent<Button>();
    if (Button* button = _button.Get())
        _listening = button->OnClick.Subscribe([this] { OnClickEvent(); });
}

void UIEnableController::OnDestroy() {
    // A button destroyed first leaves nothing to unsubscribe from.
    if (Button* button = _button.Get())
        button->OnClick.Unsubscribe(_listening);
}

void UIEnableController::OnClickEvent() {
    EnableControlls();
    DisableControlls();
}

void UIEnableController::EnableControlls() {
    // An empty entry does not end the loop; the objects after it are still switched.
    for (const Ref<GameObject>& entry : EnableList) {
        if (GameObject* go = entry.Get())
            go->SetActive(true);
        else
            Log::Warning("UIEnableController: Some item in enable list is null. Object: " +
                         GetGameObject().Name());
    }
}

void UIEnableController::DisableControlls() {
    for (const Ref<GameObject>& entry : DisableList) {
        if (GameObject* go = entry.Get())
            go->SetActive(false);
        else
            Log::Warning("UIEnableController: Some item in disable list is null. Object: " +
                         GetGameObject().Name());
    }
}

} // namespace hm
