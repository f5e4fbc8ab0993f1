// libFuzzer entry for the world file reader: any bytes must be refused with a message or read,
// and what reads must write back and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/voxel/world_file/world_file_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (hm::test::ExerciseWorldFileReader({data, size}) == hm::test::ExerciseResult::Broken)
        std::abort();
    return 0;
}
