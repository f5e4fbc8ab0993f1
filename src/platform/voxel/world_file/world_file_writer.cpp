// The format-14 writer: header, name lists, chunk records, saved objects, custom data.
#include "platform/voxel/world_file/world_file_writer.h"

#include <limits>
#include <string_view>

#include "platform/voxel/world_file/detail/raw_deflate.h"

namespace hm {

namespace {

// Serializes a whole world into one growing buffer, checking each count, index and string against
// what its field can hold. The sizes of the voxel and item name lists are passed on to the chunk
// records, whose indexes must fall inside them. The first failed check stops everything after it
// and leaves its message in the error string. Bytes written before the failure remain in the
// buffer, so a caller of a failed step must discard it; WriteWorldFile hands its buffer over only
// when every part succeeded.
constexpr std::size_t MAX_STRING =
    static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

// The checks take plain text for `what` and build messages only when they fail, so the
// common path allocates nothing.
bool CheckShortCount(std::size_t count, std::string_view what, std::string& error) {
    // Must pass before a count is cast to a 16-bit integer, since the cast would silently change a
    // larger value.
    if (count <= static_cast<std::size_t>(WORLD_FILE_MAX_SHORT_COUNT))
        return true;
    error = std::string(what) + " has " + std::to_string(count) +
            " entries; the format holds at most " + std::to_string(WORLD_FILE_MAX_SHORT_COUNT);
    return false;
}

bool CheckString(std::string_view text, std::string_view what, std::string& error) {
    if (text.size() <= MAX_STRING)
        return true;
    error = std::string(what) + " is too long to write";
    return false;
}

// The Fail functions always return false, so a check can end in "|| Fail...(...)" and yield its
// own result while the message is built only on failure.
bool FailSlot(int slot, const char* what, std::string& error) {
    error = std::string(what) + " names slot " + std::to_string(slot) + ", outside 0.." +
            std::to_string(WORLD_FILE_CHUNK_VOLUME - 1);
    return false;
}

bool FailSpan(int start, int length, const char* what, std::string& error) {
    error = std::string(what) + " covers slots " + std::to_string(start) + " + " +
            std::to_string(length) + ", outside the chunk's " +
            std::to_string(WORLD_FILE_CHUNK_VOLUME);
    return false;
}

bool FailItem(int index, std::size_t itemNameCount, const char* what, std::string& error) {
    error = std::string(what) + " names item " + std::to_string(index) + " of a list of " +
            std::to_string(itemNameCount);
    return false;
}

inline bool CheckSlot(int slot, const char* what, std::string& error) {
    return (slot >= 0 && slot < WORLD_FILE_CHUNK_VOLUME) || FailSlot(slot, what, error);
}

// The end is exclusive and an empty span is refused: start 0 with the full chunk volume as length
// passes, and so does the last slot with length 1, but that slot with length 2 fails.
inline bool CheckSpan(int start, int length, const char* what, std::string& error) {
    return (start >= 0 && length >= 1 && start + length <= WORLD_FILE_CHUNK_VOLUME) ||
           FailSpan(start, length, what, error);
}

// The "no item" marker passes whatever the list holds. Otherwise a list of 3 names accepts 0 to 2,
// and an empty list accepts nothing but the marker.
inline bool CheckItem(int index, std::size_t itemNameCount, const char* what, std::string& error) {
    return index == WORLD_FILE_NO_ITEM ||
           (index >= 0 && static_cast<std::size_t>(index) < itemNameCount) ||
           FailItem(index, itemNameCount, what, error);
}

bool WriteNames(BinaryWriter& out, const std::vector<std::string>& names, const char* what,
                std::string& error) {
    if (!CheckShortCount(names.size(), what, error))
        return false;
    out.WriteShort(static_cast<std::int16_t>(names.size()));
    for (const std::string& name : names) {
        // The size is tested here first because the label for CheckString is a concatenated
        // string, which would otherwise be built for every name. Once inside, CheckString is
        // certain to fail, so this returns false with the message set.
        if (name.size() > MAX_STRING)
            return CheckString(name, std::string("a name in ") + what, error);
        out.WriteString(name);
    }
    return true;
}

bool WriteSavedObject(BinaryWriter& out, const SavedObjectRecord& object, std::string& error) {
    const auto& entries = object.Dictionary.Entries();
    if (!CheckString(object.ResourcePath, "a resource path", error) ||
        !CheckString(object.Name, "a saved object's name", error))
        return false;
    // Tested before the call for the same reason as in WriteNames: the label with the object's
    // name is built only for a dictionary that is too large.
    if (entries.size() > static_cast<std::size_t>(WORLD_FILE_MAX_SHORT_COUNT))
        return CheckShortCount(entries.size(), "the dictionary of \"" + object.Name + "\"", error);
    out.WriteString(object.ResourcePath);
    out.WriteString(object.Name);
    out.WriteVector(object.Position);
    out.WriteVector(object.Rotation);
    out.WriteVector(object.Scale);
    out.WriteShort(static_cast<std::int16_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        if (!CheckString(key, "a dictionary key", error) ||
            !CheckString(value, "a dictionary value", error))
            return false;
        out.WriteString(key);
        out.WriteString(value);
    }
    return true;
}

bool WriteCustomData(BinaryWriter& out, const std::vector<CustomDataEntry>& entries,
                     std::string& error) {
    if (!CheckShortCount(entries.size(), "the custom data block", error))
        return false;
    out.WriteShort(static_cast<std::int16_t>(entries.size()));
    // One buffer serves all entries to save allocations. Its whole content is written for each
    // entry, so RawDeflate has to replace what the previous entry left there.
    std::vector<std::uint8_t> compressed;
    for (const CustomDataEntry& entry : entries) {
        if (!CheckString(entry.Name, "a custom data name", error))
            return false;
        std::string why;
        if (!RawDeflate(entry.Data, compressed, why)) {
            error = "custom data \"" + entry.Name + "\": " + why;
            return false;
        }
        if (compressed.size() >
            static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            error = "custom data \"" + entry.Name + "\" is too large to write";
            return false;
        }
        out.WriteString(entry.Name);
        // The length is that of the compressed bytes, not of entry.Data, because it has to tell a
        // reader where this entry's data ends.
        out.WriteInt(static_cast<std::int32_t>(compressed.size()));
        out.WriteBytes(compressed);
    }
    return true;
}

} // namespace

// All five counts and the fixed-size entries are checked before or apart from their blocks, but
// properties are checked while being written. A false return can therefore leave part of a record
// in `out`.
bool WriteChunkRecord(BinaryWriter& out, const ChunkRecord& chunk, std::size_t voxelNameCount,
                      std::size_t itemNameCount, std::string& error) {
    if (!CheckShortCount(chunk.Runs.size(), "the run list", error) ||
        !CheckShortCount(chunk.LightSources.size(), "the light source list", error) ||
        !CheckShortCount(chunk.DroppedItems.size(), "the dropped item list", error) ||
        !CheckShortCount(chunk.VoxelStates.size(), "the voxel state list", error) ||
        !CheckShortCount(chunk.Properties.size(), "the voxel property list", error))
        return false;
    out.WriteVector(chunk.Position);
    out.WriteBool(chunk.IsAboveSurface);
    out.WriteBool(chunk.IsPopulated);

    // Fixed-size entries are checked, then written in one block.
    for (const VoxelRun& run : chunk.Runs) {
        // Voxel kinds have no "none" marker, unlike items, so every run needs a real index: a list
        // of 3 names accepts only 0 to 2.
        if (run.KindIndex < 0 || static_cast<std::size_t>(run.KindIndex) >= voxelNameCount) {
            error = "a run names voxel kind " + std::to_string(run.KindIndex) + " of a list of " +
                    std::to_string(voxelNameCount);
            return false;
        }
        if (!CheckSpan(run.Start, run.Length, "a run", error))
            return false;
    }
    for (const LightSourceRecord& light : chunk.LightSources) {
        if (!CheckSlot(light.VoxelIndex, "a light source", error) ||
            !CheckItem(light.ItemIndex, itemNameCount, "a light source", error))
            return false;
    }
    for (const DroppedItemRecord& item : chunk.DroppedItems) {
        if (!CheckItem(item.ItemIndex, itemNameCount, "a dropped item", error))
            return false;
    }
    for (const VoxelStateRun& state : chunk.VoxelStates) {
        if (!CheckSpan(state.Start, state.Length, "a voxel state run", error))
            return false;
    }

    out.WriteShort(static_cast<std::int16_t>(chunk.Runs.size()));
    // Each run takes 10 bytes: kind 2, colours 3, start 2, length 2, flags 1, so 3 runs extend the
    // buffer by 30. The multiplier, the offsets and the step of p must change together, and any
    // reader with them.
    std::uint8_t* p = out.Extend(chunk.Runs.size() * 10);
    for (const VoxelRun& run : chunk.Runs) {
        BinaryWriter::PutShort(p, run.KindIndex);
        p[2] = run.Red;
        p[3] = run.Green;
        p[4] = run.Blue;
        BinaryWriter::PutShort(p + 5, run.Start);
        BinaryWriter::PutShort(p + 7, run.Length);
        p[9] = run.Flags;
        p += 10;
    }

    out.WriteShort(static_cast<std::int16_t>(chunk.LightSources.size()));
    // Entries of 5 bytes: two shorts and the level. p is taken afresh from Extend for each block,
    // because a count has been written since the last one ended.
    p = out.Extend(chunk.LightSources.size() * 5);
    for (const LightSourceRecord& light : chunk.LightSources) {
        BinaryWriter::PutShort(p, light.VoxelIndex);
        BinaryWriter::PutShort(p + 2, light.ItemIndex);
        p[4] = light.Level;
        p += 5;
    }

    out.WriteShort(static_cast<std::int16_t>(chunk.DroppedItems.size()));
    // Entries of 18 bytes: a 2-byte index and four 4-byte floats, starting at offsets 2, 6, 10 and
    // 14.
    p = out.Extend(chunk.DroppedItems.size() * 18);
    for (const DroppedItemRecord& item : chunk.DroppedItems) {
        BinaryWriter::PutShort(p, item.ItemIndex);
        BinaryWriter::PutFloat(p + 2, item.Position.x);
        BinaryWriter::PutFloat(p + 6, item.Position.y);
        BinaryWriter::PutFloat(p + 10, item.Position.z);
        BinaryWriter::PutFloat(p + 14, item.Quantity);
        p += 18;
    }

    out.WriteShort(static_cast<std::int16_t>(chunk.VoxelStates.size()));
    // Entries of 6 bytes: two shorts, then one byte each for water and damage.
    p = out.Extend(chunk.VoxelStates.size() * 6);
    for (const VoxelStateRun& state : chunk.VoxelStates) {
        BinaryWriter::PutShort(p, state.Start);
        BinaryWriter::PutShort(p + 2, state.Length);
        p[4] = state.Water;
        p[5] = state.Damage;
        p += 6;
    }

    out.WriteShort(static_cast<std::int16_t>(chunk.Properties.size()));
    // Properties hold strings of varying length, so they cannot share one fixed-size block and are
    // checked and written one by one.
    for (const VoxelPropertyRecord& property : chunk.Properties) {
        if (!CheckSlot(property.VoxelIndex, "a voxel property", error) ||
            !CheckString(property.Name, "a voxel property name", error) ||
            !CheckString(property.Value, "a voxel property value", error))
            return false;
        out.WriteShort(property.VoxelIndex);
        out.WriteString(property.Name);
        out.WriteString(property.Value);
    }
    return true;
}

WorldFileWriteResult WriteWorldFile(const WorldFileData& data) {
    WorldFileWriteResult result;
    BinaryWriter out;
    // A starting estimate, not a limit: 10 chunks reserve 64 + 2560 = 2624 bytes.
    out.Reserve(64 + data.Chunks.size() * 256);
    // An alias of the result's field, so a message from any helper makes IsOk() false without
    // being copied.
    std::string& error = result.Error;

    out.WriteByte(WORLD_FILE_VERSION);
    out.WriteByte(WORLD_FILE_CHUNK_SIZE);
    out.WriteVector(data.CharacterPosition);
    out.WriteVector(data.CharacterRotation);
    out.WriteVector(data.CameraRotation);
    bool ok = WriteNames(out, data.VoxelNames, "the voxel name list", error) &&
              WriteNames(out, data.ItemNames, "the item name list", error);
    // The chunk count is a 32-bit field, so its limit differs from the short counts used for the
    // other lists.
    if (ok &&
        data.Chunks.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        error = "too many chunks to write";
        ok = false;
    }
    if (ok) {
        out.WriteInt(static_cast<std::int32_t>(data.Chunks.size()));
        for (std::size_t i = 0; ok && i < data.Chunks.size(); ++i) {
            ok = WriteChunkRecord(out, data.Chunks[i], data.VoxelNames.size(),
                                  data.ItemNames.size(), error);
            // Puts the zero-based record number before the helper's message, as in "chunk record
            // 4: a run names voxel kind 7 of a list of 5".
            if (!ok)
                error = "chunk record " + std::to_string(i) + ": " + error;
        }
    }
    ok = ok && CheckShortCount(data.SavedObjects.size(), "the saved object list", error);
    if (ok) {
        out.WriteShort(static_cast<std::int16_t>(data.SavedObjects.size()));
        for (const SavedObjectRecord& object : data.SavedObjects) {
            // The assignment is intended: ok has to keep the failure after the break, or the
            // custom data would still be written and the partial buffer returned.
            if (!(ok = WriteSavedObject(out, object, error)))
                break;
        }
    }
    ok = ok && WriteCustomData(out, data.CustomData, error);
    if (ok)
        result.Bytes = out.TakeBytes();
    return result;
}

} // namespace hm
