// DieWindow: the death window with its respawn choices.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class DieWindow : public Component {};

} // namespace hm
