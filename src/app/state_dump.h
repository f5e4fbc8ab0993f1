// The headless runner's view of the game state, as JSON, for scripts and tests to inspect.
#pragma once

#include <string>

namespace hm {

class Engine;
class Localization;

// `localization`, when given, names the current language in the settings section.
std::string DumpGameState(Engine& engine, const Localization* localization = nullptr);

} // namespace hm
