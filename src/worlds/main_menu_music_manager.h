// MainMenuMusicManager: the menu's own track, from the menu's start until the menu is left.
#pragma once

#include <string_view>

#include "audio/sound_manager.h"
#include "platform/engine/component.h"

namespace hm {

class MainMenuMusicManager : public Component {
public:
    static constexpr std::string_view MUSIC_NAME = "mainmenu";

    void Start() override { SoundManager::PlayMusic(MUSIC_NAME); }
    // The sound manager may already be gone when the application shuts down.
    void OnDisable() override {
        if (SoundManager::IsValid())
            SoundManager::StopMusic();
    }
};

} // namespace hm
