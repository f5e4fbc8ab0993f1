// AudioSystem: the engine's sound — mixer groups, the listener and its pause, clip loading by
// resource path, and the backend that the sources' voices are handed to in the audio phase.
//
// One per engine, on a hidden object of the persistent scene, so it lives exactly as long as
// the engine's objects do. `Of(engine)` makes one with the null backend when the app has not
// installed a device backend, so game code never needs to check.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_load_request.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/res/resources.h"

namespace hm {

class Engine;
struct Time;

class AudioSystem final : public Component {
public:
    static constexpr std::string_view OBJECT_NAME = "Audio";
    static constexpr std::string_view SOUND_GROUP = "Sound";
    static constexpr std::string_view MUSIC_GROUP = "Music";
    static constexpr std::string_view CLIP_EXTENSION = ".wav";

    // The engine's system (registered while it lives: `engine.System<AudioSystem>()` finds
    // it), made on first use with the null backend.
    static AudioSystem& Of(Engine& engine);
    // Puts `backend` in place (on the existing system, or a new one).
    static AudioSystem& Install(Engine& engine, std::unique_ptr<AudioBackend> backend);

    AudioSystem();
    ~AudioSystem() override;

    AudioBackend& Backend() { return *_backend; }
    // Null puts the null backend back.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Where clips are read from; the data roots by default. Changing it drops cached clips.
    const Resources& GetResources() const { return _resources; }
    void SetResources(Resources resources);

    // "Sound" and "Music" exist from the start; an unknown name gives null.
    std::shared_ptr<AudioMixerGroup> Group(std::string_view name) const;

    // Holds every source that does not ignore the listener pause where it is.
    bool IsListenerPaused() const { return _isListenerPaused; }
    void SetListenerPaused(bool paused) { _isListenerPaused = paused; }
    AudioListener* Listener() const { return _listener.Get(); }
    void SetListener(AudioListener* listener) { _listener = listener; }

    // A clip by resource path ("SoundManager/Sounds/tap"; ".wav" is assumed when the name has
    // no extension). Missing gives null; an unreadable file gives null and one logged error.
    // Clips are cached by path.
    AudioClipPtr LoadClip(std::string_view path);
    // The same, finished at the start of a later frame.
    std::shared_ptr<AudioLoadRequest> LoadClipAsync(std::string_view path);

    // Sources that have played through this system and still exist.
    std::size_t SourceCount() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class AudioSource;

    struct Entry {
        std::uint64_t Id;
        Ref<AudioSource> Source;
    };

    void Register(AudioSource& source);
    void CompleteLoads(const Time& time);
    void Mix(const Time& time);
    MixVoice VoiceOf(const AudioSource& source, std::uint64_t id) const;

    std::unique_ptr<AudioBackend> _backend;
    Resources _resources;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, AudioClipPtr, std::less<>> _clips;
    std::vector<std::shared_ptr<AudioLoadRequest>> _pendingLoads;
    std::vector<Entry> _entries;
    std::vector<MixVoice> _voices;
    std::vector<VoiceStatus> _status;
    std::uint64_t _lastId = 0;
    Ref<AudioListener> _listener;
    bool _isListenerPaused = false;
    Subscription _inputPhase;
    Subscription _audioPhase;
};

} // namespace hm
