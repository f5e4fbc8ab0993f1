// The device backend: it opens with SDL's dummy driver, and falls back to the null backend with
// exactly one warning when the named driver does not exist.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/engine/log.h"

namespace hm {
namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriverScope {
public:
    // The old value is copied into a string before `setenv` runs, because the pointer from
    // `getenv` may stop being valid once the environment changes. When nothing is copied, `_old`
    // stays empty and the destructor removes the variable.
    explicit AudioDriverScope(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            _old = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (_old.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
    }

private:
    std::string _old;
};

// Swaps the log sink for the length of one action. The sink captures `warnings` by reference, so
// the previous sink must be back before this function returns. The level is compared for equality,
// so messages at other levels are not collected.
std::vector<std::string> CaptureWarnings(const std::function<void()>& action) {
    std::vector<std::string> warnings;
    const Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning)
            warnings.emplace_back(message);
    });
    action();
    Log::SetSink(previous);
    return warnings;
}

TEST(SdlAudioBackendTest, AMissingDriverFallsBackToSilenceWithOneWarning) {
    // The driver name must be in the environment before the backend opens.
    AudioDriverScope driver("no-such-driver");
    std::unique_ptr<AudioBackend> backend;
    const auto warnings = CaptureWarnings([&] { backend = OpenSdlAudioBackend(); });
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->Name(), "null");
    // An ASSERT, because the next line indexes the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound device"), std::string::npos) << warnings[0];
}

TEST(SdlAudioBackendTest, TheDummyDriverOpensAndTakesVoices) {
    AudioDriverScope driver("dummy");
    std::unique_ptr<AudioBackend> backend;
    const auto warnings = CaptureWarnings([&] { backend = OpenSdlAudioBackend(); });
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(backend->Name(), "sdl");

    MixVoice voice;
    voice.Id = 1;
    voice.Clip = test::SilentClip("clip", 0.5);
    voice.PlaySerial = 1;
    voice.IsRunning = true;
    std::vector<VoiceStatus> status;
    // One 16 ms step into a half-second clip, so the voice must be reported and still be playing.
    backend->Update({voice}, 0.016f, status);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].Id, 1u);
    EXPECT_FALSE(status[0].IsFinished);
    // Destroys the backend while the dummy driver is still selected and `voice` still holds the
    // clip.
    backend.reset();
}

} // namespace
} // namespace hm
