// The format-14 reader: the same fields as the writer, each checked before it is trusted.
#include "platform/voxel/world_file/world_file_reader.h"

#include <string_view>
#include <vector>

#include "platform/voxel/world_file/detail/raw_deflate.h"

namespace hm {

namespace {

// Parses the bytes of a world file from front to back through one BinaryReader and stops at the
// first failure. ReadWorldFile checks the version and chunk size, then reads the name lists,
// chunks, saved objects and custom data. The name lists must come before the chunks, because
// ReadChunkRecord checks kind and item indexes against their sizes. Helpers return false once the
// reader holds an error, and ReadWorldFile turns that error into the result's message and offset.
// The byte sizes below must match the parsing steps, since they bound the counts and step the
// pointers.
constexpr std::size_t RUN_BYTES = 2 + 3 + 2 + 2 + 1;
constexpr std::size_t LIGHT_SOURCE_BYTES = 2 + 2 + 1;
constexpr std::size_t DROPPED_ITEM_BYTES = 2 + 12 + 4;
constexpr std::size_t VOXEL_STATE_BYTES = 2 + 2 + 1 + 1;
// From here on the sizes are lower bounds, because strings vary in length: a property is a 2-byte
// slot and two strings of at least one byte each. They serve to reject impossible counts, not to
// step through the data.
constexpr std::size_t PROPERTY_MIN_BYTES = 2 + 1 + 1;
// 40 bytes: two strings, three vectors of 12 bytes and the 2-byte entry count.
constexpr std::size_t SAVED_OBJECT_MIN_BYTES = 1 + 1 + 3 * 12 + 2;
constexpr std::size_t ENTRY_MIN_BYTES = 1 + 1;
constexpr std::size_t CUSTOM_ENTRY_MIN_BYTES = 1 + 4;

// The checks are inline and cheap; only their failures build text.
bool FailSlot(BinaryReader& in, std::size_t at, int slot, const char* what) {
    return in.Fail(at, std::string(what) + " names slot " + std::to_string(slot) + ", outside 0.." +
                           std::to_string(WORLD_FILE_CHUNK_VOLUME - 1));
}

bool FailSpan(BinaryReader& in, std::size_t at, int start, int length, const char* what) {
    return in.Fail(at, std::string(what) + " covers slots " + std::to_string(start) + " + " +
                           std::to_string(length) + ", outside the chunk's " +
                           std::to_string(WORLD_FILE_CHUNK_VOLUME));
}

bool FailItem(BinaryReader& in, std::size_t at, int index, std::size_t itemNameCount,
              const char* what) {
    return in.Fail(at, std::string(what) + " names item " + std::to_string(index) +
                           " but the item name list has " + std::to_string(itemNameCount));
}

// A chunk lies at whole voxel positions within 32-bit voxel coordinates; anything else (NaN,
// infinities, 1e20) is damage, and would not even convert to a voxel position.
bool CheckChunkPosition(BinaryReader& in, std::size_t at, const Vec3& position) {
    constexpr float LIMIT = 2147483520.0f; // the largest float below 2^31
    for (int axis = 0; axis < 3; ++axis) {
        const float v = position[axis];
        // Written as a negated range test because comparisons with NaN are false: !(v < -LIMIT ||
        // v > LIMIT) would let NaN through.
        if (!(v >= -LIMIT && v <= LIMIT))
            return in.Fail(at, "the chunk position is not a position in the world");
    }
    return true;
}

inline bool CheckSlot(BinaryReader& in, std::size_t at, int slot, const char* what) {
    return (slot >= 0 && slot < WORLD_FILE_CHUNK_VOLUME) || FailSlot(in, at, slot, what);
}

// The parameters are int, so the sum of two 16-bit values cannot wrap: 32767 + 32767 is 65534 and
// fails. Start 4095 with length 1 just fits, while a length of 0 is refused.
inline bool CheckSpan(BinaryReader& in, std::size_t at, int start, int length, const char* what) {
    return (start >= 0 && length >= 1 && start + length <= WORLD_FILE_CHUNK_VOLUME) ||
           FailSpan(in, at, start, length, what);
}

// -1 passes as "no item"; other negative values fail, and with three names the valid indexes are 0
// to 2.
inline bool CheckItem(BinaryReader& in, std::size_t at, int index, std::size_t itemNameCount,
                      const char* what) {
    return index == WORLD_FILE_NO_ITEM ||
           (index >= 0 && static_cast<std::size_t>(index) < itemNameCount) ||
           FailItem(in, at, index, itemNameCount, what);
}

// Nonzero bytes all count as true, so a flag byte of 2 is accepted and reads as set.
bool ReadFlag(BinaryReader& in, bool& out, const char* what) {
    std::uint8_t byte = 0;
    if (!in.ReadByte(byte, what))
        return false;
    out = byte != 0;
    return true;
}

// Positions in the list are the indexes that chunk records use, so names must stay in file order,
// empty or repeated ones included. The count is checked against at least one byte per name before
// the list is sized.
bool ReadNames(BinaryReader& in, std::vector<std::string>& names, const char* countWhat,
               const char* nameWhat) {
    int count = 0;
    if (!in.ReadShortCount(count, 1, countWhat))
        return false;
    names.resize(static_cast<std::size_t>(count));
    for (std::string& name : names) {
        if (!in.ReadString(name, nameWhat))
            return false;
    }
    return true;
}

// The fields are read in file order, and the || chain stops at the first failure, so reordering
// the conditions would misread what follows.
bool ReadSavedObject(BinaryReader& in, SavedObjectRecord& object) {
    int entries = 0;
    if (!in.ReadString(object.ResourcePath, "the resource path") ||
        !in.ReadString(object.Name, "the object name") ||
        !in.ReadVector(object.Position, "the position") ||
        !in.ReadVector(object.Rotation, "the rotation") ||
        !in.ReadVector(object.Scale, "the scale") ||
        !in.ReadShortCount(entries, ENTRY_MIN_BYTES, "the entry count"))
        return false;
    // Both strings are reused between entries; value is moved away each round and filled again by
    // the next ReadString.
    std::string key;
    std::string value;
    for (int i = 0; i < entries; ++i) {
        if (!in.ReadString(key, "an entry key") || !in.ReadString(value, "an entry value"))
            return false;
        // A repeated key keeps its last value, as the dictionary holds one value per key.
        object.Dictionary.Set(key, std::move(value));
    }
    return true;
}

bool ReadCustomEntry(BinaryReader& in, CustomDataEntry& entry) {
    if (!in.ReadString(entry.Name, "the block name"))
        return false;
    // Taken before the length is read, so a failed inflate is reported at the start of the block
    // and not behind its bytes.
    const std::size_t at = in.Offset();
    int length = 0;
    if (!in.ReadIntCount(length, 1, "the block length"))
        return false;
    // The compressed bytes are a temporary copy; the entry keeps the inflated data.
    std::vector<std::uint8_t> compressed;
    if (!in.ReadBytes(static_cast<std::size_t>(length), compressed, "the block bytes"))
        return false;
    std::string why;
    if (!RawInflate(compressed, entry.Data, why))
        return in.Fail(at, "custom data \"" + entry.Name + "\": " + why);
    return true;
}

// The index counts from zero, so "chunk record 3" is the fourth record in the file.
std::string Ordinal(const char* what, std::size_t index) {
    return std::string(what) + " " + std::to_string(index);
}

} // namespace

// Reads the position and flags, then five counted sections: runs, light sources, dropped items,
// voxel states and properties. On failure the chunk may be partly filled, so a caller must discard
// it.
bool ReadChunkRecord(BinaryReader& in, ChunkRecord& chunk, std::size_t voxelNameCount,
                     std::size_t itemNameCount) {
    int count = 0;
    // Remembered before the vector is read, so a bad position is reported where it begins.
    const std::size_t start = in.Offset();
    if (!in.ReadVector(chunk.Position, "the chunk position") ||
        !CheckChunkPosition(in, start, chunk.Position) ||
        !ReadFlag(in, chunk.IsAboveSurface, "the above-surface flag") ||
        !ReadFlag(in, chunk.IsPopulated, "the populated flag") ||
        !in.ReadShortCount(count, RUN_BYTES, "the run count"))
        return false;

    // Fixed-size entries are parsed in place: the count check above already proved that
    // they are all there.
    std::size_t at = in.Offset();
    // Take moves the reader past the whole block at once, so in.Offset() no longer tells which
    // entry is being parsed. p and at therefore advance together, and an error in the third run is
    // reported 20 bytes after the first.
    const std::uint8_t* p = in.Take(static_cast<std::size_t>(count) * RUN_BYTES, "the runs");
    if (p == nullptr)
        return false;
    chunk.Runs.resize(static_cast<std::size_t>(count));
    for (VoxelRun& run : chunk.Runs) {
        // Layout of the 10 bytes: kind at 0, the three colour bytes at 2 to 4, start at 5, length
        // at 7 and flags at 9.
        run.KindIndex = BinaryReader::GetShort(p);
        run.Red = p[2];
        run.Green = p[3];
        run.Blue = p[4];
        run.Start = BinaryReader::GetShort(p + 5);
        run.Length = BinaryReader::GetShort(p + 7);
        run.Flags = p[9];
        // The sign is tested before the cast, and an index equal to the count is already outside:
        // with two names only 0 and 1 pass. An empty name list therefore allows no runs.
        if (run.KindIndex < 0 || static_cast<std::size_t>(run.KindIndex) >= voxelNameCount)
            return in.Fail(at, "a run names voxel kind " + std::to_string(run.KindIndex) +
                                   " but the voxel name list has " +
                                   std::to_string(voxelNameCount));
        if (!CheckSpan(in, at, run.Start, run.Length, "a run"))
            return false;
        p += RUN_BYTES;
        at += RUN_BYTES;
    }

    if (!in.ReadShortCount(count, LIGHT_SOURCE_BYTES, "the light source count"))
        return false;
    // Runs have been consumed by now, so the offset is taken afresh for the entries of this
    // section.
    at = in.Offset();
    p = in.Take(static_cast<std::size_t>(count) * LIGHT_SOURCE_BYTES, "the light sources");
    if (p == nullptr)
        return false;
    chunk.LightSources.resize(static_cast<std::size_t>(count));
    for (LightSourceRecord& light : chunk.LightSources) {
        light.VoxelIndex = BinaryReader::GetShort(p);
        light.ItemIndex = BinaryReader::GetShort(p + 2);
        light.Level = p[4];
        // These checks allow the indexes to be used later without testing them again; an item
        // index of -1 still has to be handled there.
        if (!CheckSlot(in, at, light.VoxelIndex, "a light source") ||
            !CheckItem(in, at, light.ItemIndex, itemNameCount, "a light source"))
            return false;
        p += LIGHT_SOURCE_BYTES;
        at += LIGHT_SOURCE_BYTES;
    }

    if (!in.ReadShortCount(count, DROPPED_ITEM_BYTES, "the dropped item count"))
        return false;
    at = in.Offset();
    p = in.Take(static_cast<std::size_t>(count) * DROPPED_ITEM_BYTES, "the dropped items");
    if (p == nullptr)
        return false;
    chunk.DroppedItems.resize(static_cast<std::size_t>(count));
    for (DroppedItemRecord& item : chunk.DroppedItems) {
        item.ItemIndex = BinaryReader::GetShort(p);
        // Three 4-byte floats follow the 2-byte index, at 2, 6 and 10, which puts the quantity at
        // 14 and the end at 18.
        item.Position = {BinaryReader::GetFloat(p + 2), BinaryReader::GetFloat(p + 6),
                         BinaryReader::GetFloat(p + 10)};
        item.Quantity = BinaryReader::GetFloat(p + 14);
        if (!CheckItem(in, at, item.ItemIndex, itemNameCount, "a dropped item"))
            return false;
        p += DROPPED_ITEM_BYTES;
        at += DROPPED_ITEM_BYTES;
    }

    if (!in.ReadShortCount(count, VOXEL_STATE_BYTES, "the voxel state count"))
        return false;
    at = in.Offset();
    p = in.Take(static_cast<std::size_t>(count) * VOXEL_STATE_BYTES, "the voxel states");
    if (p == nullptr)
        return false;
    chunk.VoxelStates.resize(static_cast<std::size_t>(count));
    for (VoxelStateRun& state : chunk.VoxelStates) {
        state.Start = BinaryReader::GetShort(p);
        state.Length = BinaryReader::GetShort(p + 2);
        state.Water = p[4];
        state.Damage = p[5];
        // The same rule as for voxel runs: at least one slot, and the last one inside the chunk.
        if (!CheckSpan(in, at, state.Start, state.Length, "a voxel state run"))
            return false;
        p += VOXEL_STATE_BYTES;
        at += VOXEL_STATE_BYTES;
    }

    if (!in.ReadShortCount(count, PROPERTY_MIN_BYTES, "the voxel property count"))
        return false;
    // Properties hold strings and have no fixed size, so they go through the reader one by one
    // instead of a raw pointer.
    chunk.Properties.resize(static_cast<std::size_t>(count));
    for (VoxelPropertyRecord& property : chunk.Properties) {
        // Hides the outer at on purpose of this loop: each property notes its own start, so a bad
        // slot is reported there although it is checked after both strings were read.
        const std::size_t at = in.Offset();
        if (!in.ReadShort(property.VoxelIndex, "a voxel property's slot") ||
            !in.ReadString(property.Name, "a voxel property's name") ||
            !in.ReadString(property.Value, "a voxel property's value") ||
            !CheckSlot(in, at, property.VoxelIndex, "a voxel property"))
            return false;
    }
    return true;
}

WorldFileReadResult ReadWorldFile(std::span<const std::uint8_t> bytes) {
    WorldFileReadResult result;
    WorldFileData& data = result.Data;
    BinaryReader in(bytes);
    std::string context;

    // The lambda gives the many early returns one common exit, where the error is put into the
    // result.
    const auto run = [&]() -> bool {
        std::uint8_t version = 0;
        if (!in.ReadByte(version, "the format version"))
            return false;
        // Checked before anything else, as the layout of the remaining bytes depends on the
        // version. The literal offsets 0 here and 1 below are the places of these two bytes in the
        // file.
        if (version != WORLD_FILE_VERSION)
            return in.Fail(0, "format version " + std::to_string(version) +
                                  " is not one this build reads (it reads " +
                                  std::to_string(WORLD_FILE_VERSION) + ")");
        std::uint8_t chunkSize = 0;
        if (!in.ReadByte(chunkSize, "the chunk size"))
            return false;
        if (chunkSize != WORLD_FILE_CHUNK_SIZE)
            return in.Fail(1, "the chunk size is " + std::to_string(chunkSize) + ", not " +
                                  std::to_string(WORLD_FILE_CHUNK_SIZE));
        if (!in.ReadVector(data.CharacterPosition, "the character position") ||
            !in.ReadVector(data.CharacterRotation, "the character rotation") ||
            !in.ReadVector(data.CameraRotation, "the camera rotation") ||
            !ReadNames(in, data.VoxelNames, "the voxel name count", "a voxel name") ||
            !ReadNames(in, data.ItemNames, "the item name count", "an item name"))
            return false;

        int chunks = 0;
        // A chunk takes at least 24 bytes, so a damaged count is caught here before the resize can
        // ask for memory the file could not fill.
        if (!in.ReadIntCount(chunks, CHUNK_RECORD_MIN_BYTES, "the chunk count"))
            return false;
        data.Chunks.resize(static_cast<std::size_t>(chunks));
        for (std::size_t i = 0; i < data.Chunks.size(); ++i) {
            if (!ReadChunkRecord(in, data.Chunks[i], data.VoxelNames.size(),
                                 data.ItemNames.size())) {
                // The reader's message knows the byte offset but not the record, so the position
                // in the list is kept for the final text. Failures outside the three lists leave
                // the context empty.
                context = Ordinal("chunk record", i);
                return false;
            }
        }

        int objects = 0;
        if (!in.ReadShortCount(objects, SAVED_OBJECT_MIN_BYTES, "the saved object count"))
            return false;
        data.SavedObjects.resize(static_cast<std::size_t>(objects));
        for (std::size_t i = 0; i < data.SavedObjects.size(); ++i) {
            if (!ReadSavedObject(in, data.SavedObjects[i])) {
                context = Ordinal("saved object", i);
                return false;
            }
        }

        int blocks = 0;
        if (!in.ReadShortCount(blocks, CUSTOM_ENTRY_MIN_BYTES, "the custom data count"))
            return false;
        data.CustomData.resize(static_cast<std::size_t>(blocks));
        for (std::size_t i = 0; i < data.CustomData.size(); ++i) {
            if (!ReadCustomEntry(in, data.CustomData[i])) {
                context = Ordinal("custom data block", i);
                return false;
            }
        }
        // An exact end also catches files whose sections were each readable but which carry
        // something extra behind them.
        if (!in.IsAtEnd())
            return in.Fail(in.Offset(), std::to_string(in.Remaining()) +
                                            " unexpected bytes follow the custom data block");
        return true;
    };

    if (!run()) {
        const BinaryError& error = in.Error();
        // The context goes in front, as in "saved object 2: " followed by the reader's message. A
        // non-empty Error is what makes IsOk() false.
        result.Error = context.empty() ? error.Message : context + ": " + error.Message;
        result.ErrorOffset = error.Offset;
        // Records read before the failure are dropped, so a caller gets either the whole world or
        // an empty one, not a part that a later save could write back.
        result.Data = WorldFileData{};
    }
    return result;
}

} // namespace hm
