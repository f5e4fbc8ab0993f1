// InventoryUI: runs the inventory window (backpack grid, recipe tabs, quick panel, armour slots).
#pragma once

#include "platform/engine/component.h"

namespace hm {

class InventoryUI : public Component {};

} // namespace hm
