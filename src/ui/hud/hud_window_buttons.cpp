// The HUD's window buttons.
#include "ui/hud/hud_window_buttons.h"

#include "platform/engine/engine.h"
#include "ui/button_handler.h"
#include "ui/ui_observer.h"

namespace hm {

void HudWindowButtons::OpenInventory() {
    if (UIObserver::IsUIOpen)
        return;
    ++_inventoryRequests;
    OnOpenInventory.Raise();
}

void HudWindowButtons::OpenShop() {
    if (UIObserver::IsUIOpen)
        return;
    ++_shopRequests;
    OnOpenShop.Raise();
}

void HudWindowButtons::Pause() {
    if (UIObserver::IsUIOpen)
        return;
    ++_pauseRequests;
    OnPause.Raise();
}

void HudWindowButtons::Update() {
    const InputState& input = GetEngine().Input();
    if (input.IsDown(InputButton::Inventory))
        OpenInventory();
    // The pause key is the pause handler's own (it opens the window on the key's release).
}

} // namespace hm
