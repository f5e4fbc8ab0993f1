// PlayerBarsUI: the HUD's health and hunger bars.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class PlayerBarsUI : public Component {};

} // namespace hm
