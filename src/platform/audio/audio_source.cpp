// AudioSource state changes; the audio system turns them into mixer voices.
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"

namespace hm {

// Holds the playback settings and the playing, paused and position state of one source. Play bumps
// a serial and registers the source with the engine's AudioSystem, whose audio phase reads that
// state and hands progress back through ApplyStatus. Stop clears the state, and both a change of
// clip and a disable go through it.
void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip)
        return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPriority(int priority) {
    _priority = std::clamp(priority, 0, MAX_PRIORITY);
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    _minDistance = std::max(0.0f, minDistance);
    // Comparing with the stored near distance keeps far at or above near: SetDistances(5, 3) gives
    // 5 and 5.
    _maxDistance = std::max(_minDistance, maxDistance);
}

Vec3 AudioSource::Position() const {
    if (const GameObject* target = _attachment.Get())
        return target->GetTransform().Position();
    return GetTransform().Position();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled())
        return;
    _isPaused = false;
    _playbackTime = 0.0;
    ++_playSerial;
    _isPlaying = _clip != nullptr;
    if (!_isPlaying)
        return;
    AudioSystem& system = AudioSystem::Of(GetEngine());
    // A replay on the same system keeps its entry and voice id; registering again would mix the
    // source twice.
    if (_system.Get() != &system)
        system.Register(*this);
}

void AudioSource::Stop() {
    _isPlaying = false;
    _isPaused = false;
    _playbackTime = 0.0;
}

void AudioSource::Pause() {
    if (_isPlaying)
        _isPaused = true;
}

void AudioSource::UnPause() {
    _isPaused = false;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::ApplyStatus(const VoiceStatus& status) {
    // The serial check stops a late report about the previous start from ending the new one.
    if (status.PlaySerial != _playSerial || !_isPlaying)
        return;
    _playbackTime = status.CursorSeconds;
    if (status.IsFinished)
        _isPlaying = false;
}

} // namespace hm
