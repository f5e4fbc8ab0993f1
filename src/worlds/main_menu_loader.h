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
    static constexpr float DELAY = 0.5f;

    void Start() override { StartRoutine(LoadMainMenu()); }
    void Update() override { _waited += GetEngine().GetTime().deltaTime; }
    // How far the hand-over has come, 0 to 1, for the loading screen's bar.
    float Progress() const { return _waited >= DELAY ? 1.0f : _waited / DELAY; }

private:
    // Game time: while the clock is frozen (an ad showing) the hand-over waits too.
    Routine LoadMainMenu() {
        co_await WaitSeconds{DELAY};
        GetEngine().LoadScene(MAIN_MENU_SCENE_NAME);
    }

    float _waited = 0.0f;
};

} // namespace hm
