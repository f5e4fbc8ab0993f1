// The format-14 layout byte for byte: goldens for the edge cases, round trips, and readers
// that refuse damaged files with a message instead of guessing.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/voxel/world_file/world_file_encoder.h"
#include "platform/voxel/world_file/world_file_reader.h"
#include "platform/voxel/world_file/world_file_writer.h"
#include "world_file_test_support.h"

namespace hm {
namespace {

using test::FileKinds;
using test::Hex;
using test::ToHex;

// Scale is not set, so it keeps its default, which the golden below shows as 1 on each axis.
SavedObjectRecord WorldDataObject() {
    SavedObjectRecord object;
    object.ResourcePath = "P/W";
    object.Name = "W";
    object.Position = {0.5f, 0.0f, 0.0f};
    object.Dictionary.Set("K", "{}");
    return object;
}

// The sections have no markers, so a reader finds them by order and counts alone; an empty list
// therefore still writes its zero count.
TEST(WorldFileFormatTest, WorldWithoutModifiedChunksStillWritesHeaderListsAndObjects) {
    WorldFileData data;
    data.CharacterPosition = {1.0f, 2.0f, 3.0f};
    data.CharacterRotation = {0.0f, 90.0f, 0.0f};
    data.SavedObjects.push_back(WorldDataObject());

    const WorldFileWriteResult written = WriteWorldFile(data);
    ASSERT_TRUE(written.IsOk()) << written.Error;
    // Both sides go through ToHex(), so a mismatch is shown as readable hex. Numbers are stored
    // low byte first: 1.0f is 0x3f800000 and appears as 00 00 80 3f. Strings begin with their
    // length, as in 03 for "P/W".
    EXPECT_EQ(ToHex(written.Bytes),
              ToHex(Hex("0e | 10 |"
                        "00 00 80 3f  00 00 00 40  00 00 40 40 |" // character position
                        "00 00 00 00  00 00 b4 42  00 00 00 00 |" // character rotation
                        "00 00 00 00  00 00 00 00  00 00 00 00 |" // camera rotation
                        "00 00 | 00 00 |"                         // no voxel names, no item names
                        "00 00 00 00 |"                           // no chunk records
                        "01 00 |"                                 // one saved object
                        "03 50 2f 57 | 01 57 |"                   // "P/W", "W"
                        "00 00 00 3f  00 00 00 00  00 00 00 00 |" // position
                        "00 00 00 00  00 00 00 00  00 00 00 00 |" // rotation
                        "00 00 80 3f  00 00 80 3f  00 00 80 3f |" // scale
                        "01 00 | 01 4b | 02 7b 7d |"              // "K" = "{}"
                        "00 00")));                               // no custom data
}

TEST(WorldFileFormatTest, ObjectWithoutTemplateWritesAnEmptyPath) {
    WorldFileData data;
    SavedObjectRecord object;
    object.Name = "A";
    data.SavedObjects.push_back(object);
    const WorldFileWriteResult written = WriteWorldFile(data);
    ASSERT_TRUE(written.IsOk());
    // Count, then an empty string (one zero byte) before the name.
    const std::vector<std::uint8_t> expected = Hex("01 00 | 00 | 01 41");
    // The saved objects start at byte 46: a header of 38 (2 bytes, then nine floats), two empty
    // name lists of 2 bytes each and a chunk count of 4. The five bytes are the object count, the
    // empty path and the name "A".
    const std::vector<std::uint8_t> at(written.Bytes.begin() + 46, written.Bytes.begin() + 51);
    EXPECT_EQ(ToHex(at), ToHex(expected));
}

// Goes through the encoder and the writer together, so the name list, the run and the tint come
// from the voxels themselves and not from hand-made records.
TEST(WorldFileFormatTest, SingleChangedVoxelIsOneRunWithTheDefaultTint) {
    const auto catalogue = test::MakeFileCatalogue();
    const std::vector<SavedKindInfo> kinds = SavedKindsOf(*catalogue);
    WorldFileEncoder encoder(kinds);
    ChunkVoxels voxels;
    voxels.At(5) = Voxel{FileKinds::STONE, 2};
    ChunkSaveInput chunk;
    chunk.Position = {8.0f, 8.0f, 24.0f};
    chunk.IsPopulated = true;
    chunk.Voxels = &voxels;
    encoder.AddChunk(chunk);
    const WorldFileWriteResult written = WriteWorldFile(encoder.Finish());
    ASSERT_TRUE(written.IsOk()) << written.Error;
    EXPECT_EQ(
        ToHex(written.Bytes),
        ToHex(Hex("0e 10 | 00000000 00000000 00000000 | 00000000 00000000 00000000 |"
                  "00000000 00000000 00000000 |"
                  "01 00 | 05 53 74 6f 6e 65 |"             // voxel names: "Stone"
                  "00 00 |"                                 // item names
                  "01 00 00 00 |"                           // one chunk record
                  "00 00 00 41  00 00 00 41  00 00 c0 41 |" // centre (8, 8, 24)
                  "00 | 01 |"                               // above surface, populated
                  "01 00 |"                                 // one run:
                  "00 00 | ff ff ff | 05 00 | 01 00 | 02 |" //   Stone, tint, start 5, 1, flags
                  "00 00 | 00 00 | 00 00 | 00 00 |"         // lights, drops, states, props
                  "00 00 | 00 00")));                       // saved objects, custom data
}

// Fills the records directly and bypasses the encoder, so each section can hold values that show
// its layout.
TEST(WorldFileFormatTest, FurtherChunkDataSectionsFollowTheRuns) {
    WorldFileData data;
    data.VoxelNames = {"Stone"};
    data.ItemNames = {"Torch", "Apple"};
    ChunkRecord& chunk = data.Chunks.emplace_back();
    // The slot 0x0102 has two different bytes, so a swapped byte order would show: the file has to
    // hold 02 01.
    chunk.LightSources.push_back({0x0102, 0, 14});
    // A light without an item still takes up the item field, with the reserved index written as ff
    // ff.
    chunk.LightSources.push_back({7, WORLD_FILE_NO_ITEM, 3});
    chunk.DroppedItems.push_back({1, {1.0f, 2.0f, 3.0f}, 2.0f});
    chunk.VoxelStates.push_back({256, 512, 15, 0});
    chunk.Properties.push_back({9, "text", "Hi"});
    const WorldFileWriteResult written = WriteWorldFile(data);
    ASSERT_TRUE(written.IsOk()) << written.Error;
    const std::vector<std::uint8_t> sections =
        Hex("00 00 |"                                   // no runs
            "02 00 | 02 01 00 00 0e | 07 00 ff ff 03 |" // lights: slot, item, level
            "01 00 | 01 00  00 00 80 3f 00 00 00 40 00 00 40 40  00 00 00 40 |" // item, pos, qty
            "01 00 | 00 01 00 02 0f 00 |"             // state: start, length, water, damage
            "01 00 | 09 00 04 74 65 78 74 02 48 69"); // property: slot, name, value
    // The sum is 64: header 38, voxel name count 2, "Stone" 6, item name count 2, "Torch" and
    // "Apple" 6 each, chunk count 4. It has to change whenever the names above do.
    const std::size_t chunkStart = 38 + 2 + 6 + 2 + 6 + 6 + 4;
    // The 14 bytes skipped are the chunk position (12) and its two flag bytes; the 4 cut from the
    // end are the empty counts of saved objects and custom data.
    const std::vector<std::uint8_t> actual(written.Bytes.begin() + chunkStart + 14,
                                           written.Bytes.end() - 4);
    EXPECT_EQ(ToHex(actual), ToHex(sections));
}

TEST(WorldFileFormatTest, CustomDataIsStoredAsRawDeflate) {
    WorldFileData data;
    data.CustomData.push_back({"N", {'a', 'b', 'c'}});
    const WorldFileWriteResult written = WriteWorldFile(data);
    ASSERT_TRUE(written.IsOk());
    // No zlib header (78 ..) and no checksum: the bare DEFLATE stream of "abc".
    const std::vector<std::uint8_t> tail(written.Bytes.end() - 13, written.Bytes.end());
    // The 13 bytes are a block count of 2, the name in 2, a length of 4 and the stream of 5. The
    // length counts the compressed bytes, here 5, and not the 3 bytes of "abc".
    EXPECT_EQ(ToHex(tail), ToHex(Hex("01 00 | 01 4e | 05 00 00 00 | 4b 4c 4a 06 00")));
    const WorldFileReadResult read = ReadWorldFile(written.Bytes);
    ASSERT_TRUE(read.IsOk()) << read.Error;
    EXPECT_EQ(read.Data.CustomData, data.CustomData);
}

// Later tests depend on the exact shape of this world: byte offsets, remaining sizes and list
// lengths in their expected messages are worked out from it. A change to a name, a chunk or a
// custom data block means working those out again.
WorldFileData RichWorld() {
    WorldFileData data;
    data.CharacterPosition = {10.5f, 70.0f, -3.25f};
    data.CharacterRotation = {0.0f, 45.0f, 0.0f};
    data.CameraRotation = {12.0f, 0.0f, 0.0f};
    // The last name is 7 bytes long but has 6 letters, so it shows that the length prefix counts
    // bytes.
    data.VoxelNames = {"Stone", "Dirt", "Pl\xC3\xA4tze"};
    data.ItemNames = {"Torch"};
    for (int c = 0; c < 3; ++c) {
        ChunkRecord& chunk = data.Chunks.emplace_back();
        // The centres are 16 apart, at x = 8, 24 and 40, as for three neighbouring chunks.
        chunk.Position = {8.0f + 16.0f * c, 40.0f, -8.0f};
        chunk.IsAboveSurface = c == 2;
        chunk.IsPopulated = c != 1;
        // The two runs end at 1024 and at 1024 + 3072 = 4096, so they fill the chunk exactly. A
        // length larger by one is already outside, which the refusal test uses.
        chunk.Runs.push_back({0, 255, 255, 255, 0, 1024, 0});
        chunk.Runs.push_back({static_cast<std::int16_t>(c % 3), 255, 255, 255, 1024, 3072, 1});
        chunk.LightSources.push_back({300, 0, 14});
        chunk.DroppedItems.push_back({0, {1.0f, 41.0f, -7.0f}, 3.0f});
        chunk.VoxelStates.push_back({0, 4096, 15, 0});
        chunk.Properties.push_back({17, "sign", "Welcome"});
    }
    SavedObjectRecord object = WorldDataObject();
    object.Dictionary.Set("WorldData", "{\"Health\":100}");
    data.SavedObjects.push_back(object);
    // An object with default fields covers the empty path, name and dictionary in the round trip.
    data.SavedObjects.push_back({});
    // 5000 equal bytes compress to far fewer, so a mix-up of stored and original size would show.
    // The block after it covers zero length.
    data.CustomData.push_back({"Extra", std::vector<std::uint8_t>(5000, 7)});
    data.CustomData.push_back({"Empty", {}});
    return data;
}

// Two separate checks: equal data shows that nothing was lost in reading, and equal bytes show
// that writing gives one fixed result for the same content.
TEST(WorldFileFormatTest, SaveLoadSaveGivesTheSameBytes) {
    const WorldFileData data = RichWorld();
    const WorldFileWriteResult first = WriteWorldFile(data);
    ASSERT_TRUE(first.IsOk()) << first.Error;
    const WorldFileReadResult read = ReadWorldFile(first.Bytes);
    ASSERT_TRUE(read.IsOk()) << read.Error;
    EXPECT_EQ(read.Data, data);
    const WorldFileWriteResult second = WriteWorldFile(read.Data);
    ASSERT_TRUE(second.IsOk());
    EXPECT_EQ(second.Bytes, first.Bytes);
}

// Each case damages one field of a new RichWorld(), so the message can come from that field alone.
// The run case gives 1024 + 3073 = 4097, one more than a chunk holds, and 32767 is the largest
// count a signed 16-bit field can store.
TEST(WorldFileFormatTest, WriterRefusesRecordsTheReaderWouldReject) {
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*damage)(WorldFileData&);
        const char* error;
    } cases[] = {
        {"kind index past the list", [](WorldFileData& d) { d.Chunks[0].Runs[0].KindIndex = 3; },
         "chunk record 0: a run names voxel kind 3 of a list of 3"},
        {"run past the chunk", [](WorldFileData& d) { d.Chunks[0].Runs[1].Length = 3073; },
         "chunk record 0: a run covers slots 1024 + 3073, outside the chunk's 4096"},
        {"empty run", [](WorldFileData& d) { d.Chunks[1].Runs[0].Length = 0; },
         "chunk record 1: a run covers slots 0 + 0, outside the chunk's 4096"},
        {"light without a slot",
         [](WorldFileData& d) { d.Chunks[0].LightSources[0].VoxelIndex = 4096; },
         "chunk record 0: a light source names slot 4096, outside 0..4095"},
        {"drop naming a missing item",
         [](WorldFileData& d) { d.Chunks[2].DroppedItems[0].ItemIndex = 1; },
         "chunk record 2: a dropped item names item 1 of a list of 1"},
        {"too many names", [](WorldFileData& d) { d.VoxelNames.resize(40000, "x"); },
         "the voxel name list has 40000 entries; the format holds at most 32767"},
    };
    for (const auto& c : cases) {
        WorldFileData data = RichWorld();
        c.damage(data);
        const WorldFileWriteResult written = WriteWorldFile(data);
        EXPECT_FALSE(written.IsOk()) << c.name;
        // A refused write returns no bytes at all, so a caller cannot store half a file by
        // mistake.
        EXPECT_TRUE(written.Bytes.empty()) << c.name;
        EXPECT_EQ(written.Error, c.error) << c.name;
    }
}

