// ChangePlayerController: switches between the first- and third-person views and says which one is
// active.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class ChangePlayerController : public Component {};

} // namespace hm
