// Shop: the skin shop window.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class Shop : public Component {};

} // namespace hm
