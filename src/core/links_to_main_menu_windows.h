// LinksToMainMenuWindows: the main menu's two windows, through which menu windows reach each
// other.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class MainMenuWindow;
class SurvivalCreativeWindow;

class LinksToMainMenuWindows : public Component {
public:
    // Assigned when the scene is built.
    Ref<hm::MainMenuWindow> MainMenuWindow;
    Ref<hm::SurvivalCreativeWindow> SurvivalCreativeWindow;
};

} // namespace hm
