// The generator's building blocks: a seeded noise source, oscillators, envelopes, filters and
// buffer helpers. Everything is plain float arithmetic in a fixed order, so the same program
// writes the same bytes on every run.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace hm::soundgen {

constexpr int SAMPLE_RATE = 22050;
constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 2.0f * PI;

using Samples = std::vector<float>;

// xorshift64*: tiny, fast and identical everywhere (the standard distributions are not).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // Seeded from a name, so each sound's randomness does not depend on the others'.
    static Rng ForName(std::string_view name);

    std::uint64_t Next();
    // [0, 1)
    float Uniform();
    // [-1, 1)
    float Bipolar() { return 2.0f * Uniform() - 1.0f; }
    float Range(float low, float high) { return low + (high - low) * Uniform(); }
    // [0, count)
    int Below(int count);

private:
    std::uint64_t _state;
};

int FrameCount(float seconds);
float TimeOf(int frame);
float MidiToHz(float note);

// A phase accumulator; the waveform is chosen per call so a voice can morph.
class Oscillator {
public:
    // Advances by one sample at `hz` and returns the phase in [0, 1) before the step.
    float Step(float hz);
    float Sine(float hz);
    float Triangle(float hz);
    float Saw(float hz);
    float Square(float hz, float duty = 0.5f);

private:
    float _phase = 0.0f;
};

// Linear attack, then exponential decay with time constant `decay`.
float AttackDecay(float t, float attack, float decay);
// Attack, hold at 1 until `release` starts, then linear release to 0 over `releaseTime`.
float AttackRelease(float t, float attack, float releaseStart, float releaseTime);

// Topology-preserving state-variable filter: stable for any cutoff below Nyquist, so cutoffs
// may sweep every sample.
class StateVariableFilter {
public:
    struct Output {
        float Low;
        float Band;
        float High;
    };
    Output Process(float x, float cutoffHz, float q);
    float LowPass(float x, float cutoffHz, float q = 0.707f) { return Process(x, cutoffHz, q).Low; }
    float BandPass(float x, float cutoffHz, float q) { return Process(x, cutoffHz, q).Band; }
    float HighPass(float x, float cutoffHz, float q = 0.707f) {
        return Process(x, cutoffHz, q).High;
    }

private:
    float _ic1 = 0.0f;
    float _ic2 = 0.0f;
    // Coefficients for the last cutoff and q: most filters hold still, and tan() is costly.
    float _cutoff = -1.0f;
    float _q = -1.0f;
    float _k = 0.0f;
    float _a1 = 0.0f;
    float _a2 = 0.0f;
    float _a3 = 0.0f;
};

// A plucked string (delay line with an averaging filter): bright at the start, mellowing out.
class PluckedString {
public:
    PluckedString(float hz, float damping, Rng& rng);
    float Next();

private:
    std::vector<float> _line;
    std::size_t _index = 0;
    float _damping;
};

// A small room: four combs into two all-passes. Run over a whole buffer.
void AddReverb(Samples& buffer, float wet, float roomSize);

// Adds `source` into `target` from `offset` on, scaled; grows `target` if needed.
void MixInto(Samples& target, const Samples& source, int offset, float gain = 1.0f);
// Scales so the largest magnitude is `peak` (silence stays silence).
void Normalize(Samples& buffer, float peak);
// Short fades at both ends so the clip starts and stops without a click.
void FadeEdges(Samples& buffer, float fadeSeconds);
// Adds whatever rings on past `loopFrames` (note and reverb tails) back onto the start and cuts
// there, so a loop joins without a seam.
void FoldLoopTail(Samples& buffer, int loopFrames);
// Blends the last `seconds` into the start and drops them: a seamless loop of a steady noise.
void CrossfadeLoop(Samples& buffer, float seconds);

std::vector<std::int16_t> ToPcm16(const Samples& buffer);

} // namespace hm::soundgen
