// WindowInfoPopUp: the pop-up that explains a window or an item in a few lines.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class WindowInfoPopUp : public Component {};

} // namespace hm
