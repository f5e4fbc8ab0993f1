// InventoryScrollRectInstaller: copies its scroll view into the static link when it wakes.
#include "core/inventory_scroll_rect_installer.h"

namespace hm {

void InventoryScrollRectInstaller::Awake() {
    _inventoryScrollRect = _scrollRect;
}

} // namespace hm
