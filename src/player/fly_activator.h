// FlyActivator: the pop-up that offers more flight time for a rewarded video.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class FlyActivator : public Component {};

} // namespace hm
