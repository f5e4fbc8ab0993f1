// Typing into an input field and picking in a drop-down by name or scene path, as a script's
// "ui NAME type TEXT" and "ui NAME pick N" lines do.
#pragma once

#include <string_view>

namespace hm {

class Engine;

// Focuses the field, replaces its text and ends the edit, so its end-of-edit listeners run as
// after a player's typing. False when there is no active field of that name.
bool TypeIntoWidget(Engine& engine, std::string_view nameOrPath, std::string_view text);
// Picks option `index` as a tap on its row would. False when there is no active drop-down of
// that name or it has no such option.
bool PickInWidget(Engine& engine, std::string_view nameOrPath, int index);

} // namespace hm
