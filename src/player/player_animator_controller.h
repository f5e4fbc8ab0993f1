// PlayerAnimatorController: drives the player's body animation and the worn armour's with the same
// parameters.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class PlayerAnimatorController : public Component {};

} // namespace hm
