// SoundManagerSettings: the sound manager's tuning (from the "SoundManagerSettings" asset) and
// the player's volumes and mute switches, which persist in the key-value store.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/audio/audio_mixer_group.h"

namespace hm {

class AudioSystem;
class KeyValueStore;
class Resources;

class SoundManagerSettings {
public:
    static constexpr std::string_view ASSET_NAME = "SoundManagerSettings";
    static constexpr std::string_view MUSIC_VOLUME_KEY = "SM_MusicVolume";
    static constexpr std::string_view SOUND_VOLUME_KEY = "SM_SoundVolume";
    static constexpr std::string_view MUSIC_MUTE_KEY = "SM_MusicMute";
    static constexpr std::string_view SOUND_MUTE_KEY = "SM_SoundMute";

    // The asset from the resource root ("SoundManagerSettings.json"); its mixer groups are
    // looked up by name in `audio`. Empty when the asset is missing, or damaged (then the
    // file and the reason are logged as an error).
    static std::optional<SoundManagerSettings> LoadAsset(const Resources& resources,
                                                         const AudioSystem& audio);
    // Whether the asset's file is there at all, damaged or not.
    static bool HasAsset(const Resources& resources);

    bool AutoPause = true;
    float MusicVolumeCorrection = 1.0f;
    float SoundVolumeCorrection = 1.0f;
    float MusicFadeTime = 2.0f;
    std::shared_ptr<AudioMixerGroup> MusicAudioMixerGroup;
    std::shared_ptr<AudioMixerGroup> SoundAudioMixerGroup;

    float GetMusicVolume() const { return _volumeMusic; }
    void SetMusicVolume(float volume);
    float GetSoundVolume() const { return _volumeSound; }
    void SetSoundVolume(float volume);
    bool GetMusicMuted() const { return _mutedMusic; }
    void SetMusicMuted(bool muted) { _mutedMusic = muted; }
    bool GetSoundMuted() const { return _mutedSound; }
    void SetSoundMuted(bool muted) { _mutedSound = muted; }

    // All four keys at once, volumes as floats and mutes as 1 or 0.
    void SaveSettings(KeyValueStore& store) const;
    // Absent keys read as volume 1 and unmuted; a mute counts only when it is exactly 1.
    void LoadSettings(const KeyValueStore& store);

private:
    float _volumeMusic = 1.0f;
    float _volumeSound = 1.0f;
    bool _mutedMusic = false;
    bool _mutedSound = false;
};

} // namespace hm
