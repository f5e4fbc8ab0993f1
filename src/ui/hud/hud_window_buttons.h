// HudWindowButtons: the HUD's inventory, shop and pause buttons and their keys. Each raises
// its event; the window it names opens itself on it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace hm {

class HudWindowButtons : public Component {
public:
    Event<> OnOpenInventory;
    Event<> OnOpenShop;
    Event<> OnPause;

    // Each is refused while a window already covers the world.
    void OpenInventory();
    void OpenShop();
    void Pause();

    // How often each was asked for since the scene started (the state dump shows them).
    int InventoryRequests() const { return _inventoryRequests; }
    int ShopRequests() const { return _shopRequests; }
    int PauseRequests() const { return _pauseRequests; }

    // The keyboard's and scripts' inventory and pause buttons ask the same.
    void Update() override;

private:
    int _inventoryRequests = 0;
    int _shopRequests = 0;
    int _pauseRequests = 0;
};

} // namespace hm
