// NullAudioBackend: no device; every running voice moves on by the frame's real time, so clips
// end after their duration and "is playing" means the same as with a device.
#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mixer.h"

namespace hm {

class NullAudioBackend final : public AudioBackend {
public:
    static constexpr int OUTPUT_RATE = 48000;

    NullAudioBackend() : _mixer(OUTPUT_RATE) {}

    std::string_view Name() const override { return "null"; }
    void Update(const std::vector<MixVoice>& voices, float realDeltaTime,
                std::vector<VoiceStatus>& status) override {
        _mixer.SetVoices(voices);
        _mixer.Advance(realDeltaTime);
        _mixer.ReadStatus(status);
    }

private:
    AudioMixer _mixer;
};

} // namespace hm
