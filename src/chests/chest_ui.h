// ChestUI: the window that shows a chest's or a backpack's items beside the inventory.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class ChestUI : public Component {};

} // namespace hm
