// DSP building blocks for the sound generator.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace hm::soundgen {

// Mixes in each byte by xor and multiply, so names that differ in one character, such as wolf1 and
// wolf2, start from different states.
Rng Rng::ForName(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : name) {
        // Plain char is signed on some platforms; without the cast, bytes above 127 would hash
        // differently there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return Rng(hash);
}

// A zero state would stay zero for good, which is why the constructor replaces a zero seed. The
// multiplication shapes only the result, not the stored state.
std::uint64_t Rng::Next() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    return _state * 0x2545F4914F6CDD1Dull;
}

float Rng::Uniform() {
    // Keeps the top 24 bits, as many as a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

// A count of zero or less returns 0 without advancing the generator.
int Rng::Below(int count) {
    return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(count));
}

int FrameCount(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * SAMPLE_RATE)));
}

float TimeOf(int frame) {
    return static_cast<float>(frame) / SAMPLE_RATE;
}

float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Wrapping with floor also handles steps of more than a cycle and keeps the phase small, so
// precision does not fade in long sounds. Every waveform method advances this one phase, so call
// just one per sample.
float Oscillator::Step(float hz) {
    const float phase = _phase;
    _phase += hz / SAMPLE_RATE;
    _phase -= std::floor(_phase);
    return phase;
}

float Oscillator::Sine(float hz) {
    return std::sin(TWO_PI * Step(hz));
}

float Oscillator::Triangle(float hz) {
    const float p = Step(hz);
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

float Oscillator::Saw(float hz) {
    return 2.0f * Step(hz) - 1.0f;
}

float Oscillator::Square(float hz, float duty) {
    return Step(hz) < duty ? 1.0f : -1.0f;
}

float AttackDecay(float t, float attack, float decay) {
    if (t < 0.0f)
        return 0.0f;
    if (t < attack)
        return t / attack;
    // Continues from exactly 1 at the end of the attack. It approaches zero without reaching it,
    // so a clip may still need FadeEdges.
    return std::exp(-(t - attack) / decay);
}

// The release multiplies the attack level, so a release that starts during the attack does not
// jump.
float AttackRelease(float t, float attack, float releaseStart, float releaseTime) {
    if (t < 0.0f)
        return 0.0f;
    float level = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    if (t > releaseStart)
        level *= std::max(0.0f, 1.0f - (t - releaseStart) / releaseTime);
    return level;
}

StateVariableFilter::Output StateVariableFilter::Process(float x, float cutoffHz, float q) {
    if (cutoffHz != _cutoff || q != _q) {
        _cutoff = cutoffHz;
        _q = q;
        // The tangent shoots up near half the sample rate, so the cutoff is held to at most 9922.5
        // Hz.
        const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * SAMPLE_RATE);
        const float g = std::tan(PI * fc / SAMPLE_RATE);
        _k = 1.0f / std::max(q, 0.05f);
        _a1 = 1.0f / (1.0f + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }
    const float v3 = x - _ic2;
    const float v1 = _a1 * _ic1 + _a2 * v3;
    const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    // Each call advances the stored state, so a filter instance serves one signal, with one call
    // per sample.
    _ic1 = 2.0f * v1 - _ic1;
    _ic2 = 2.0f * v2 - _ic2;
    // High is what remains of the input after low and damped band. Band has a gain of q at its
    // centre, so a higher q is also louder.
    return {v2, v1, x - _k * v1 - v2};
}

// The length in samples sets the pitch: 196 Hz gives 112. Two is the least the averaging in Next
// can work with.
PluckedString::PluckedString(float hz, float damping, Rng& rng)
    : _line(static_cast<std::size_t>(std::max(2.0f, SAMPLE_RATE / hz))), _damping(damping) {
    for (float& s : _line)
        s = rng.Bipolar();
}

float PluckedString::Next() {
    const std::size_t next = (_index + 1) % _line.size();
    const float out = _line[_index];
    // Averaging neighbours cancels high frequencies fastest, and damping below 1 makes the whole
    // string die away.
    _line[_index] = _damping * 0.5f * (_line[_index] + _line[next]);
    _index = next;
    return out;
}

// The buffer is not lengthened, so echoes beyond its end are lost; leave room for the tail
// beforehand.
void AddReverb(Samples& buffer, float wet, float roomSize) {
    // Mutually prime delays (in samples at 22.05 kHz) so the echoes do not pile up in step.
    constexpr int COMB_DELAYS[4] = {778, 842, 911, 967};
    constexpr int ALLPASS_DELAYS[2] = {278, 137};
    Samples wetSignal(buffer.size(), 0.0f);
    for (const int delay : COMB_DELAYS) {
        std::vector<float> line(static_cast<std::size_t>(delay), 0.0f);
        float damp = 0.0f;
        std::size_t index = 0;
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            const float out = line[index];
            damp = out * 0.6f + damp * 0.4f;
            // The damped echo is fed back, so roomSize must stay below 1 for the echoes to die
            // out.
            line[index] = buffer[i] + damp * roomSize;
            index = (index + 1) % line.size();
            wetSignal[i] += out * 0.25f;
        }
    }
    for (const int delay : ALLPASS_DELAYS) {
        std::vector<float> line(static_cast<std::size_t>(delay), 0.0f);
        std::size_t index = 0;
        for (float& s : wetSignal) {
            const float delayed = line[index];
            const float input = s + delayed * 0.5f;
            line[index] = input;
            s = delayed - input * 0.5f;
            index = (index + 1) % line.size();
        }
    }
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = buffer[i] * (1.0f - wet) + wetSignal[i] * wet;
}

