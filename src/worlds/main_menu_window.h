// MainMenuWindow: the menu's first window, whose play button leads to the world list, and the
// place where the settings and language windows are opened from.
#pragma once

#include <functional>

#include "platform/engine/ref.h"
#include "ui/window.h"

namespace hm {

class SurvivalCreativeWindow;

class MainMenuWindow : public Window {
public:
    void SetWorldList(Ref<SurvivalCreativeWindow> worldList) { _worldList = worldList; }
    // Windows of other parts of the menu plug in here; a button without one does nothing.
    std::function<void()> OpenSettings;
    std::function<void()> OpenLanguage;

    void Start() override;
    void OpenSinglePlayWindow();

private:
    Ref<SurvivalCreativeWindow> _worldList;
};

} // namespace hm
