// SettingsChanger: applies the chosen settings to the world and the views, and stores them.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class SettingsChanger : public Component {};

} // namespace hm
