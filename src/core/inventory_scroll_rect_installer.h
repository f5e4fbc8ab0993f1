// InventoryScrollRectInstaller: publishes the inventory window's scrolling list for the slots.
#pragma once

#include "core/execution_order.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/scroll_rect.h"

namespace hm {

class InventoryScrollRectInstaller : public Component {
public:
    // `scrollRect` is the scroll view this installer sits on.
    explicit InventoryScrollRectInstaller(Ref<ScrollRect> scrollRect = {})
        : _scrollRect(scrollRect) {}

    int ExecutionOrder() const override { return INSTALLER_EXECUTION_ORDER; }
    void Awake() override;

    // Deliberately not cleared when the installer goes: the next world scene's installer
    // overwrites it, and a Ref to a destroyed list reads empty meanwhile.
    static Ref<ScrollRect> InventoryScrollRectLink() { return _inventoryScrollRect; }

private:
    Ref<ScrollRect> _scrollRect;
    static inline Ref<ScrollRect> _inventoryScrollRect;
};

} // namespace hm
