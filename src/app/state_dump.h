// The headless runner's view of the game state, as JSON, for scripts and tests to inspect.
#pragma once

#include <string>

namespace hm {

class Engine;

std::string DumpGameState(Engine& engine);

} // namespace hm
