// ToolsKit: the tools kit window, which grants its tools after a rewarded video.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class ToolsKit : public Component {};

} // namespace hm
