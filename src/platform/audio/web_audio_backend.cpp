// Web Audio output: the processing node's callback runs on the page's main thread between
// frames, so the mixer needs no lock; it renders interleaved stereo that the node splits.
#include "platform/audio/web_audio_backend.h"

#include <vector>

#include <emscripten.h>

#include "platform/audio/null_audio_backend.h"
#include "platform/engine/log.h"

extern "C" EMSCRIPTEN_KEEPALIVE float* hm_web_audio_render(int frames);

// The node's block: 2048 frames is about 43 ms at 48 kHz, short enough for a tap's sound and
// long enough that a slow frame does not starve it.
// The page-side code is JavaScript; the formatter would break its operators.
// clang-format off
EM_JS(int, hm_web_audio_open, (int block), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    var context;
    try {
        context = new Context();
    } catch (e) {
        return 0;
    }
    var node = context.createScriptProcessor(block, 0, 2);
    node.onaudioprocess = function(event) {
        var left = event.outputBuffer.getChannelData(0);
        var right = event.outputBuffer.getChannelData(1);
        var frames = left.length;
        var at = _hm_web_audio_render(frames) >> 2;
        Module.hmAudioBlocks = (Module.hmAudioBlocks || 0) + 1;
        for (var i = 0; i < frames; i++) {
            left[i] = HEAPF32[at + 2 * i];
            right[i] = HEAPF32[at + 2 * i + 1];
        }
    };
    node.connect(context.destination);
    Module.hmAudioContext = context;
    var resume = function() {
        if (context.state !== "running")
            context.resume();
    };
    [ "touchend", "mousedown", "keydown" ].forEach(
        function(type) { document.addEventListener(type, resume, true); });
    // clang-format on
    return context.sampleRate;
});

namespace hm {

namespace {

constexpr int BLOCK = 2048;

class WebAudioBackend;
// The backend the node's callback renders from; null once it is gone, when the node hears
// silence.
WebAudioBackend* g_output = nullptr;

class WebAudioBackend final : public AudioBackend {
public:
    explicit WebAudioBackend(int rate) : _mixer(rate) {}
    ~WebAudioBackend() override {
        if (g_output == this)
            g_output = nullptr;
    }
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    std::string_view Name() const override { return "web"; }

    void Update(const std::vector<MixVoice>& voices, float /*realDeltaTime*/,
                std::vector<VoiceStatus>& status) override {
        _mixer.SetVoices(voices);
        _mixer.ReadStatus(status);
    }

    float* Render(int frames) {
        _buffer.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
        _mixer.Render(_buffer.data(), frames);
        return _buffer.data();
    }

private:
    AudioMixer _mixer;
    std::vector<float> _buffer;
};

} // namespace

std::unique_ptr<AudioBackend> OpenWebAudioBackend() {
    const int rate = hm_web_audio_open(BLOCK);
    if (rate <= 0) {
        Log::Warning("Audio: this browser has no Web Audio; the game plays on without sound.");
        return std::make_unique<NullAudioBackend>();
    }
    auto backend = std::make_unique<WebAudioBackend>(rate);
    g_output = backend.get();
    return backend;
}

} // namespace hm

extern "C" EMSCRIPTEN_KEEPALIVE float* hm_web_audio_render(int frames) {
    static std::vector<float> silence;
    if (hm::g_output == nullptr) {
        silence.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
        return silence.data();
    }
    return hm::g_output->Render(frames);
}
