// RightCraftPanel: the inventory window's right-hand panel for crafting the selected recipe.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class RightCraftPanel : public Component {};

} // namespace hm
