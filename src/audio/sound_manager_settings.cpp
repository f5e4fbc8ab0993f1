// Reading the settings asset and keeping the player's sound settings in the key store.
#include "audio/sound_manager_settings.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"
#include "platform/res/resources.h"
#include "platform/store/key_value_store.h"

namespace hm {

namespace {

// The asset's text form; mixer groups are named, and an empty name means no group.
struct SettingsAsset {
    // LoadAsset copies these four fields over the ones in SoundManagerSettings, so a default set
    // here wins over the same default there; change both together.
    bool AutoPause = true;
    float MusicVolumeCorrection = 1.0f;
    float SoundVolumeCorrection = 1.0f;
    float MusicFadeTime = 2.0f;
    std::string MusicAudioMixerGroup;
    std::string SoundAudioMixerGroup;

    // Ties each field to its key in the asset. A new setting needs a line here and another in
    // LoadAsset, which carries the values across.
    template <class V>
    void Describe(V& v) {
        v("AutoPause", AutoPause);
        v("MusicVolumeCorrection", MusicVolumeCorrection);
        v("SoundVolumeCorrection", SoundVolumeCorrection);
        v("MusicFadeTime", MusicFadeTime);
        v("MusicAudioMixerGroup", MusicAudioMixerGroup);
        v("SoundAudioMixerGroup", SoundAudioMixerGroup);
    }
};

// NaN reads as 0, so a damaged stored value cannot poison every volume computed from it.
float ClampVolume(float volume) {
    // NaN fails the comparison and falls to 0; testing for volume <= 0 instead would hand NaN to
    // std::min, which would return it. So 1.7 gives 1, and -0.2 gives 0.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

void Damaged(const Resources& resources, const std::string& path, const std::string& reason) {
    const auto where = resources.Resolve(path);
    Log::Error("Sound settings " + (where ? where->string() : path) + " cannot be used: " + reason);
}

} // namespace

bool SoundManagerSettings::HasAsset(const Resources& resources) {
    return resources.Resolve(std::string(ASSET_NAME) + std::string(Resources::RECORD_EXTENSION))
        .has_value();
}

// All or nothing: an unreadable text or one unknown group name rejects the whole asset, so a
// caller never gets half-filled settings.
std::optional<SoundManagerSettings> SoundManagerSettings::LoadAsset(const Resources& resources,
                                                                    const AudioSystem& audio) {
    const std::string path = std::string(ASSET_NAME) + std::string(Resources::RECORD_EXTENSION);
    const std::optional<std::string> text = resources.ReadText(path);
    // A missing asset returns without a log entry; only a damaged one is reported.
    if (!text)
        return std::nullopt;
    SettingsAsset asset;
    if (const json::ReadResult read = json::Read(*text, asset); !read) {
        Damaged(resources, path, read.Error);
        return std::nullopt;
    }
    // The player's volumes and mutes keep their defaults here, since the asset does not carry
    // them; LoadSettings fills them in.
    SoundManagerSettings settings;
    settings.AutoPause = asset.AutoPause;
    settings.MusicVolumeCorrection = asset.MusicVolumeCorrection;
    settings.SoundVolumeCorrection = asset.SoundVolumeCorrection;
    settings.MusicFadeTime = asset.MusicFadeTime;
    // The pairs hold pointers, so writing through group changes settings itself although the list
    // is temporary. An empty name is skipped and its group stays null.
    for (auto [name, group] :
         {std::pair{&asset.MusicAudioMixerGroup, &settings.MusicAudioMixerGroup},
          std::pair{&asset.SoundAudioMixerGroup, &settings.SoundAudioMixerGroup}}) {
        if (name->empty())
            continue;
        *group = audio.Group(*name);
        if (!*group) {
            Damaged(resources, path, "there is no mixer group \"" + *name + "\"");
            return std::nullopt;
        }
    }
    return settings;
}

void SoundManagerSettings::SetMusicVolume(float volume) {
    _volumeMusic = ClampVolume(volume);
}

void SoundManagerSettings::SetSoundVolume(float volume) {
    _volumeSound = ClampVolume(volume);
}

void SoundManagerSettings::SaveSettings(KeyValueStore& store) const {
    store.SetFloat(MUSIC_VOLUME_KEY, _volumeMusic);
    store.SetFloat(SOUND_VOLUME_KEY, _volumeSound);
    store.SetInt(MUSIC_MUTE_KEY, _mutedMusic ? 1 : 0);
    store.SetInt(SOUND_MUTE_KEY, _mutedSound ? 1 : 0);
}

void SoundManagerSettings::LoadSettings(const KeyValueStore& store) {
    // Stored volumes pass through the setters to be clamped like any other: a stored 3.0 comes
    // back as 1.
    SetMusicVolume(store.GetFloat(MUSIC_VOLUME_KEY, 1.0f));
    SetSoundVolume(store.GetFloat(SOUND_VOLUME_KEY, 1.0f));
    _mutedMusic = store.GetInt(MUSIC_MUTE_KEY, 0) == 1;
    _mutedSound = store.GetInt(SOUND_MUTE_KEY, 0) == 1;
}

} // namespace hm
