// Craft: holds the loaded recipe sets and whether crafting runs or a workbench is active.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class Craft : public Component {};

} // namespace hm
