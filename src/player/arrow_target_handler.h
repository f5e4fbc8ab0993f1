// ArrowTargetHandler: the on-screen aim marker shown while the bow is drawn.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class ArrowTargetHandler : public Component {};

} // namespace hm
