// UniversalPopUp: the queued message pop-up shared by every window.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class UniversalPopUp : public Component {};

} // namespace hm
