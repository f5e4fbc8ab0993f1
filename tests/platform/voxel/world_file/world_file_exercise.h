// One pass of outside bytes through everything that reads world files, shared by the fuzz
// target and the unit test that mutates files: read, decode every chunk, and check that a
// file that reads is written back, and that writing what was read back again gives the same
// bytes (compared as bytes, since a float field may hold a NaN).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/voxel/world_file/world_file_decoder.h"
#include "platform/voxel/world_file/world_file_reader.h"
#include "platform/voxel/world_file/world_file_writer.h"

namespace hm::test {

enum class ExerciseResult { Refused, Read, Broken };

inline ExerciseResult ExerciseWorldFileReader(std::span<const std::uint8_t> bytes) {
    const WorldFileReadResult read = ReadWorldFile(bytes);
    if (!read.IsOk())
        return read.Error.empty() ? ExerciseResult::Broken : ExerciseResult::Refused;
    // Every other name is unknown, so both decoder paths run.
    int next = 0;
    const WorldFileNameMap names = MapWorldFileNames(
        read.Data, [&](std::string_view) { return static_cast<std::uint16_t>(next++ % 2); },
        [](std::string_view) { return nullptr; });
    for (const ChunkRecord& chunk : read.Data.Chunks)
        DecodeChunkRecord(chunk, names);
    const WorldFileWriteResult written = WriteWorldFile(read.Data);
    if (!written.IsOk())
        return ExerciseResult::Broken;
    const WorldFileReadResult again = ReadWorldFile(written.Bytes);
    if (!again.IsOk() || WriteWorldFile(again.Data).Bytes != written.Bytes)
        return ExerciseResult::Broken;
    return ExerciseResult::Read;
}

} // namespace hm::test
