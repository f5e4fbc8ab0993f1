// MainMenuWindow: the menu's first window, whose play button leads to the world list; the
// language, privacy and social page buttons sit on it too.
#pragma once

#include "platform/engine/ref.h"
#include "ui/window.h"

namespace hm {

class SurvivalCreativeWindow;

class MainMenuWindow : public Window {
public:
    void SetWorldList(Ref<SurvivalCreativeWindow> worldList) { _worldList = worldList; }

    void Start() override;
    void OpenSinglePlayWindow();

private:
    Ref<SurvivalCreativeWindow> _worldList;
};

} // namespace hm
