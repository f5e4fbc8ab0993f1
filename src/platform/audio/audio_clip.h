// AudioClip: decoded sound in memory (16-bit PCM), shared by every source that plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/wav_format.h"

namespace hm {

class AudioClip {
public:
    // A partial last frame is dropped; channels are 1 or 2 and the rate is positive (the WAV
    // reader guarantees both; other callers get a clamp rather than undefined playback).
    AudioClip(std::string name, PcmData pcm);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    std::size_t FrameCount() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    double Duration() const { return static_cast<double>(FrameCount()) / _sampleRate; }
    // Interleaved frames.
    const std::vector<std::int16_t>& Samples() const { return _samples; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<std::int16_t> _samples;
};

// Null stands for "no clip": a missing or unreadable resource.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace hm
