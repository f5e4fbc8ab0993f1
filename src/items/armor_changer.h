// ArmorChanger: puts the models of worn armour on the player's avatar and takes them off.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class ArmorChanger : public Component {};

} // namespace hm
