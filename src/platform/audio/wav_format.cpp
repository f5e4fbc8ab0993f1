// RIFF/WAVE reading and writing for 16-bit PCM.
#include "platform/audio/wav_format.h"

#include <cstring>

namespace hm {

namespace {

// Converts between WAV bytes in memory and 16-bit samples. DecodeWav checks the RIFF header, then
// walks the chunks: fmt sets the channel count and rate, and the first data chunk after it ends
// the walk with the samples. Problems come back as text through Fail, not as exceptions. EncodeWav
// writes the same layout in one pass, with the Put helpers mirroring the Read ones.
constexpr std::size_t RIFF_HEADER_SIZE = 12;
constexpr std::size_t CHUNK_HEADER_SIZE = 8;
constexpr std::size_t FMT_MIN_SIZE = 16;
constexpr int PCM_FORMAT = 1;
constexpr int MIN_SAMPLE_RATE = 1000;
constexpr int MAX_SAMPLE_RATE = 192000;

// Building the value from single bytes makes it little-endian on any host and needs no alignment.
// The casts come before the shifts so that a high top byte is not shifted into the sign bit of an
// int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool HasTag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

std::string TagText(const std::uint8_t* p) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(p[i]);
        // Tags come straight from the file and end up in log text, so unprintable bytes are shown
        // as '?'.
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first: 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    // One byte at a time: a range insert of a string literal trips a false overflow warning
    // in some optimising compilers.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

WavDecodeResult Fail(std::string error) {
    WavDecodeResult result;
    result.Error = std::move(error);
    return result;
}

} // namespace

WavDecodeResult DecodeWav(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < RIFF_HEADER_SIZE)
        return Fail("too short for a RIFF header (" + std::to_string(size) + " bytes)");
    if (!HasTag(data, "RIFF"))
        return Fail("not a RIFF file");
    if (!HasTag(data + 8, "WAVE"))
        return Fail("a RIFF file of form '" + TagText(data + 8) + "', not WAVE");
    // 64 bits wide, so adding 8 to a length near the 32-bit limit cannot wrap round to a small
    // number.
    const std::uint64_t declared = ReadU32(data + 4);
    // The RIFF length leaves out its own tag and length field, 8 bytes in all: a file of 244 bytes
    // declares 236.
    if (declared + CHUNK_HEADER_SIZE > size) {
        return Fail("the RIFF header says " + std::to_string(declared + CHUNK_HEADER_SIZE) +
                    " bytes but the file has " + std::to_string(size));
    }
    // Bytes after the declared RIFF length (some writers append tags) are not ours to read.
    const std::size_t end = static_cast<std::size_t>(declared + CHUNK_HEADER_SIZE);

    bool haveFormat = false;
    int channels = 0;
    int sampleRate = 0;
    std::size_t pos = RIFF_HEADER_SIZE;
    while (end - pos >= CHUNK_HEADER_SIZE) {
        const std::uint8_t* chunk = data + pos;
        const std::size_t chunkSize = ReadU32(chunk + 4);
        const std::size_t remaining = end - pos - CHUNK_HEADER_SIZE;
        if (chunkSize > remaining) {
            return Fail("chunk '" + TagText(chunk) + "' at byte " + std::to_string(pos) + " says " +
                        std::to_string(chunkSize) + " bytes but only " + std::to_string(remaining) +
                        " remain");
        }
        const std::uint8_t* body = chunk + CHUNK_HEADER_SIZE;
        if (HasTag(chunk, "fmt ")) {
            // A longer fmt chunk is accepted; its extra bytes are not looked at, and the advance
            // below steps over them.
            if (chunkSize < FMT_MIN_SIZE) {
                return Fail("fmt chunk of " + std::to_string(chunkSize) +
                            " bytes, expected at least " + std::to_string(FMT_MIN_SIZE));
            }
            const int format = ReadU16(body);
            channels = ReadU16(body + 2);
            const std::uint32_t rate = ReadU32(body + 4);
            const int blockAlign = ReadU16(body + 12);
            const int bits = ReadU16(body + 14);
            if (format != PCM_FORMAT)
                return Fail("format tag " + std::to_string(format) + " is not plain PCM (1)");
            if (bits != 16)
                return Fail(std::to_string(bits) + " bits per sample; only 16 is supported");
            if (channels < 1 || channels > 2)
                return Fail(std::to_string(channels) + " channels; only 1 or 2 are supported");
            if (rate < MIN_SAMPLE_RATE || rate > MAX_SAMPLE_RATE)
                return Fail("sample rate " + std::to_string(rate) + " Hz is out of range");
            // One frame holds a 2-byte sample per channel, so this must be 2 for mono and 4 for
            // stereo.
            if (blockAlign != channels * 2) {
                return Fail("block align " + std::to_string(blockAlign) + " does not match " +
                            std::to_string(channels) + " channels of 16 bits");
            }
            sampleRate = static_cast<int>(rate);
            // Set only after every format check has passed, so the data branch can use channels
            // and sampleRate as they are.
            haveFormat = true;
        } else if (HasTag(chunk, "data")) {
            if (!haveFormat)
                return Fail("data chunk at byte " + std::to_string(pos) +
                            " comes before any fmt chunk");
            const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
            // A stereo frame is 4 bytes, so 10 bytes of data would end in half a frame and are
            // refused.
            if (chunkSize % frameBytes != 0) {
                return Fail("data chunk of " + std::to_string(chunkSize) +
                            " bytes is not a whole number of " + std::to_string(frameBytes) +
                            "-byte frames");
            }
            WavDecodeResult result;
            result.Pcm.SampleRate = sampleRate;
            result.Pcm.Channels = channels;
            result.Pcm.Samples.resize(chunkSize / 2);
            // ReadU16 gives the raw bits and the cast restores the sign: bytes FF FF become 65535,
            // then -1.
            for (std::size_t i = 0; i < result.Pcm.Samples.size(); ++i)
                result.Pcm.Samples[i] = static_cast<std::int16_t>(ReadU16(body + 2 * i));
            return result;
        }
        // Chunks are padded to an even length; a missing pad byte at the very end is tolerated.
        const std::size_t advance = CHUNK_HEADER_SIZE + chunkSize + (chunkSize & 1u);
        // For a last chunk of 5 bytes without its pad, advance is 14 while 13 bytes are left, so
        // the walk ends here.
        if (advance > end - pos)
            break;
        pos += advance;
    }
    // Reached when the chunks run out before any data chunk; the message tells whether a fmt chunk
    // was seen.
    return Fail(haveFormat ? "no data chunk" : "no fmt chunk");
}

// Does no checking of its own. The sample count has to be a multiple of channels, or DecodeWav
// will refuse the result for a partial frame.
std::vector<std::uint8_t> EncodeWav(int sampleRate, int channels,
                                    const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // 36 is 4 for "WAVE", 24 for the fmt chunk with its header and 8 for the data header. 100 mono
    // samples make 200 data bytes, a RIFF length of 236 and a file of 244 bytes.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, PCM_FORMAT);
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 48000 Hz in stereo gives 192000.
    PutU32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    // Two bytes per sample make this length even, so no pad byte has to follow the data.
    PutU32(out, dataBytes);
    for (const std::int16_t s : samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

} // namespace hm
