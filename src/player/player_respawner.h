// PlayerRespawner: brings the dead or fallen player back, in place, away from death or beside the
// bed.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class PlayerRespawner : public Component {};

} // namespace hm
