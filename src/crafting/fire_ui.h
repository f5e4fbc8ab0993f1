// FireUI: the cooking window of bonfires and furnaces.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class FireUI : public Component {};

} // namespace hm
