// The mixer's cost for one 10 ms device block with a busy scene: the manager's cap of 17
// sounds plus one music track, as the device callback renders it, and the main thread's
// per-frame hand-over of the voices.
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/audio/audio_mixer.h"

namespace hm {
namespace {

constexpr int OUTPUT_RATE = 48000;
constexpr int BLOCK_FRAMES = OUTPUT_RATE / 100; // 10 ms
constexpr int SOUNDS = 17;

AudioClipPtr NoiseClip(double seconds, int rate, int channels) {
    PcmData pcm;
    pcm.SampleRate = rate;
    pcm.Channels = channels;
    std::uint32_t state = 1;
    pcm.Samples.resize(static_cast<std::size_t>(seconds * rate) *
                       static_cast<std::size_t>(channels));
    for (std::int16_t& s : pcm.Samples) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<std::int16_t>(state >> 16);
    }
    return std::make_shared<const AudioClip>("noise", std::move(pcm));
}

std::vector<MixVoice> BusyScene(std::uint32_t serial) {
    const AudioClipPtr sound = NoiseClip(1.0, 22050, 1);
    const AudioClipPtr music = NoiseClip(30.0, 22050, 1);
    std::vector<MixVoice> voices;
    for (int i = 0; i <= SOUNDS; ++i) {
        MixVoice voice;
        voice.Id = static_cast<std::uint64_t>(i + 1);
        voice.Clip = i == SOUNDS ? music : sound;
        voice.PlaySerial = serial;
        voice.IsRunning = true;
        voice.IsLooping = true;
        voice.Priority = i == SOUNDS ? 0 : 128;
        voice.GainLeft = 0.5f;
        voice.GainRight = 0.4f;
        voices.push_back(voice);
    }
    return voices;
}

void BM_RenderBlock(benchmark::State& state) {
    AudioMixer mixer(OUTPUT_RATE);
    std::vector<MixVoice> voices = BusyScene(1);
    mixer.SetVoices(voices);
    std::vector<float> out(2 * BLOCK_FRAMES);
    float gain = 0.5f;
    for (auto _ : state) {
        // A volume change every block keeps the gain ramps busy, as during a fade.
        gain = gain > 0.9f ? 0.1f : gain + 0.01f;
        voices.back().GainLeft = voices.back().GainRight = gain;
        mixer.SetVoices(voices);
        mixer.Render(out.data(), BLOCK_FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * BLOCK_FRAMES);
}
BENCHMARK(BM_RenderBlock);

void BM_RenderBlockOnly(benchmark::State& state) {
    AudioMixer mixer(OUTPUT_RATE);
    mixer.SetVoices(BusyScene(1));
    std::vector<float> out(2 * BLOCK_FRAMES);
    for (auto _ : state) {
        mixer.Render(out.data(), BLOCK_FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RenderBlockOnly);

void BM_FrameHandOver(benchmark::State& state) {
    AudioMixer mixer(OUTPUT_RATE);
    const std::vector<MixVoice> voices = BusyScene(1);
    std::vector<VoiceStatus> status;
    for (auto _ : state) {
        mixer.SetVoices(voices);
        mixer.ReadStatus(status);
        benchmark::DoNotOptimize(status.data());
    }
}
BENCHMARK(BM_FrameHandOver);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
