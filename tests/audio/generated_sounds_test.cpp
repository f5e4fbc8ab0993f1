// The generated clip library: every sound and track the game asks for exists, reads as a clean
// clip of a sensible length, and the generator writes the same bytes every time it runs.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/audio/wav_format.h"
#include "platform/res/temp_tree.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// The folder of clips made beforehand, fixed at compile time. The tests read from it, and the last
// one compares it with the output of a new run.
const fs::path GENERATED = HM_GENERATED_SOUNDS_DIR;

// What the game plays by name, and the sets offered to the creature and item data.
const char* const SOUNDS[] = {
    "tap",      "punch1",   "punch2",    "eat1",      "eat2",      "bowshot1",    "bowshot2",
    "bowshot3", "death",    "campfire",  "wick",      "explosion", "fishing1",    "fishing2",
    "collect1", "collect2", "collect3",  "collect4",  "opencase",  "swing1",      "swing2",
    "swing3",   "dig1",     "dig2",      "place",     "pickup",    "door",        "zombie1",
    "zombie2",  "zombie3",  "zombiedie", "skeleton1", "skeleton2", "skeletondie", "wolf1",
    "wolf2",    "wolfdie",  "cow1",      "cow2",      "pig1",      "pig2",        "sheep1",
    "sheep2",   "chicken1", "chicken2",
};
const char* const TRACKS[] = {"mainmenu", "world1", "world2", "world3"};

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are on disk, which the decoder and the byte comparison
    // both depend on.
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fs::file_size(path, ec)));
    if (ec)
        return {};
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// With one channel, the sample count divided by the rate is the length in seconds: 44100 samples
// at 22050 Hz make 2 s. A clip that fails to decode yields 0.0, which is below the lower bound in
// each caller. EXPECT is used because ASSERT cannot appear in a function that returns a value.
double CheckedDuration(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    const WavDecodeResult clip = DecodeWav(bytes.data(), bytes.size());
    EXPECT_TRUE(clip.IsOk()) << path << ": " << clip.Error;
    EXPECT_EQ(clip.Pcm.Channels, 1);
    EXPECT_EQ(clip.Pcm.SampleRate, 22050);
    return clip.IsOk() ? static_cast<double>(clip.Pcm.Samples.size()) / clip.Pcm.SampleRate : 0.0;
}

TEST(GeneratedSoundsTest, EverySoundExistsWithAShortLength) {
    for (const char* name : SOUNDS) {
        SCOPED_TRACE(name);
        const fs::path path = GENERATED / "Sounds" / (std::string(name) + ".wav");
        ASSERT_TRUE(fs::exists(path));
        const double seconds = CheckedDuration(path);
        // The campfire clip has to fill the interval at which it is started again, so it is held
        // to a millisecond and kept out of the range for short sounds.
        if (std::string(name) == "campfire") {
            // The fire starts its sound again every 30.657 s.
            EXPECT_NEAR(seconds, 30.657, 0.001);
        } else {
            EXPECT_GE(seconds, 0.03);
            EXPECT_LE(seconds, 3.0);
        }
    }
}

TEST(GeneratedSoundsTest, EveryTrackIsALoopOfTwentyToFortySeconds) {
    for (const char* name : TRACKS) {
        SCOPED_TRACE(name);
        const fs::path path = GENERATED / "Music" / (std::string(name) + ".wav");
        ASSERT_TRUE(fs::exists(path));
        const double seconds = CheckedDuration(path);
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
    }
}

TEST(GeneratedSoundsTest, TheGeneratorWritesTheSameBytesAgain) {
    test::TempTree tree;
    // The tool runs as a separate process. The child replaces itself with the tool, and the parent
    // waits for it and then reads what it wrote.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const std::string tool = HM_SOUNDGEN_PATH;
        const std::string out = tree.Root().string();
        // The argument list has to end in a null pointer. The cast matters because a variadic call
        // does not convert a bare null constant to a pointer type.
        execl(tool.c_str(), tool.c_str(), out.c_str(), static_cast<char*>(nullptr));
        // Reached if execl fails. _exit skips destructors and exit handlers, so the child does not
        // delete the temporary folder it shares with the parent or flush the test runner's copied
        // output buffers. The parent sees 127 and fails the test.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const char* folder : {"Sounds", "Music"}) {
        // The existing clips drive the loop, so each of them needs a counterpart of the same name
        // and the same bytes in the new tree.
        for (const auto& entry : fs::directory_iterator(GENERATED / folder)) {
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(ReadFile(entry.path()),
                      ReadFile(tree.Root() / folder / entry.path().filename()));
        }
    }
}

} // namespace
} // namespace hm
