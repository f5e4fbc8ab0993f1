// Writes WorldFileData as the format-14 world file; refuses records the format cannot hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/voxel/world_file/detail/binary_writer.h"
#include "platform/voxel/world_file/world_file_records.h"

namespace hm {

struct WorldFileWriteResult {
    std::vector<std::uint8_t> Bytes;
    // Empty on success; otherwise what could not be written, and nothing is in Bytes.
    std::string Error;

    bool IsOk() const { return Error.empty(); }
};

// A count or index that does not fit its field, or an index outside the name lists, is an
// error: a file that could not be read back is never produced.
WorldFileWriteResult WriteWorldFile(const WorldFileData& data);

// One chunk record, for callers that stream chunks (the encoder benchmarks). The name counts
// are those of the lists the record's indexes point into.
bool WriteChunkRecord(BinaryWriter& out, const ChunkRecord& chunk, std::size_t voxelNameCount,
                      std::size_t itemNameCount, std::string& error);

} // namespace hm
