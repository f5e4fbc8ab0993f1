// PlayerEventsHandler: turns the character controllers' input into the player's actions in the
// world.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class PlayerEventsHandler : public Component {};

} // namespace hm
