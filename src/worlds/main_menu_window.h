// MainMenuWindow: the main menu's first window, which leads to the world list.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class MainMenuWindow : public Component {};

} // namespace hm
