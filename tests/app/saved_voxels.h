// SavedVoxels: the voxels of a saved world file read back by name, without a catalogue, for
// the runs that check what a scripted session left in the world.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world_file/world_file_decoder.h"
#include "platform/voxel/world_file/world_file_reader.h"

namespace hm::test {

class SavedVoxels {
public:
    // Empty `Error()` when the file read.
    explicit SavedVoxels(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        WorldFileReadResult read = ReadWorldFile(bytes);
        _error = read.Error;
        if (!read.IsOk())
            return;
        _names = read.Data.VoxelNames;
        // Kinds keep the file's own numbering (index + 1): the names are all a test needs.
        const WorldFileNameMap map = MapWorldFileNames(
            read.Data,
            [this](std::string_view name) -> std::uint16_t {
                for (std::size_t i = 0; i < _names.size(); ++i)
                    if (_names[i] == name)
                        return static_cast<std::uint16_t>(i + 1);
                return 0;
            },
            [](std::string_view) { return nullptr; });
        for (const ChunkRecord& record : read.Data.Chunks)
            _chunks.push_back(DecodeChunkRecord(record, map));
    }

    const std::string& Error() const { return _error; }
    // The kind's name, "" for an empty cell, "not saved" for a chunk the file does not hold.
    std::string KindAt(const IVec3& voxel) const {
        for (const ChunkLoad& chunk : _chunks) {
            if (chunk.Coord == ChunkOfVoxel(voxel)) {
                const std::uint16_t kind = chunk.Voxels->At(LocalIndexOfVoxel(voxel)).Kind;
                return kind == 0 ? "" : _names[kind - 1];
            }
        }
        return "not saved";
    }

private:
    std::string _error;
    std::vector<std::string> _names;
    std::vector<ChunkLoad> _chunks;
};

} // namespace hm::test