// Byte offsets into the file of RichWorld(): the first chunk record starts after the header
// (38), the names (2 + 6 + 5 + 8, 2 + 6) and the chunk count (4).
constexpr std::size_t FIRST_CHUNK = 38 + 21 + 8 + 4;
// Past the position (12), the two flags and the run count (2), this comes to 71 + 14 + 2 = 87, the
// offset seen in the messages below.
constexpr std::size_t FIRST_RUN = FIRST_CHUNK + 14 + 2;

// The limits in the messages follow from the file size: 426 bytes remain after the chunk count,
// and 426 / 24 allows 17 records, while 410 / 10 allows 41 runs. Checking a count against the
// remaining bytes first keeps a damaged count from causing a huge allocation.
TEST(WorldFileReaderTest, DamagedFilesAreRefusedWithWhereAndWhat) {
    const std::vector<std::uint8_t> good = WriteWorldFile(RichWorld()).Bytes;
    const struct {
        const char* name;
        std::size_t offset;
        std::vector<std::uint8_t> bytes; // written over the good file at `offset`
        // The offset in a message may lie before the changed byte. The NaN goes into y at byte 75
        // but the position is reported from 71, and the run start at byte 92 is reported as part
        // of the run at 87.
        const char* error;
    } cases[] = {
        {"older version",
         0,
         {13},
         "at byte 0: format version 13 is not one this build reads (it reads 14)"},
        {"other chunk size", 1, {32}, "at byte 1: the chunk size is 32, not 16"},
        {"negative name count",
         38,
         {0xFF, 0xFF},
         "at byte 38: the voxel name count is -1, and a count cannot be negative"},
        {"chunk count beyond the data",
         FIRST_CHUNK - 4,
         {0x00, 0x00, 0x01, 0x00},
         "at byte 67: the chunk count is 65536 but only 426 bytes remain, room for at most 17 (24 "
         "bytes each)"},
        {"chunk position out of the world",
         FIRST_CHUNK + 4,
         {0x00, 0x00, 0xc0, 0x7f},
         "chunk record 0: at byte 71: the chunk position is not a position in the world"},
        {"run count beyond the data",
         FIRST_CHUNK + 14,
         {0x00, 0x10},
         "chunk record 0: at byte 85: the run count is 4096 but only 410 bytes remain, room for at "
         "most 41 (10 bytes each)"},
        {"kind index past the list",
         FIRST_RUN,
         {0x03, 0x00},
         "chunk record 0: at byte 87: a run names voxel kind 3 but the voxel name list has 3"},
        {"run past the chunk",
         FIRST_RUN + 5,
         {0xFF, 0x0F},
         "chunk record 0: at byte 87: a run covers slots 4095 + 1024, outside the chunk's 4096"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        // The bytes are overwritten and none are inserted, so the file keeps its length and the
        // later offsets still hold.
        std::copy(c.bytes.begin(), c.bytes.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
        const WorldFileReadResult read = ReadWorldFile(bytes);
        EXPECT_FALSE(read.IsOk()) << c.name;
        EXPECT_EQ(read.Error, c.error) << c.name;
        // After a failure the data equals a default WorldFileData, so nothing read before the
        // damage reaches the caller.
        EXPECT_EQ(read.Data, WorldFileData{}) << c.name;
    }
}

TEST(WorldFileReaderTest, TrailingBytesAndBadCustomDataAreDamage) {
    std::vector<std::uint8_t> bytes = WriteWorldFile(RichWorld()).Bytes;
    bytes.push_back(0);
    // The extra byte is the last one, so its offset is the new size minus 1.
    EXPECT_EQ(ReadWorldFile(bytes).Error, "at byte " + std::to_string(bytes.size() - 1) +
                                              ": 1 unexpected bytes follow the custom data block");

    WorldFileData data;
    data.CustomData.push_back({"N", {'a', 'b', 'c'}});
    bytes = WriteWorldFile(data).Bytes;
    // The stream is the last 5 bytes of the file. In 0xFF the bits for the block type are both
    // set, a type that DEFLATE reserves, so decompression has to fail at once.
    bytes[bytes.size() - 5] = 0xFF; // the DEFLATE stream's first byte
    const WorldFileReadResult read = ReadWorldFile(bytes);
    EXPECT_FALSE(read.IsOk());
    // Only parts of the message are compared, which leaves the rest of its wording free to change.
    EXPECT_NE(read.Error.find("custom data block 0: at byte"), std::string::npos) << read.Error;
    EXPECT_NE(read.Error.find("custom data \"N\""), std::string::npos) << read.Error;
}

// Cuts the file at each length from 0 up to one byte short, so the end falls inside every kind of
// field at some point. The full length is left out because that file is valid.
TEST(WorldFileReaderTest, EveryTruncationFailsCleanly) {
    const std::vector<std::uint8_t> good = WriteWorldFile(RichWorld()).Bytes;
    for (std::size_t size = 0; size < good.size(); ++size) {
        const std::vector<std::uint8_t> cut(good.begin(),
                                            good.begin() + static_cast<std::ptrdiff_t>(size));
        const WorldFileReadResult read = ReadWorldFile(cut);
        ASSERT_FALSE(read.IsOk()) << size;
        // The offset may equal the size, since a read can fail exactly at the end of the data, but
        // it must not point past it.
        EXPECT_LE(read.ErrorOffset, size) << read.Error;
        EXPECT_NE(read.Error.find("at byte"), std::string::npos) << read.Error;
    }
}

} // namespace
} // namespace hm
