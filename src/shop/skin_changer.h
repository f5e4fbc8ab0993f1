// SkinChanger: puts the chosen skin on the player's model.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class SkinChanger : public Component {};

} // namespace hm
