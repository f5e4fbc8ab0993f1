// Hundreds of random, cut and mutated files through the reader in every test run, so a
// reader fault shows up under the sanitizers without a fuzzing build.
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/voxel/world_file/world_file_writer.h"
#include "world_file_exercise.h"

namespace hm {
namespace {

using test::ExerciseResult;
using test::ExerciseWorldFileReader;

std::vector<std::uint8_t> SeedFile() {
    WorldFileData data;
    data.VoxelNames = {"Stone", "Dirt"};
    data.ItemNames = {"Torch"};
    for (int c = 0; c < 2; ++c) {
        ChunkRecord& chunk = data.Chunks.emplace_back();
        chunk.Position = {8.0f, 8.0f + 16.0f * c, 8.0f};
        chunk.Runs = {{0, 255, 255, 255, 0, 300, 0}, {1, 255, 255, 255, 300, 20, 3}};
        chunk.LightSources = {{5, 0, 14}};
        chunk.DroppedItems = {{0, {1.0f, 2.0f, 3.0f}, 2.0f}};
        chunk.VoxelStates = {{0, 256, 15, 0}};
        chunk.Properties = {{1, "k", "v"}};
    }
    SavedObjectRecord& object = data.SavedObjects.emplace_back();
    object.ResourcePath = "Saves/WorldData";
    object.Dictionary.Set("WorldData", "{}");
    data.CustomData.push_back({"Block", {1, 2, 3, 4}});
    return WriteWorldFile(data).Bytes;
}

TEST(WorldFileRobustnessTest, RandomCutAndMutatedFilesNeverBreakTheReader) {
    const std::vector<std::uint8_t> seed = SeedFile();
    ASSERT_EQ(ExerciseWorldFileReader(seed), ExerciseResult::Read);
    std::mt19937 random(20250101);
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    int read = 0;
    for (int round = 0; round < 600; ++round) {
        std::vector<std::uint8_t> bytes;
        switch (round % 5) {
        case 0: // noise, sometimes behind a valid version and chunk size
            bytes.resize(below(200));
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(random());
            if (round % 2 == 0 && bytes.size() >= 2) {
                bytes[0] = 14;
                bytes[1] = 16;
            }
            break;
        case 1: // cut short
            bytes.assign(seed.begin(),
                         seed.begin() + static_cast<std::ptrdiff_t>(below(seed.size())));
            break;
        case 2: // a few bytes changed
            bytes = seed;
            for (std::size_t n = 1 + below(4); n > 0; --n)
                bytes[below(bytes.size())] = static_cast<std::uint8_t>(random());
            break;
        case 3: // a count or length made extreme
            bytes = seed;
            {
                const std::size_t at = 2 + below(bytes.size() - 3);
                const std::uint16_t extreme[] = {0x7FFF, 0x8000, 0xFFFF, 0x1000};
                const std::uint16_t value = extreme[below(4)];
                bytes[at] = static_cast<std::uint8_t>(value);
                bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
            }
            break;
        default: // bytes inserted or removed in the middle
            bytes = seed;
            if (round % 2 == 0)
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(below(bytes.size())),
                             1 + below(8), static_cast<std::uint8_t>(random()));
            else
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(below(bytes.size() - 1)));
            break;
        }
        const ExerciseResult result = ExerciseWorldFileReader(bytes);
        ASSERT_NE(result, ExerciseResult::Broken) << "round " << round;
        read += result == ExerciseResult::Read ? 1 : 0;
    }
    // Some mutations hit values that stay valid (a float, a name byte), so both paths ran.
    EXPECT_GT(read, 0);
}

} // namespace
} // namespace hm
