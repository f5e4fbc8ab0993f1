// InGameMusic's track order.
#include "worlds/in_game_music.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace hm {

// Plays a list of tracks in a loop without end. Start picks a random index and launches the
// routine that polls the current source and moves on by one; an empty list stops there, which also
// keeps the routine's modulo from dividing by zero.
void InGameMusic::Start() {
    if (_musicNames.empty())
        return;
    _nextMusicId = GetEngine().GetRandom().Range(0, static_cast<int>(_musicNames.size()));
    PlayCurrent();
    StartRoutine(CheckMusic());
}

void InGameMusic::PlayCurrent() {
    _music = SoundManager::PlayMusic(_musicNames[static_cast<std::size_t>(_nextMusicId)]);
    if (_music) {
        if (AudioSource* source = _music->Source.Get())
            source->SetLooping(false);
    }
}

Routine InGameMusic::CheckMusic() {
    for (;;) {
        const AudioSource* source = _music ? _music->Source.Get() : nullptr;
        if (source != nullptr && source->IsPlaying()) {
            co_await WaitSeconds{CHECK_INTERVAL};
            continue;
        }
        // Wraps to the first track: with three names, index 2 gives (2 + 1) % 3 = 0.
        _nextMusicId = (_nextMusicId + 1) % static_cast<int>(_musicNames.size());
        if (_music) {
            // The finished object goes before PlayCurrent overwrites _music, the handle through
            // which it is reached here.
            if (AudioSource* finished = _music->Source.Get())
                GetEngine().Destroy(finished->GetGameObject());
        }
        PlayCurrent();
        // A track that cannot play (no clip) would otherwise be retried every frame.
        co_await WaitSeconds{CHECK_INTERVAL};
    }
}

void InGameMusic::OnDisable() {
    StopAllRoutines();
    if (SoundManager::IsValid())
        SoundManager::StopMusic();
}

} // namespace hm
