// CommonBackGroundController: shows or hides the main menu's logo behind its windows.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class CommonBackGroundController : public Component {};

} // namespace hm
