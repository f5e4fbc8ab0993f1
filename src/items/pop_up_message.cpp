// Messages go to the pop-up published by the world scene's installer.
#include "items/pop_up_message.h"

#include "core/game_installer.h"
#include "ui/universal_pop_up.h"

namespace hm {

void ShowPopUpMessage(std::string_view term) {
    // The pop-up shows what it is given; turning the term into the player's language belongs
    // to the pop-up, which holds the text widget.
    if (UniversalPopUp* popUp = GameInstaller::Link<UniversalPopUp>().Get())
        popUp->SetMessage(term);
}

} // namespace hm
