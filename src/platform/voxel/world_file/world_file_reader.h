// Reads a format-14 world file into WorldFileData, checking every count, length and index;
// damaged bytes give a message with the byte offset, never an exception or a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/voxel/world_file/detail/binary_reader.h"
#include "platform/voxel/world_file/world_file_records.h"

namespace hm {

struct WorldFileReadResult {
    WorldFileData Data;
    // Empty on success, else what was wrong and where, e.g.
    // "chunk record 3: at byte 2051: a run covers slots 4090 + 12, outside the chunk's 4096".
    std::string Error;
    std::size_t ErrorOffset = 0;

    bool IsOk() const { return Error.empty(); }
};

// The whole file; bytes left after the custom data block are an error too, since a file this
// build wrote never has them.
WorldFileReadResult ReadWorldFile(std::span<const std::uint8_t> bytes);

// Fewest bytes a chunk record can take (position, two flags and five empty counts).
constexpr std::size_t CHUNK_RECORD_MIN_BYTES = 12 + 2 + 5 * 2;

// One chunk record; on failure `in` holds the error. Indexes are checked against the name
// counts of the file the record belongs to.
bool ReadChunkRecord(BinaryReader& in, ChunkRecord& chunk, std::size_t voxelNameCount,
                     std::size_t itemNameCount);

} // namespace hm
