// AudioSource: plays a clip from a scene object — volume, mute, loop, priority, a mixer group,
// its own pause, whether the listener pause holds it, and how much it sounds from a place.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"

namespace hm {

class AudioSystem;
class GameObject;
struct VoiceStatus;

// All of it is main-thread state; the audio system copies what the mixer needs once a frame,
// in the engine's audio phase, and writes back the playback position.
class AudioSource : public Component {
public:
    static constexpr int DEFAULT_PRIORITY = 128;
    static constexpr int MAX_PRIORITY = 256;
    // Full volume up to the near distance, silent beyond the far one, linear in between.
    static constexpr float DEFAULT_MIN_DISTANCE = 2.0f;
    static constexpr float DEFAULT_MAX_DISTANCE = 40.0f;

    const AudioClipPtr& Clip() const { return _clip; }
    // Giving a different clip stops what was playing.
    void SetClip(AudioClipPtr clip);

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool IsMuted() const { return _isMuted; }
    void SetMuted(bool muted) { _isMuted = muted; }
    bool IsLooping() const { return _isLooping; }
    void SetLooping(bool looping) { _isLooping = looping; }
    // 0 is the most important, 256 the least.
    int Priority() const { return _priority; }
    void SetPriority(int priority);
    // An interface sound or music keeps playing while the listener pause holds the game's sounds.
    bool IsIgnoringListenerPause() const { return _isIgnoringListenerPause; }
    void SetIgnoreListenerPause(bool ignore) { _isIgnoringListenerPause = ignore; }
    const std::shared_ptr<AudioMixerGroup>& OutputGroup() const { return _outputGroup; }
    void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) { _outputGroup = std::move(group); }

    // 0 plays the same everywhere; 1 is fully placed (distance and left/right from the listener).
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    float MinDistance() const { return _minDistance; }
    float MaxDistance() const { return _maxDistance; }
    void SetDistances(float minDistance, float maxDistance);
    // The sound is placed where `target` is while it lives (null detaches); otherwise where
    // this source's object is.
    void AttachTo(GameObject* target) { _attachment = target; }
    GameObject* Attachment() const { return _attachment.Get(); }
    Vec3 Position() const;

    // Starts the clip from the beginning (again). Without a clip, or on an inactive source,
    // nothing plays.
    void Play();
    void Stop();
    // The source's own pause: IsPlaying reads false until UnPause, which goes on where it was.
    void Pause();
    void UnPause();

    // From Play until Stop, the end of a one-shot clip, or a disable. The listener pause does
    // not change it; the source's own Pause does.
    bool IsPlaying() const { return _isPlaying && !_isPaused; }
    bool IsPaused() const { return _isPlaying && _isPaused; }
    // Seconds into the clip, as of the last audio phase.
    double PlaybackTime() const { return _playbackTime; }

    void OnDisable() override;

private:
    friend class AudioSystem;

    // The serial the mixer knows this start by; the status of an older start is ignored.
    void ApplyStatus(const VoiceStatus& status);

    AudioClipPtr _clip;
    std::shared_ptr<AudioMixerGroup> _outputGroup;
    Ref<GameObject> _attachment;
    float _volume = 1.0f;
    float _spatialBlend = 0.0f;
    float _minDistance = DEFAULT_MIN_DISTANCE;
    float _maxDistance = DEFAULT_MAX_DISTANCE;
    int _priority = DEFAULT_PRIORITY;
    bool _isMuted = false;
    bool _isLooping = false;
    bool _isIgnoringListenerPause = false;
    bool _isPlaying = false;
    bool _isPaused = false;
    std::uint32_t _playSerial = 0;
    double _playbackTime = 0.0;
    // The system that mixes this source and the id it knows it by.
    Ref<AudioSystem> _system;
    std::uint64_t _voiceId = 0;
};

} // namespace hm
