// The RIFF/WAVE container for 16-bit PCM: a reader that checks every length against what is left
// of the file, and the writer the sound generator uses. No engine types, so tools can link it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hm {

struct PcmData {
    int SampleRate = 0;
    int Channels = 0;
    // Interleaved frames.
    std::vector<std::int16_t> Samples;
};

struct WavDecodeResult {
    PcmData Pcm;
    // Empty on success, else what is wrong and at which byte, for the log.
    std::string Error;

    bool IsOk() const { return Error.empty(); }
};

// Accepts PCM format 1, 16 bits, one or two channels. Never reads past `size` and never
// allocates more than the file holds, whatever its headers claim.
WavDecodeResult DecodeWav(const std::uint8_t* data, std::size_t size);

// A canonical 44-byte header followed by the samples.
std::vector<std::uint8_t> EncodeWav(int sampleRate, int channels,
                                    const std::vector<std::int16_t>& samples);

} // namespace hm
