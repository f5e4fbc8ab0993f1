// InGameMusic: the world's tracks one after another, from a random first one, for as long as
// the world scene runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace hm {

class InGameMusic : public Component {
public:
    static constexpr float CHECK_INTERVAL = 1.0f;

    explicit InGameMusic(std::vector<std::string> musicNames)
        : _musicNames(std::move(musicNames)) {}

    void Start() override;
    void OnDisable() override;

    int NextMusicId() const { return _nextMusicId; }
    const std::shared_ptr<SoundManager::SMMusic>& Current() const { return _music; }

private:
    void PlayCurrent();
    // Checks once a second whether the track still plays; at its end the next one starts.
    Routine CheckMusic();

    std::vector<std::string> _musicNames;
    int _nextMusicId = 0;
    std::shared_ptr<SoundManager::SMMusic> _music;
};

} // namespace hm
