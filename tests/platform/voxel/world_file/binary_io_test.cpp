// The little-endian writer and the checked reader: exact bytes, and failures that name the
// offset and the field instead of reading past the end.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/voxel/world_file/detail/binary_reader.h"
#include "platform/voxel/world_file/detail/binary_writer.h"
#include "world_file_test_support.h"

namespace hm {
namespace {

using test::Hex;

// Checks BinaryWriter against exact bytes and BinaryReader against both the writer's output and
// damaged input. Values are written and read in the same order, as nothing in the data says what
// type comes next. A read returns false on failure and leaves a message with the offset and the
// caller's name for the value, and after that the reader refuses further reads. The tests compare
// whole messages, so their wording is part of what is fixed here.
TEST(BinaryWriterTest, WritesLittleEndianValuesAndPrefixedStrings) {
    BinaryWriter out;
    out.WriteByte(0xAB);
    out.WriteShort(-2);
    out.WriteShort(0x1234);
    out.WriteInt(-123456789);
    out.WriteFloat(1.0f);
    out.WriteVector({-2.5f, 0.0f, 16.0f});
    out.WriteString("Stone");
    out.WriteString("");
    // The low byte comes first, so -2 as a short, 0xfffe, is written fe ff. A string is its length
    // followed by its bytes, and an empty one is a single 00.
    EXPECT_EQ(out.Bytes(), Hex("ab | fe ff | 34 12 | eb 32 a4 f8 | 00 00 80 3f |"
                               "00 00 20 c0  00 00 00 00  00 00 80 41 |"
                               "05 53 74 6f 6e 65 | 00"));
}

// Each byte holds seven bits of the length, and its top bit says that another follows. 300 is 2 *
// 128 + 44, so the first byte is 44 with the top bit set, ac, and the second is 02. One byte is
// enough up to 127, two up to 16383.
TEST(BinaryWriterTest, LengthsUseSevenBitGroupsLowFirst) {
    const struct {
        std::uint32_t length;
        const char* bytes;
    } cases[] = {
        {0, "00"},
        {127, "7f"},
        {128, "80 01"},
        {300, "ac 02"},
        {16383, "ff 7f"},
        {16384, "80 80 01"},
        {std::numeric_limits<std::uint32_t>::max(), "ff ff ff ff 0f"},
    };
    for (const auto& c : cases) {
        BinaryWriter out;
        out.WriteLength(c.length);
        EXPECT_EQ(out.Bytes(), Hex(c.bytes)) << c.length;
        BinaryReader in(out.Bytes());
        std::uint32_t back = 0;
        ASSERT_TRUE(in.ReadLength(back, "a length")) << c.length;
        EXPECT_EQ(back, c.length);
        // Nothing may be left over, which shows that the reader took as many bytes as the writer
        // produced.
        EXPECT_TRUE(in.IsAtEnd());
    }
}

TEST(BinaryReaderTest, ReadsBackWhatTheWriterWrote) {
    BinaryWriter out;
    out.WriteByte(7);
    out.WriteShort(-32768);
    out.WriteInt(std::numeric_limits<std::int32_t>::min());
    out.WriteFloat(-0.0f);
    out.WriteVector({1.5f, -3.25f, 1e30f});
    // Holds characters of two and three bytes, so a length counted in characters instead of bytes
    // would cut the text short.
    const std::string utf8 = "Pl\xC3\xA4tze \xE2\x9C\x93";
    out.WriteString(utf8);
    // 200 does not fit in seven bits, so this string has a length of two bytes, c8 01.
    out.WriteString(std::string(200, 'x'));

    BinaryReader in(out.Bytes());
    std::uint8_t byte = 0;
    std::int16_t shortValue = 0;
    std::int32_t intValue = 0;
    // Starts at a value other than zero, so a read that stored nothing would not pass for the
    // expected one.
    float floatValue = 1.0f;
    Vec3 vector{0.0f};
    std::string text;
    std::string longText;
    ASSERT_TRUE(in.ReadByte(byte, "b"));
    ASSERT_TRUE(in.ReadShort(shortValue, "s"));
    ASSERT_TRUE(in.ReadInt(intValue, "i"));
    ASSERT_TRUE(in.ReadFloat(floatValue, "f"));
    ASSERT_TRUE(in.ReadVector(vector, "v"));
    ASSERT_TRUE(in.ReadString(text, "t"));
    ASSERT_TRUE(in.ReadString(longText, "t"));
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(shortValue, -32768);
    EXPECT_EQ(intValue, std::numeric_limits<std::int32_t>::min());
    // -0.0f compares equal to 0.0f, so only the sign bit shows that it was kept.
    EXPECT_TRUE(std::signbit(floatValue));
    EXPECT_EQ(vector, Vec3(1.5f, -3.25f, 1e30f));
    EXPECT_EQ(text, utf8);
    EXPECT_EQ(longText, std::string(200, 'x'));
    EXPECT_TRUE(in.IsAtEnd());
    EXPECT_FALSE(in.HasFailed());
}

// Each case reads one value from damaged bytes; the message must carry the offset and say
// what was expected.
TEST(BinaryReaderTest, DamagedInputFailsWithOffsetAndExpectation) {
    enum class Read { Short, Int, Vector, String, ShortCount, IntCount };
    // The fifth byte of a length has room for just four more bits, so ff ff ff ff 0f is the
    // largest one and 1f in its place is too much. A count is checked against the bytes that
    // remain: with 3 left and 2 per element, at most 1 fits, so a count of 5 is refused before
    // anything is sized by it.
    const struct {
        const char* name;
        const char* bytes;
        Read read;
        std::size_t skip; // bytes consumed first, so offsets are not always 0
        const char* message;
    } cases[] = {
        {"short cut in half", "aa 01", Read::Short, 1,
         "at byte 1: expected the run count (a short, 2 bytes) but only 1 byte remains"},
        {"int at the end", "aa", Read::Int, 1,
         "at byte 1: expected the run count (an int, 4 bytes) but the data ends"},
        {"vector too short", "00 00 80 3f 00 00", Read::Vector, 0,
         "at byte 0: expected the run count (a vector, 12 bytes) but only 6 bytes remain"},
        {"string longer than the data", "aa bb 05 41 42", Read::String, 2,
         "at byte 2: the run count declares 5 bytes but only 2 bytes remain"},
        {"length of six groups", "80 80 80 80 80 01", Read::String, 0,
         "at byte 0: the length of the run count does not fit in 32 bits"},
        {"length over 32 bits", "ff ff ff ff 1f", Read::String, 0,
         "at byte 0: the length of the run count does not fit in 32 bits"},
        {"negative count", "ff ff", Read::ShortCount, 0,
         "at byte 0: the run count is -1, and a count cannot be negative"},
        {"count beyond the data", "00 05 00 01 02 03", Read::ShortCount, 1,
         "at byte 1: the run count is 5 but only 3 bytes remain, room for at most 1 (2 bytes "
         "each)"},
        {"huge int count", "ff ff ff 7f 00", Read::IntCount, 0,
         "at byte 0: the run count is 2147483647 but only 1 byte remains, room for at most 0 (2 "
         "bytes each)"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = Hex(c.bytes);
        BinaryReader in(bytes);
        std::uint8_t ignored = 0;
        // Moves the reader forward, so the offset in the message has to be that of the failing
        // value and not just the start of the data.
        for (std::size_t i = 0; i < c.skip; ++i)
            ASSERT_TRUE(in.ReadByte(ignored, "lead"));
        std::int16_t s = 0;
        std::int32_t n = 0;
        int count = 0;
        Vec3 v{0.0f};
        std::string text;
        bool ok = true;
        switch (c.read) {
        case Read::Short:
            ok = in.ReadShort(s, "the run count");
            break;
        case Read::Int:
            ok = in.ReadInt(n, "the run count");
            break;
        case Read::Vector:
            ok = in.ReadVector(v, "the run count");
            break;
        case Read::String:
            ok = in.ReadString(text, "the run count");
            break;
        case Read::ShortCount:
            // The 2 is the smallest size of one element in bytes, from which the reader works out
            // how many could still follow.
            ok = in.ReadShortCount(count, 2, "the run count");
            break;
        case Read::IntCount:
            ok = in.ReadIntCount(count, 2, "the run count");
            break;
        }
        EXPECT_FALSE(ok) << c.name;
        EXPECT_TRUE(in.HasFailed()) << c.name;
        EXPECT_EQ(in.Error().Message, c.message) << c.name;
    }
}

// Three bytes are too few for an int. The failed read takes none of them, so the offset stays 0,
// and the later read must not replace the first message, which names the real cause.
TEST(BinaryReaderTest, FirstFailureSticksAndLaterReadsFail) {
    const std::vector<std::uint8_t> bytes = Hex("01 02 03");
    BinaryReader in(bytes);
    std::int32_t value = 0;
    EXPECT_FALSE(in.ReadInt(value, "the chunk count"));
    std::uint8_t byte = 0;
    EXPECT_FALSE(in.ReadByte(byte, "a later byte")); // there are bytes, but the read is poisoned
    EXPECT_NE(in.Error().Message.find("the chunk count"), std::string::npos);
    EXPECT_EQ(in.Offset(), 0u);
}

} // namespace
} // namespace hm
