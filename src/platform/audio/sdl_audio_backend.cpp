// SDL output: the device thread renders from the mixer under SDL's device lock; the main thread
// takes the same lock only to hand over the frame's voices and read back their progress.
#include "platform/audio/sdl_audio_backend.h"

#include <string>

#include <SDL.h>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/engine/log.h"

namespace hm {

namespace {

constexpr int WANTED_RATE = 48000;
// 512 frames at 48 kHz is about 10.7 ms: short enough for taps and hits to feel immediate.
constexpr Uint16 WANTED_BLOCK = 512;

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend() = default;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    ~SdlAudioBackend() override {
        if (_device != 0)
            SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view Name() const override { return "sdl"; }

    // Opens the device with this object as the callback's target; the device starts paused,
    // so the callback cannot run before the mixer has its output rate.
    std::string Open() {
        SDL_AudioSpec wanted{};
        wanted.freq = WANTED_RATE;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = WANTED_BLOCK;
        wanted.callback = &SdlAudioBackend::Callback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        _device =
            SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (_device == 0)
            return SDL_GetError();
        _mixer = AudioMixer(obtained.freq);
        SDL_PauseAudioDevice(_device, 0);
        return {};
    }

    void Update(const std::vector<MixVoice>& voices, float /*realDeltaTime*/,
                std::vector<VoiceStatus>& status) override {
        // SetVoices may free clips of voices that ended; that happens here, on the main
        // thread, never in the callback.
        SDL_LockAudioDevice(_device);
        _mixer.SetVoices(voices);
        _mixer.ReadStatus(status);
        SDL_UnlockAudioDevice(_device);
    }

private:
    // Runs on SDL's audio thread with the device lock held.
    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* backend = static_cast<SdlAudioBackend*>(self);
        const int frames = bytes / static_cast<int>(2 * sizeof(float));
        backend->_mixer.Render(reinterpret_cast<float*>(stream), frames);
    }

    SDL_AudioDeviceID _device = 0;
    AudioMixer _mixer{WANTED_RATE};
};

std::unique_ptr<AudioBackend> FallBack(const std::string& reason) {
    Log::Warning("Audio: no sound device could be opened (" + reason +
                 "); the game plays on without sound.");
    return std::make_unique<NullAudioBackend>();
}

} // namespace

std::unique_ptr<AudioBackend> OpenSdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        const std::string reason = SDL_GetError();
        return FallBack(reason);
    }
    // From here the backend owns one reference to the audio subsystem and gives it back.
    auto backend = std::make_unique<SdlAudioBackend>();
    const std::string problem = backend->Open();
    if (!problem.empty()) {
        backend.reset();
        return FallBack(problem);
    }
    return backend;
}

} // namespace hm
