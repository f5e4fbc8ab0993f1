// TNTKit: the explosives kit window, which grants its TNT after a rewarded video.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class TNTKit : public Component {};

} // namespace hm
