// The player-facing messages of the item, crafting and chest rules: localization terms shown
// through the world scene's message pop-up.
#pragma once

#include <string_view>

namespace hm {

// Queues `term` on the scene's UniversalPopUp; does nothing when the scene has none.
void ShowPopUpMessage(std::string_view term);

} // namespace hm
