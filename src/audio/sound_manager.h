// SoundManager: the one sound manager of the application — sounds by name (loaded one at a
// time, capped per name and in all), one music track with fades, the volume and mute switches
// that persist, and the automatic pause of game sounds while game time stands still.
//
// The static operations reach the instance and create it on first use in the engine given to
// UseEngine; with no engine given they do nothing (a refused handle, no track).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/sm_sound.h"
#include "audio/sound_manager_settings.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace hm {

class Engine;

class SoundManager : public Component {
public:
    // The current track.
    class SMMusic {
        std::string _name;

    public:
        SMMusic(std::string name, Ref<AudioSource> source)
            : _name(std::move(name)), Source(std::move(source)) {}
        const std::string& Name() const { return _name; }

        Ref<AudioSource> Source;
        float Timer = 0.0f;
        float FadingTime = 0.0f;
        float TargetVolume = 1.0f;
        bool FadingIn = false;
    };

    // A track on its way out.
    class SMMusicFadingOut {
        std::string _name;

    public:
        SMMusicFadingOut(std::string name, Ref<AudioSource> source)
            : _name(std::move(name)), Source(std::move(source)) {}
        const std::string& Name() const { return _name; }

        Ref<AudioSource> Source;
        float Timer = 0.0f;
        float FadingTime = 0.0f;
        float StartVolume = 0.0f;
    };

    static constexpr std::string_view OBJECT_NAME = "SoundManager (singleton)";
    static constexpr std::string_view SOUNDS_FOLDER = "SoundManager/Sounds/";
    static constexpr std::string_view MUSIC_FOLDER = "SoundManager/Music/";
    static constexpr std::string_view SOUND_OBJECT_PREFIX = "Sound: ";
    static constexpr std::string_view MUSIC_OBJECT_PREFIX = "Music: ";
    static constexpr int MAX_SOUNDS_OF_ONE_NAME = 9;
    static constexpr int MAX_SOUNDS = 17;
    static constexpr int SOUND_PRIORITY = 128;
    static constexpr int MUSIC_PRIORITY = 0;
    // Below this time scale the game counts as paused.
    static constexpr float AUTO_PAUSE_TIME_SCALE = 0.1f;

    // Where the instance is made on first use. Giving an engine (or null) starts afresh: the
    // instance, "initialised" and "quitting" are forgotten.
    static void UseEngine(Engine* engine);

    // The instance, made if needed; null when no engine was given or the manager is gone.
    static SoundManager* Instance();
    // False once the manager has been destroyed.
    static bool IsValid();

    static std::shared_ptr<SMSound> PlaySound(std::string_view name);
    static std::shared_ptr<SMSound> PlaySoundUI(std::string_view name);
    static std::shared_ptr<SMSound> PlaySound(AudioClipPtr clip);
    static std::shared_ptr<SMSound> PlaySoundUI(AudioClipPtr clip);
    // `delay` counts game time for a pausable sound and real time otherwise.
    static void PlaySoundWithDelay(std::string_view name, float delay, bool pausable);
    static std::shared_ptr<SMMusic> PlayMusic(std::string_view name);
    static void StopMusic();
    // Only while AutoPause is off; otherwise the time scale decides.
    static void Pause();
    static void UnPause();
    static void StopAllPausableSounds();
    static void SetMusicVolume(float volume);
    static float GetMusicVolume();
    static void SetSoundVolume(float volume);
    static float GetSoundVolume();
    static void SetMusicMuted(bool muted);
    static bool GetMusicMuted();
    static void SetSoundMuted(bool muted);
    static bool GetSoundMuted();

    void Stop(SMSound& sound);
    SoundManagerSettings& GetSettings() { return _settings; }

    // What the manager holds now, for tests and the state dump.
    const std::vector<std::shared_ptr<SMSound>>& Sounds() const { return _sounds; }
    const std::shared_ptr<SMMusic>& Music() const { return _music; }
    const std::vector<SMMusicFadingOut>& MusicFadingsOut() const { return _musicFadingsOut; }
    bool IsLoadingInProgress() const { return _loadingInProgress; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<SMSound> PlaySoundNamed(std::string_view name, bool pausable);
    std::shared_ptr<SMSound> PlaySoundClip(AudioClipPtr clip, bool pausable);
    // Steps 1 to 4 shared by both: the source object, or null when the sound is refused.
    AudioSource* AddSoundSource(SMSound& sound, bool pausable);
    std::shared_ptr<SMMusic> PlayMusicNamed(std::string_view name);
    void StopCurrentMusic();
    void StopPausableSounds();
    void SetListenerPause(bool paused);

    void ApplyMusicVolume();
    void ApplySoundVolume();
    void ApplyMusicMuted();
    void ApplySoundMuted();
    void SaveSettings();

    void FreeOneFinishedSound();
    void UpdateFadingOut(float realDeltaTime);
    void UpdateFadingIn(float realDeltaTime);

    Routine LoadSound(std::shared_ptr<SMSound> sound);
    Routine PlayDelayed(std::string name, float delay, bool pausable);

    AudioSystem& Audio();

    SoundManagerSettings _settings;
    std::vector<std::shared_ptr<SMSound>> _sounds;
    std::shared_ptr<SMMusic> _music;
    std::string _currentMusicName;
    std::vector<SMMusicFadingOut> _musicFadingsOut;
    bool _loadingInProgress = false;

    static inline Ref<SoundManager> _instance;
    static inline bool _inited = false;
    static inline bool applicationIsQuitting = false;
    // Stands for the engine given to UseEngine: empty once that engine's objects are gone, so
    // a manager is never made in an engine that no longer exists.
    static inline Ref<AudioSystem> _engineAudio;
};

} // namespace hm
