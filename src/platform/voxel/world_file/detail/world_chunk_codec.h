// Turns a chunk's 4,096 voxels into the runs and voxel-state runs of its world file record
// and back. Slots are taken in the voxel world's own order (voxel_coords.h: x, then z, then
// y), so a horizontal terrain layer is one stretch of the array and the runs stay few.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/voxel/types/chunk_voxels.h"
#include "platform/voxel/types/voxel.h"
#include "platform/voxel/world_file/world_file_records.h"

namespace hm {

// What the encoder must know of a voxel kind, indexed by Voxel::Kind.
struct SavedKindInfo {
    std::string Name;
    bool IsSaved = false; // false for the empty kind and kinds flagged dynamic or not saved
    bool EndsRun = false; // kinds drawn by a custom model: every such voxel is its own run
};

// Flag bits that are written with a run. The hidden bit is left out (a hidden voxel is saved
// as shown, and its model object is rebuilt after loading); a voxel with the dynamic bit is a
// moving body and is not written at all.
constexpr std::uint8_t SAVED_VOXEL_FLAGS_MASK =
    static_cast<std::uint8_t>(~VOXEL_FLAG_HIDDEN & ~VOXEL_FLAG_DYNAMIC);

// Gives each kind its index in the file's voxel name list the first time a run uses it.
class VoxelNameList {
public:
    explicit VoxelNameList(std::span<const SavedKindInfo> kinds)
        : _kinds(kinds), _fileIndex(kinds.size(), -1) {}

    std::int16_t IndexOf(std::uint16_t kind) {
        std::int16_t& index = _fileIndex[kind];
        if (index < 0) {
            index = static_cast<std::int16_t>(_names.size());
            _names.push_back(_kinds[kind].Name);
        }
        return index;
    }
    std::span<const SavedKindInfo> Kinds() const { return _kinds; }
    const std::vector<std::string>& Names() const { return _names; }
    std::vector<std::string> TakeNames() { return std::move(_names); }

private:
    std::span<const SavedKindInfo> _kinds;
    std::vector<std::int16_t> _fileIndex;
    std::vector<std::string> _names;
};

// Replaces `runs` and `states` with the encoding of `voxels`. Empty and unsaved voxels are
// left out of the runs; their slots read back empty.
void EncodeChunkVoxels(const ChunkVoxels& voxels, VoxelNameList& names, std::vector<VoxelRun>& runs,
                       std::vector<VoxelStateRun>& states);

// Fills every slot of `out` from the runs and state runs: slots no run covers are empty.
// `kindOfFileIndex` maps the file's voxel name list to kinds; a name that maps to the empty
// kind (unknown to the catalogue) leaves its slots empty. Runs and their kind indexes must
// have been checked (ReadChunkRecord does).
void DecodeChunkVoxels(const ChunkRecord& chunk, std::span<const std::uint16_t> kindOfFileIndex,
                       ChunkVoxels& out);

} // namespace hm
