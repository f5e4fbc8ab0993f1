// MainMenuLoader: the loading scene's component, which hands the application over to the main
// menu shortly after start-up.
#pragma once

#include "core/scene_names.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/routine.h"

namespace hm {

class MainMenuLoader : public Component {
public:
    void Start() override { StartRoutine(LoadMainMenu()); }

private:
    // Game time: while the clock is frozen (an ad showing) the hand-over waits too.
    Routine LoadMainMenu() {
        co_await WaitSeconds{0.5f};
        GetEngine().LoadScene(MAIN_MENU_SCENE_NAME);
    }
};

} // namespace hm
