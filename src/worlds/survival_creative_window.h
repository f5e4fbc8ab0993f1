// SurvivalCreativeWindow: the world list: create, load, rename and delete worlds.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class SurvivalCreativeWindow : public Component {};

} // namespace hm
