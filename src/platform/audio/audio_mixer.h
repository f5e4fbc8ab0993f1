// AudioMixer: the mixing core shared by every backend. It keeps one playback cursor per voice,
// sums voices into a stereo float block, and can also advance cursors without producing sound.
// It does no locking and no allocation while rendering; a backend that renders on another
// thread guards it (see sdl_audio_backend.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace hm {

// What the main thread tells the mixer about one playing source, once per frame.
struct MixVoice {
    std::uint64_t Id = 0;
    AudioClipPtr Clip;
    // Changes whenever the source is (re)started; the mixer then plays from the beginning.
    std::uint32_t PlaySerial = 0;
    // Playing, not paused by itself, and not held by the listener pause.
    bool IsRunning = false;
    bool IsLooping = false;
    // 0 is the most important; when more voices run than can be heard, the least important
    // keep time silently.
    int Priority = 128;
    float GainLeft = 1.0f;
    float GainRight = 1.0f;
};

// What the mixer reports back, in the order of the last SetVoices.
struct VoiceStatus {
    std::uint64_t Id = 0;
    std::uint32_t PlaySerial = 0;
    double CursorSeconds = 0.0;
    // A one-shot voice that reached the end of its clip.
    bool IsFinished = false;
};

class AudioMixer {
public:
    static constexpr int MAX_AUDIBLE_VOICES = 32;

    explicit AudioMixer(int outputRate);

    int OutputRate() const { return _outputRate; }

    // Voices must come sorted by Id (the audio system hands them over in registration order).
    // A voice keeps its cursor while its Id and PlaySerial stay the same.
    void SetVoices(const std::vector<MixVoice>& voices);
    // Moves every running voice on by `seconds` without producing sound.
    void Advance(double seconds);
    // Writes `frames` interleaved stereo frames (overwriting `stereo`) and moves the cursors on.
    void Render(float* stereo, int frames);
    void ReadStatus(std::vector<VoiceStatus>& out) const;

private:
    struct Voice {
        MixVoice Params;
        double Cursor = 0.0; // in frames of the clip
        bool IsFinished = false;
        bool IsAudible = true;
        // Gains at the end of the last rendered block; the next block ramps from them so a
        // volume change does not click.
        float LastLeft = 0.0f;
        float LastRight = 0.0f;
    };

    void MarkAudible();
    void RenderVoice(Voice& voice, float* stereo, int frames) const;

    int _outputRate;
    std::vector<Voice> _voices;
    std::vector<Voice> _spare;
    std::vector<std::size_t> _order;
};

} // namespace hm
