// Bitmaps and their PNG form: round trips keep every channel, damaged bytes are refused.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/render/bitmap.h"
#include "platform/render/png_file.h"

namespace hm {
namespace {

// Provides a tiny image with known pixels for the encoding, file and drawing tests to compare
// against. It is wider than it is tall and no two pixels are alike, so swapped dimensions,
// channels or rows show up. The fully transparent pixel keeps its blue of 255, which premultiplied
// alpha would lose.
Bitmap Sample() {
    Bitmap b(3, 2);
    b.At(0, 0) = {255, 0, 0, 255};
    b.At(1, 0) = {0, 255, 0, 128};
    b.At(2, 0) = {0, 0, 255, 0};
    b.At(0, 1) = {10, 20, 30, 40};
    b.At(1, 1) = {250, 240, 230, 220};
    b.At(2, 1) = {1, 2, 3, 4};
    return b;
}

TEST(PngFileTest, RoundTripKeepsEveryChannelAndTheRowOrder) {
    const Bitmap original = Sample();
    std::string error;
    const std::optional<Bitmap> decoded = DecodePng(EncodePng(original), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, original);
}

TEST(PngFileTest, DamagedBytesAreRefusedWithAReason) {
    const std::vector<std::uint8_t> good = EncodePng(Sample());
    // The first 8 bytes are the PNG signature, with no chunk after it.
    const std::vector<std::uint8_t> header(good.begin(), good.begin() + 8);
    const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<std::uint8_t> hugeHeader = good;
    // Width field of the IHDR chunk: far beyond any texture.
    hugeHeader[16] = 0x7f;
    const struct {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
        {"signature only", header},
        {"cut in half", truncated},
        {"absurd width", hugeHeader},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodePng(c.Bytes, error)) << c.Name;
        EXPECT_FALSE(error.empty()) << c.Name;
    }
}

TEST(PngFileTest, FilesAreWrittenWholeAndFailuresNameTheFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("hm_png_test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "sub" / "picture.png";
    std::string error;
    // Neither dir nor sub exists yet, so WritePng has to create both.
    ASSERT_TRUE(WritePng(Sample(), file, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    const std::optional<Bitmap> read = ReadPng(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, Sample());

    // A path below a regular file cannot be created.
    const auto impossible = file / "inside.png";
    EXPECT_FALSE(WritePng(Sample(), impossible, error));
    EXPECT_NE(error.find("inside.png"), std::string::npos) << error;
    // A bitmap without pixels is refused even though the path is usable.
    EXPECT_FALSE(WritePng(Bitmap(), dir / "empty.png", error));

    EXPECT_FALSE(ReadPng(dir / "missing.png", error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST(BitmapTest, DrawingClipsAndBlendsOver) {
    Bitmap b(4, 4, {0, 0, 255, 255});
    // The rectangle covers -2 to 1 on both axes, so only the pixels from 0 to 1 are painted and
    // (2, 2) stays blue.
    b.FillRect(-2, -2, 4, 4, {255, 0, 0, 255});
    EXPECT_EQ(b.At(1, 1), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(b.At(2, 2), (Rgba8{0, 0, 255, 255}));
    b.Set(9, 9, {1, 1, 1, 1}); // dropped, not a crash

    Bitmap half(1, 1, {255, 255, 255, 128});
    b.BlendOver(half, 3, 3);
    const Rgba8 mixed = b.At(3, 3);
    // Alpha 128 of 255 is about 0.502. Red becomes 255 * 0.502 = 128, while blue is 255 in both
    // colours and stays there; the tolerance allows for rounding.
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 255, 1);
    EXPECT_EQ(mixed.a, 255);

    // A negative size gives an empty bitmap.
    EXPECT_TRUE(Bitmap(-5, 3).IsEmpty());
    const Bitmap big = Sample().Upscaled(2);
    EXPECT_EQ(big.Width(), 6);
    // Doubling repeats pixels without blending, so (3, 1) comes from (3 / 2, 1 / 2) = (1, 0).
    EXPECT_EQ(big.At(3, 1), Sample().At(1, 0));
}

} // namespace
} // namespace hm
