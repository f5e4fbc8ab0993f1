// The WAV reader: what it accepts, and that damaged files give a reason instead of a crash.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/wav_format.h"

namespace hm {
namespace {

// Sample values climb in steps of 397 from -32768 and wrap at 16 bits: index 165 gives 32737 and
// index 166 gives -32402. With 200 samples the data therefore covers nearly the whole range, both
// signs included, so a lost sign or swapped bytes would show.
std::vector<std::int16_t> Ramp(std::size_t count) {
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<int>(i * 397 % 65536) - 32768);
    return samples;
}

// Overwrites two bytes in place, low byte first as WAV stores them. The vector is not grown, so
// `at + 1` must already be inside it.
void PutU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t v) {
    bytes[at] = static_cast<std::uint8_t>(v);
    bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Same rule for four bytes: the shift goes 0, 8, 16, 24, so the lowest byte lands at `at`.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

WavDecodeResult Decode(const std::vector<std::uint8_t>& bytes) {
    return DecodeWav(bytes.data(), bytes.size());
}

TEST(WavFormatTest, ReadsBackWhatItWrites) {
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        // The count is even so that it makes whole frames for both layouts: 200 mono frames or 100
        // stereo ones.
        const std::vector<std::int16_t> samples = Ramp(200);
        const WavDecodeResult result = Decode(EncodeWav(22050, channels, samples));
        ASSERT_TRUE(result.IsOk()) << result.Error;
        EXPECT_EQ(result.Pcm.SampleRate, 22050);
        EXPECT_EQ(result.Pcm.Channels, channels);
        EXPECT_EQ(result.Pcm.Samples, samples);
    }
}

TEST(WavFormatTest, SkipsUnknownChunksAndTheirPadByte) {
    std::vector<std::uint8_t> bytes = EncodeWav(8000, 1, Ramp(10));
    // A 3-byte "LIST" chunk (plus its pad byte) between the header and "fmt ".
    const std::vector<std::uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is just past "RIFF", the size field and "WAVE", where the first chunk starts. The
    // chunk's length says 3 but it occupies 4 bytes of payload, so a reader that ignored the pad
    // would look for "fmt " one byte too early.
    bytes.insert(bytes.begin() + 12, extra.begin(), extra.end());
    // The RIFF size leaves out the first 8 bytes of the file. It has to grow with the insertion:
    // 44 header bytes, 20 sample bytes and 12 extra make 76, so 68 is written.
    PutU32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    const WavDecodeResult result = Decode(bytes);
    ASSERT_TRUE(result.IsOk()) << result.Error;
    EXPECT_EQ(result.Pcm.Samples, Ramp(10));
}

TEST(WavFormatTest, DamagedHeadersAreRefusedWithAReason) {
    // The offsets in the table rely on this layout: "fmt " at 12, "data" at 36, samples from 44.
    // Eight samples are 16 bytes, so a data length of 15 still fits in the file and is refused for
    // being odd. Adding 1 to a tag changes just its first stored byte.
    const std::vector<std::uint8_t> good = EncodeWav(22050, 1, Ramp(8));
    struct Case {
        const char* What;
        std::size_t At;
        std::uint32_t Value;
        int Width; // bytes written at `At`
        const char* Expected;
    };
    const Case cases[] = {
        {"not RIFF", 0, 0x46464952u + 1, 4, "not a RIFF file"},
        {"not WAVE", 8, 0x45564157u + 1, 4, "not WAVE"},
        {"RIFF longer than the file", 4, 100000, 4, "the RIFF header says"},
        {"fmt too short", 16, 8, 4, "fmt chunk of 8 bytes"},
        {"compressed", 20, 3, 2, "format tag 3"},
        {"three channels", 22, 3, 2, "3 channels"},
        {"no sample rate", 24, 0, 4, "sample rate 0 Hz"},
        {"eight bits", 34, 8, 2, "8 bits per sample"},
        {"wrong block align", 32, 4, 2, "block align 4"},
        {"data longer than the file", 40, 5000, 4, "chunk 'data' at byte 36 says 5000 bytes"},
        {"odd data length", 40, 15, 4, "not a whole number"},
        {"data renamed", 36, 0x61746164u + 1, 4, "no data chunk"},
        {"fmt renamed", 12, 0x20746d66u + 1, 4, "comes before any fmt chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case damages a fresh copy, so a single field is wrong and the reason can be tied to
        // it.
        std::vector<std::uint8_t> bytes = good;
        if (c.Width == 2)
            PutU16(bytes, c.At, static_cast<std::uint16_t>(c.Value));
        else
            PutU32(bytes, c.At, c.Value);
        const WavDecodeResult result = Decode(bytes);
        EXPECT_FALSE(result.IsOk());
        EXPECT_NE(result.Error.find(c.Expected), std::string::npos) << result.Error;
    }
}

TEST(WavFormatTest, EveryTruncationIsRefused) {
    const std::vector<std::uint8_t> good = EncodeWav(22050, 2, Ramp(40));
    // Runs from an empty input to one byte short of the full 124 bytes, so the cuts fall inside
    // the headers, between chunks and within the samples.
    for (std::size_t size = 0; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        const WavDecodeResult result = DecodeWav(good.data(), size);
        EXPECT_FALSE(result.IsOk());
        EXPECT_FALSE(result.Error.empty());
    }
}

TEST(WavFormatTest, GarbageNeverReadsOutOfBounds) {
    // Random bytes behind a plausible header: the reader must stop on its own checks (the
    // sanitizers catch any stray read).
    std::uint64_t state = 12345;
    // The fixed seed makes each run produce the same 300 inputs, so a failure can be repeated.
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = EncodeWav(22050, 1, Ramp(16));
        // The first 12 bytes stay intact, otherwise most inputs would be refused at the RIFF and
        // WAVE tags and never reach the chunk parsing.
        for (std::size_t i = 12; i < bytes.size(); ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // The top four bits give 0 to 15, so about 3 in 16 bytes are replaced.
            if ((state >> 60) < 3)
                bytes[i] = static_cast<std::uint8_t>(state >> 32);
        }
        // The top five bits cut 0 to 31 bytes off the end. The file is 76 bytes long, so the
        // subtraction cannot go below zero.
        bytes.resize(bytes.size() - static_cast<std::size_t>(state >> 59));
        const WavDecodeResult result = Decode(bytes);
        if (result.IsOk()) {
            // A sample takes two bytes, so an accepted result cannot hold more samples than the
            // input had room for.
            EXPECT_LE(result.Pcm.Samples.size() * 2, bytes.size());
        }
    }
}

TEST(WavFormatTest, NullInputIsRefused) {
    EXPECT_FALSE(DecodeWav(nullptr, 0).IsOk());
}

} // namespace
} // namespace hm