void MixInto(Samples& target, const Samples& source, int offset, float gain) {
    // A negative offset plays the whole source from the start instead of trimming it.
    const std::size_t start = static_cast<std::size_t>(std::max(0, offset));
    if (target.size() < start + source.size())
        target.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[start + i] += source[i] * gain;
}

void Normalize(Samples& buffer, float peak) {
    float largest = 0.0f;
    for (const float s : buffer)
        largest = std::max(largest, std::fabs(s));
    if (largest <= 1e-9f)
        return;
    const float scale = peak / largest;
    for (float& s : buffer)
        s *= scale;
}

void FadeEdges(Samples& buffer, float fadeSeconds) {
    // Capped at half the buffer so the two fades cannot overlap.
    const std::size_t fade =
        std::min(buffer.size() / 2, static_cast<std::size_t>(FrameCount(fadeSeconds)));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

void FoldLoopTail(Samples& buffer, int loopFrames) {
    const auto loop = static_cast<std::size_t>(loopFrames);
    if (buffer.size() <= loop) {
        buffer.resize(loop, 0.0f);
        return;
    }
    // The modulo wraps tails longer than a whole loop: with a loop of 100, frame 250 lands on 50.
    for (std::size_t i = loop; i < buffer.size(); ++i)
        buffer[(i - loop) % loop] += buffer[i];
    buffer.resize(loop);
}

void CrossfadeLoop(Samples& buffer, float seconds) {
    const std::size_t fade =
        std::min(buffer.size() / 2, static_cast<std::size_t>(FrameCount(seconds)));
    if (fade == 0)
        return;
    const std::size_t tailStart = buffer.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the sample comes entirely from the tail, so it follows on from the new last
        // sample.
        buffer[i] = buffer[i] * g + buffer[tailStart + i] * (1.0f - g);
    }
    buffer.resize(tailStart);
}

std::vector<std::int16_t> ToPcm16(const Samples& buffer) {
    std::vector<std::int16_t> pcm(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // Mixed sums can exceed full scale; unclamped, they would not fit in 16 bits.
        const float s = std::clamp(buffer[i], -1.0f, 1.0f);
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return pcm;
}

} // namespace hm::soundgen
