// Helpers for audio tests: clips of a known length, WAV files in a temporary resource root,
// and a backend that remembers what it was handed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/wav_format.h"

namespace hm::test {

inline PcmData SilentPcm(double seconds, int rate = 8000) {
    PcmData pcm;
    pcm.SampleRate = rate;
    pcm.Channels = 1;
    pcm.Samples.assign(static_cast<std::size_t>(seconds * rate + 0.5), 0);
    return pcm;
}

inline AudioClipPtr SilentClip(std::string name, double seconds) {
    return std::make_shared<const AudioClip>(std::move(name), SilentPcm(seconds));
}

inline std::string WavBytes(double seconds) {
    const PcmData pcm = SilentPcm(seconds);
    const std::vector<std::uint8_t> bytes = EncodeWav(pcm.SampleRate, 1, pcm.Samples);
    return std::string(bytes.begin(), bytes.end());
}

// The null backend's behaviour, plus a copy of the last voices it was given.
class RecordingBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "recording"; }
    void Update(const std::vector<MixVoice>& voices, float realDeltaTime,
                std::vector<VoiceStatus>& status) override {
        LastVoices = voices;
        _inner.Update(voices, realDeltaTime, status);
    }

    std::vector<MixVoice> LastVoices;

private:
    NullAudioBackend _inner;
};

} // namespace hm::test
