// RightInventoryPanel: the header of the inventory window's character panel.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class RightInventoryPanel : public Component {};

} // namespace hm
