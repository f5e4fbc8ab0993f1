// Hungry: drains the player's hunger over time, and health once hunger is gone.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class Hungry : public Component {};

} // namespace hm
