// CrashReportTester: its error comes on its own first frame and then after every 60 quiet ones.
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "services/crash_report_tester.h"

namespace hm {
namespace {

// One run of the test: when the tester's scene is loaded, and the frames in which its error is
// then expected. The name becomes part of the test's name.
struct RhythmCase {
    const char* name;
    // The tick during which the scene holding the tester finishes loading.
    std::uint64_t loadFrame;
    std::vector<std::uint64_t> errorFrames;
};

class CrashReportTesterTest : public ::testing::TestWithParam<RhythmCase> {};

TEST_P(CrashReportTesterTest, ReportsOnItsFirstFrameAndEvery61st) {
    Engine engine;
    engine.RegisterScene("Dev", [](Scene& scene) {
        scene.CreateObject("CrashReportTester").AddComponent<CrashReportTester>();
    });
    std::vector<std::uint64_t> errorFrames;
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view message) {
        EXPECT_EQ(level, LogLevel::Error);
        EXPECT_EQ(message, "Hollowmere 2: Test exception");
        // Read while the tick is running, so an error in the very first tick is recorded as frame
        // 1.
        errorFrames.push_back(engine.GetTime().frameCount);
    });
    // Long enough for three errors and no fourth: from frame 1 they fall on 1, 62 and 123, and the
    // next would be 184.
    for (std::uint64_t frame = 1; frame <= 130; ++frame) {
        if (frame == GetParam().loadFrame)
            engine.LoadScene("Dev");
        engine.Tick(1.0f / 60.0f);
    }
    // The sink refers to local variables of this test, so it must be replaced before they go out
    // of scope.
    Log::SetSink(std::move(previous));

    EXPECT_EQ(errorFrames, GetParam().errorFrames);
}

INSTANTIATE_TEST_SUITE_P(Rhythm, CrashReportTesterTest,
                         ::testing::Values(RhythmCase{"FromTheFirstFrame", 1, {1, 62, 123}},
                                           RhythmCase{"FromALaterScene", 5, {5, 66, 127}}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace hm
