// Recipes for the sound effects: clicks, hits, bites, shots, chimes, fire, fuses, blasts,
// splashes and creature voices. Each recipe draws its randomness from a generator seeded by
// the sound's name.
#include "sound_effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace hm::soundgen {

namespace {

// A noise burst shaped by an attack-decay envelope and a band-pass whose centre glides.
struct NoiseBurst {
    // Length of the buffer and also the time the glide takes, so a longer burst sweeps more
    // slowly.
    float Seconds;
    float Attack;
    // A time constant, not a duration: a bite in Eat lasts 0.07 s with a decay of 0.018 s, so its
    // level has dropped to about 2% when the buffer ends.
    float Decay;
    // Must be above zero, because Burst divides by it. Setting it equal to EndHz holds the centre
    // still.
    float StartHz;
    float EndHz;
    float Q;
};

// Takes one random number per frame, so changing a burst's length also changes what later draws
// from the same generator return.
Samples Burst(const NoiseBurst& b, Rng& rng) {
    Samples out(static_cast<std::size_t>(FrameCount(b.Seconds)));
    StateVariableFilter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        const float u = t / b.Seconds;
        // The glide is geometric, covering equal musical intervals in equal times. From 3000 to
        // 700 Hz the halfway point is about 1449 Hz, where a straight line would give 1850.
        const float hz = b.StartHz * std::pow(b.EndHz / b.StartHz, u);
        out[i] = filter.BandPass(rng.Bipolar(), hz, b.Q) * AttackDecay(t, b.Attack, b.Decay);
    }
    return out;
}

// A sine whose pitch falls exponentially: kicks, thumps and booms.
Samples Thump(float seconds, float startHz, float endHz, float decay) {
    Samples out(static_cast<std::size_t>(FrameCount(seconds)));
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        // The pitch falls with a time constant of a quarter of the length. For 1.2 s from 90 to 28
        // Hz it has dropped to about 51 Hz after 0.3 s and ends near 29 Hz.
        const float hz = endHz + (startHz - endHz) * std::exp(-t / (seconds * 0.25f));
        out[i] = osc.Sine(hz) * AttackDecay(t, 0.002f, decay);
    }
    return out;
}

// A soft bell-like note: a sine with a quieter octave and fifth partials.
Samples Chime(float hz, float seconds, float decay) {
    Samples out(static_cast<std::size_t>(FrameCount(seconds)));
    Oscillator a;
    Oscillator b;
    Oscillator c;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        // An oscillator holds a single phase, so each partial needs its own. The upper two fade by
        // fixed times of their own on top of the shared envelope, which leaves a purer tone as the
        // note rings.
        const float tone = a.Sine(hz) + 0.35f * b.Sine(2.0f * hz) * std::exp(-t / 0.08f) +
                           0.15f * c.Sine(3.0f * hz) * std::exp(-t / 0.05f);
        out[i] = tone * AttackDecay(t, 0.004f, decay);
    }
    return out;
}

// A creature's call: a buzzing source with a pitch contour, shaped by two formants.
struct Call {
    float Seconds;
    float StartHz;
    float PeakHz;
    float EndHz;
    float PeakAt; // fraction of the call where the pitch turns
    float VibratoHz;
    float VibratoDepth; // fraction of the pitch
    float Formant1;
    float Formant2;
    float Breath;    // noise in the source, 0 to 1
    float Roughness; // random flutter of level and pitch (growls), 0 to 1
    bool IsNasal;    // a narrow pulse instead of a saw
};

// Runs buzz and breath noise through two parallel band-passes, then a low-pass and the envelope.
// It draws two random numbers per frame even when Breath or Roughness is zero, so those settings
// do not shift the random sequence.
Samples Vocalize(const Call& c, Rng& rng) {
    Samples out(static_cast<std::size_t>(FrameCount(c.Seconds)));
    Oscillator source;
    Oscillator vibrato;
    StateVariableFilter f1;
    StateVariableFilter f2;
    StateVariableFilter smooth;
    float flutter = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        const float u = t / c.Seconds;
        // Two straight lines that meet at PeakAt. With 95, 120, 80 and a turn at 0.4, the pitch is
        // 107.5 Hz at u = 0.2 and 100 Hz at u = 0.7. PeakHz may lie below StartHz; the call then
        // falls all the way.
        const float contour =
            u < c.PeakAt ? c.StartHz + (c.PeakHz - c.StartHz) * (u / c.PeakAt)
                         : c.PeakHz + (c.EndHz - c.PeakHz) * ((u - c.PeakAt) / (1.0f - c.PeakAt));
        // Slowly wandering random value: the rasp of a growl.
        flutter = flutter * 0.995f + rng.Bipolar() * 0.3f;
        // Flutter is not confined to -1..1: its typical size is about 1.7, so full roughness moves
        // the pitch by roughly 7%.
        const float hz = contour * (1.0f + c.VibratoDepth * vibrato.Sine(c.VibratoHz) +
                                    c.Roughness * 0.04f * flutter);
        const float buzz = c.IsNasal ? source.Square(hz, 0.18f) : source.Saw(hz);
        const float excitation = buzz * (1.0f - c.Breath) + rng.Bipolar() * c.Breath;
        // Both filters hear the same excitation and are summed. Chaining them instead would leave
        // little, since each one removes most of what the other passes.
        const float voiced = f1.BandPass(excitation, c.Formant1, 4.0f) +
                             0.6f * f2.BandPass(excitation, c.Formant2, 5.0f);
        // The release starts at 70% of the call and takes the remaining 30%, reaching zero just as
        // the buffer ends. The sine folds the unbounded flutter into 0..1, so roughness can lower
        // the level by at most half its value: at 1.0 the factor stays between 0.5 and 1.
        const float level = AttackRelease(t, 0.03f, c.Seconds * 0.7f, c.Seconds * 0.3f) *
                            (1.0f - c.Roughness * 0.5f * (0.5f + 0.5f * std::sin(flutter * 3.0f)));
        out[i] = smooth.LowPass(voiced, 4000.0f) * level;
    }
    return out;
}

// A starting buffer for recipes that place their parts in a loop; MixInto lengthens it as parts
// land beyond its end.
Samples Silence(float seconds) {
    return Samples(static_cast<std::size_t>(FrameCount(seconds)), 0.0f);
}

// ---- the recipes ----

Samples Tap(Rng& rng) {
    Samples out = Chime(1760.0f, 0.05f, 0.012f);
    MixInto(out, Burst({0.012f, 0.0005f, 0.003f, 4500.0f, 3500.0f, 1.5f}, rng), 0, 0.5f);
    return out;
}

Samples Punch(Rng& rng, float pitch) {
    Samples out = Thump(0.2f, 160.0f * pitch, 55.0f * pitch, 0.06f);
    MixInto(out, Burst({0.12f, 0.001f, 0.03f, 1800.0f * pitch, 600.0f, 0.8f}, rng), 0, 0.9f);
    return out;
}

Samples Eat(Rng& rng, int bites) {
    Samples out = Silence(0.1f);
    for (int i = 0; i < bites; ++i) {
        const float centre = rng.Range(1400.0f, 2600.0f);
        // Bites start 0.11 s apart with up to 0.02 s of delay and last 0.07 s, so each ends before
        // the next can begin.
        MixInto(out, Burst({0.07f, 0.002f, 0.018f, centre, centre * 0.7f, 1.2f}, rng),
                FrameCount(0.11f * static_cast<float>(i) + rng.Range(0.0f, 0.02f)));
    }
    return out;
}

// The string fills its delay line with random numbers on construction, so a lower note uses up
// more of the generator before the noise burst below is made.
Samples BowShot(Rng& rng, float stringHz) {
    Samples out(static_cast<std::size_t>(FrameCount(0.45f)));
    PluckedString string(stringHz, 0.985f, rng);
    StateVariableFilter tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        out[i] = tone.LowPass(string.Next(), 2500.0f) * AttackDecay(t, 0.001f, 0.09f);
    }
    // Starts 0.02 s after the string and takes 0.03 s to swell, so it peaks at 0.05 s. It ends at
    // 0.32 s, inside the buffer, and the clip keeps its length.
    MixInto(out, Burst({0.3f, 0.03f, 0.08f, 3000.0f, 700.0f, 1.0f}, rng), FrameCount(0.02f), 0.7f);
    return out;
}

Samples Death(Rng&) {
    // Three falling steps and a long low note that wavers: "that did not go well".
    const float notes[4] = {67.0f, 66.0f, 65.0f, 64.0f};
    // Time from one note's start to the next, in seconds. The note buffers are 0.05 s longer so
    // that neighbours can overlap.
    const float lengths[4] = {0.22f, 0.22f, 0.22f, 0.9f};
    Samples out;
    int offset = 0;
    for (int n = 0; n < 4; ++n) {
        Samples note(static_cast<std::size_t>(FrameCount(lengths[n] + 0.05f)));
        Oscillator osc;
        Oscillator wobble;
        StateVariableFilter soft;
        for (std::size_t i = 0; i < note.size(); ++i) {
            const float t = TimeOf(static_cast<int>(i));
            // Only the last note wavers, and the wobble grows to its full 2% over the first 0.2 s
            // instead of starting abruptly.
            const float depth = n == 3 ? 0.02f * std::min(1.0f, t / 0.2f) : 0.0f;
            // The notes sound an octave below the numbers in the table: 67 becomes 55, which is
            // 196 Hz.
            const float hz = MidiToHz(notes[n] - 12.0f) * (1.0f + depth * wobble.Sine(5.5f));
            // The release begins 0.05 s before the next note and ends 0.05 s after it starts. For
            // a 0.22 s step it runs from 0.17 to 0.27 s, the exact length of the buffer, so no
            // note is cut off.
            note[i] = soft.LowPass(osc.Square(hz, 0.35f), 1200.0f) *
                      AttackRelease(t, 0.01f, lengths[n] - 0.05f, 0.1f);
        }
        MixInto(out, note, offset);
        offset += FrameCount(lengths[n]);
    }
    return out;
}

Samples Campfire(Rng& rng) {
    // The fire restarts its sound every 30.657 s, so the clip lasts exactly that long.
    Samples out(static_cast<std::size_t>(FrameCount(30.657f)));
    StateVariableFilter rumble;
    StateVariableFilter hiss;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        // The product of two slow sines stays within -1..1, so the level drifts between 0.6 and
        // 1.0. Their periods, about 7.7 and 3.2 s, keep the swell from sounding regular.
        const float breathe =
            0.8f + 0.2f * std::sin(TWO_PI * 0.13f * t) * std::sin(TWO_PI * 0.31f * t);
        out[i] = (rumble.LowPass(rng.Bipolar(), 300.0f) * 1.5f +
                  hiss.BandPass(rng.Bipolar(), 3000.0f, 0.7f) * 0.12f) *
                 breathe;
    }
    // Crackles: random short bright ticks, now and then a louder pop.
    float at = 0.0f;
    // The limit is tested before the step, so the last crackle can land beyond 30.4 s and even
    // beyond the end of the clip; the resize below trims it.
    while (at < 30.4f) {
        // Exponentially distributed gaps, about nine crackles a second on average, which come in
        // irregular clusters. Uniform can return 0, so the floor keeps the logarithm finite and
        // limits a gap to about 1.02 s.
        at += -std::log(std::max(1e-4f, rng.Uniform())) / 9.0f;
        const bool pop = rng.Uniform() < 0.08f;
        const float centre = pop ? rng.Range(900.0f, 1500.0f) : rng.Range(2500.0f, 5500.0f);
        MixInto(out,
                Burst({pop ? 0.05f : 0.015f, 0.0005f, pop ? 0.012f : 0.003f, centre, centre, 2.0f},
                      rng),
                FrameCount(at), pop ? 1.3f : rng.Range(0.6f, 1.6f));
    }
    // Late crackles may have made MixInto grow the buffer, so the exact length is restored here.
    out.resize(static_cast<std::size_t>(FrameCount(30.657f)));
    return out;
}

Samples Wick(Rng& rng) {
    // Played looping: a steady fizz with a flutter, crossfaded at the seam.
    Samples out(static_cast<std::size_t>(FrameCount(1.1f)));
    StateVariableFilter fizz;
    float flutter = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A leaky sum with a memory of about 100 samples. It stays small, typically around 0.04,
        // which is why the next line multiplies it by 8.
        flutter = flutter * 0.99f + rng.Bipolar() * 0.01f;
        out[i] = fizz.HighPass(rng.Bipolar(), 2500.0f) * (0.6f + 8.0f * std::fabs(flutter));
    }
    float at = 0.0f;
    while (at < 1.05f) {
        at += rng.Range(0.02f, 0.09f);
        MixInto(out, Burst({0.01f, 0.0005f, 0.002f, 6000.0f, 6000.0f, 2.0f}, rng), FrameCount(at),
                rng.Range(1.0f, 3.0f));
    }
    // Must come before the crossfade. A tick hanging over the end would otherwise make the blended
    // tail mostly silence and the loop length random.
    out.resize(static_cast<std::size_t>(FrameCount(1.1f)));
    // The blend uses up 0.1 s, so the 1.1 s made here becomes a loop of 1.0 s (24255 frames less
    // 2205).
    CrossfadeLoop(out, 0.1f);
    return out;
}

Samples Explosion(Rng& rng) {
    Samples out(static_cast<std::size_t>(FrameCount(2.0f)));
    StateVariableFilter body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        // The filter closes from 3400 Hz towards 200 Hz, turning a bright crack into a rumble;
        // after 0.18 s the cutoff is about 1377 Hz.
        const float cutoff = 200.0f + 3200.0f * std::exp(-t / 0.18f);
        out[i] = body.LowPass(rng.Bipolar(), cutoff, 0.9f) * AttackDecay(t, 0.004f, 0.45f);
    }
    MixInto(out, Thump(1.2f, 90.0f, 28.0f, 0.4f), 0, 0.9f);
    float at = 0.15f;
    // Scattered ticks that get quieter with time: one at 0.75 s has a gain of 0.25. The latest
    // possible tick still ends well before 2 s, so the length does not change.
    while (at < 1.4f) {
        at += rng.Range(0.03f, 0.12f);
        const float fade = 1.0f - at / 1.5f;
        MixInto(out, Burst({0.03f, 0.001f, 0.008f, 1800.0f, 1200.0f, 1.5f}, rng), FrameCount(at),
                0.5f * fade);
    }
    return out;
}

Samples Fishing(Rng& rng, bool bubbles) {
    // The cast: a whip of the rod, then the float lands with a plop.
    Samples out = Burst({0.3f, 0.08f, 0.07f, 900.0f, 2800.0f, 1.0f}, rng);
    Samples plop(static_cast<std::size_t>(FrameCount(0.2f)));
    Oscillator drop;
    for (std::size_t i = 0; i < plop.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        // The pitch drops quickly from 950 Hz towards 350 Hz, which makes the sine read as a drop
        // of water.
        plop[i] = drop.Sine(350.0f + 600.0f * std::exp(-t / 0.03f)) * AttackDecay(t, 0.002f, 0.04f);
    }
    // The plop and the splash noise below both start at 0.3 s, the moment the whip's buffer ends,
    // so the two offsets have to move together.
    MixInto(out, plop, FrameCount(0.3f));
    MixInto(out, Burst({0.25f, 0.005f, 0.06f, 1200.0f, 500.0f, 0.7f}, rng), FrameCount(0.3f), 0.5f);
    if (bubbles) {
        for (int i = 0; i < 4; ++i) {
            Samples bubble(static_cast<std::size_t>(FrameCount(0.06f)));
            Oscillator osc;
            const float base = rng.Range(500.0f, 900.0f);
            for (std::size_t k = 0; k < bubble.size(); ++k) {
                const float t = TimeOf(static_cast<int>(k));
                // The pitch climbs by 36% over the bubble's 0.06 s: a base of 700 Hz ends near 952
                // Hz.
                bubble[k] = osc.Sine(base * (1.0f + 6.0f * t)) * AttackDecay(t, 0.002f, 0.015f);
            }
            MixInto(out, bubble, FrameCount(0.45f + 0.08f * static_cast<float>(i)), 0.4f);
        }
    }
    return out;
}

// Takes MIDI note numbers. The second note enters after 0.07 s while the first still rings; 84 and
// 88 give about 1047 and 1319 Hz, a major third.
Samples Collect(float firstNote, float secondNote) {
    Samples out = Chime(MidiToHz(firstNote), 0.3f, 0.08f);
    MixInto(out, Chime(MidiToHz(secondNote), 0.35f, 0.12f), FrameCount(0.07f));
    return out;
}

Samples Creak(Rng& rng, float seconds, float startHz, float endHz) {
    Samples out(static_cast<std::size_t>(FrameCount(seconds)));
    Oscillator osc;
    StateVariableFilter wood;
    StateVariableFilter body;
    float stick = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        // Stick-slip: the pitch jitters as the hinge catches and lets go.
        stick = stick * 0.999f + rng.Bipolar() * 0.02f;
        // A straight glide from startHz to endHz, disturbed by the jitter. Stick is typically
        // about 0.26 in size, so the pitch strays by some 15%.
        const float hz = (startHz + (endHz - startHz) * t / seconds) * (1.0f + 0.6f * stick);
        // A duty of 0.1 gives a train of narrow pulses. At these low rates they act as separate
        // knocks that set the two band-passes below ringing.
        const float grain = osc.Square(hz, 0.1f);
        out[i] = (wood.BandPass(grain, 900.0f, 3.0f) + 0.5f * body.BandPass(grain, 2200.0f, 4.0f)) *
                 AttackRelease(t, 0.04f, seconds * 0.75f, seconds * 0.25f);
    }
    return out;
}

Samples OpenCase(Rng& rng) {
    // The click is drawn in its own statement before the creak. Swapping the two would hand them
    // different random numbers and change both sounds.
    Samples out = Burst({0.03f, 0.0005f, 0.006f, 2500.0f, 2000.0f, 2.5f}, rng);
    MixInto(out, Creak(rng, 0.45f, 70.0f, 120.0f), FrameCount(0.04f), 0.8f);
    // Lands 0.01 s before the creak ends at 0.49 s, so there is no gap between them.
    MixInto(out, Thump(0.12f, 180.0f, 90.0f, 0.03f), FrameCount(0.48f), 0.5f);
    return out;
}

Samples Swing(Rng& rng, float seconds, float peakHz) {
    Samples out(static_cast<std::size_t>(FrameCount(seconds)));
    StateVariableFilter air;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float u = TimeOf(static_cast<int>(i)) / seconds;
        // Half a sine over the length drives both brightness and loudness, so the swing is highest
        // and loudest in the middle and silent at its ends.
        const float shape = std::sin(PI * u);
        // The centre is peakHz on top of 500 Hz, so 1500 really reaches 2000 Hz. Halfway up, at u
        // = 0.25, the centre is about 1561 Hz and the level 0.5.
        out[i] = air.BandPass(rng.Bipolar(), 500.0f + peakHz * shape, 1.2f) * shape * shape;
    }
    return out;
}

Samples Door(Rng& rng) {
    Samples out = Creak(rng, 0.5f, 110.0f, 80.0f);
    // The thump and the click below share the offset 0.5 s, the length of the creak; change the
    // three together.
    MixInto(out, Thump(0.15f, 140.0f, 70.0f, 0.04f), FrameCount(0.5f), 0.9f);
    MixInto(out, Burst({0.05f, 0.001f, 0.01f, 1500.0f, 900.0f, 1.0f}, rng), FrameCount(0.5f), 0.4f);
    return out;
}

Samples PickUp(Rng&) {
    Samples out(static_cast<std::size_t>(FrameCount(0.09f)));
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(static_cast<int>(i));
        // Rises in a straight line from 500 Hz to 950 Hz at the end of the 0.09 s buffer.
        out[i] = osc.Sine(500.0f + 5000.0f * t) * AttackDecay(t, 0.003f, 0.03f);
    }
    return out;
}

Samples Dig(Rng& rng, float centre) {
    Samples out = Burst({0.16f, 0.001f, 0.035f, centre, centre * 0.5f, 0.9f}, rng);
    MixInto(out, Thump(0.1f, 130.0f, 70.0f, 0.025f), 0, 0.6f);
    // Three small grains scattered over the hit. The latest starts at 0.09 s and ends by 0.11 s,
    // inside the 0.16 s burst, so the clip length stays fixed.
    for (int i = 0; i < 3; ++i) {
        MixInto(out, Burst({0.02f, 0.0005f, 0.004f, centre * 1.5f, centre, 2.0f}, rng),
                FrameCount(rng.Range(0.01f, 0.09f)), 0.5f);
    }
    return out;
}

Samples Place(Rng& rng) {
    Samples out = Thump(0.12f, 200.0f, 90.0f, 0.03f);
    MixInto(out, Burst({0.05f, 0.001f, 0.01f, 1200.0f, 800.0f, 1.0f}, rng), 0, 0.5f);
    return out;
}

Samples BoneRattle(Rng& rng, int clacks, float spacing) {
    Samples out = Silence(0.1f);
    for (int i = 0; i < clacks; ++i) {
        const float centre = rng.Range(1400.0f, 2600.0f);
        // The high Q makes each clack ring at its own pitch. The delay stays below 40% of the
        // spacing, so clacks keep their order, though at a spacing of 0.045 s neighbours can
        // overlap.
        MixInto(out, Burst({0.035f, 0.0005f, 0.007f, centre, centre, 6.0f}, rng),
                FrameCount(spacing * static_cast<float>(i) + rng.Range(0.0f, spacing * 0.4f)),
                rng.Range(0.6f, 1.0f));
    }
    return out;
}

// The offset counts from the start of the first sound, not from its end. In pig1 the first grunt
// lasts 0.16 s and the second starts at 0.2 s, leaving a gap of 0.04 s.
Samples Then(Samples first, const Samples& second, float at) {
    MixInto(first, second, FrameCount(at));
    return first;
}

struct Recipe {
    // Names the clip and also seeds its generator, so renaming a recipe that uses randomness
    // changes how it sounds.
    const char* Name;
    // The largest magnitude after normalising, which sets loudness between clips; ToPcm16 treats
    // 1.0 as full scale.
    float Peak;
    std::function<Samples(Rng&)> Make;
};

// The order of this list is the order of the clips that MakeSoundEffects returns.
std::vector<Recipe> Recipes() {
    using R = Rng&;
    return {
        // Interface and player.
        {"tap", 0.5f, [](R r) { return Tap(r); }},
        {"punch1", 0.8f, [](R r) { return Punch(r, 1.0f); }},
        {"punch2", 0.8f, [](R r) { return Punch(r, 0.8f); }},
        {"eat1", 0.7f, [](R r) { return Eat(r, 3); }},
        {"eat2", 0.7f, [](R r) { return Eat(r, 4); }},
        {"bowshot1", 0.75f, [](R r) { return BowShot(r, 196.0f); }},
        {"bowshot2", 0.75f, [](R r) { return BowShot(r, 220.0f); }},
        {"bowshot3", 0.75f, [](R r) { return BowShot(r, 175.0f); }},
        {"death", 0.45f, [](R r) { return Death(r); }},
        {"campfire", 0.45f, [](R r) { return Campfire(r); }},
        {"wick", 0.4f, [](R r) { return Wick(r); }},
        {"explosion", 0.9f, [](R r) { return Explosion(r); }},
        {"fishing1", 0.6f, [](R r) { return Fishing(r, false); }},
        {"fishing2", 0.6f, [](R r) { return Fishing(r, true); }},
        {"collect1", 0.55f, [](R) { return Collect(84.0f, 88.0f); }},
        {"collect2", 0.55f, [](R) { return Collect(86.0f, 91.0f); }},
        {"collect3", 0.55f, [](R) { return Collect(88.0f, 93.0f); }},
        {"collect4", 0.55f, [](R) { return Collect(84.0f, 91.0f); }},
        {"opencase", 0.65f, [](R r) { return OpenCase(r); }},
        // Swings with bare hands or a weapon, and working with blocks.
        {"swing1", 0.5f, [](R r) { return Swing(r, 0.2f, 1500.0f); }},
        {"swing2", 0.5f, [](R r) { return Swing(r, 0.24f, 1100.0f); }},
        {"swing3", 0.5f, [](R r) { return Swing(r, 0.18f, 2000.0f); }},
        {"dig1", 0.6f, [](R r) { return Dig(r, 1600.0f); }},
        {"dig2", 0.6f, [](R r) { return Dig(r, 1100.0f); }},
        {"place", 0.55f, [](R r) { return Place(r); }},
        {"pickup", 0.45f, [](R r) { return PickUp(r); }},
        {"door", 0.6f, [](R r) { return Door(r); }},
        // Creatures: attack or alert calls, and their deaths.
        {"zombie1", 0.7f,
         [](R r) {
             // Values follow the field order of Call: 0.9 s long, 95 to 120 to 80 Hz with the turn
             // at 0.36 s, then vibrato, formants, breath, roughness and the source choice.
             // Inserting a field into Call shifts the meaning of every such list.
             return Vocalize({0.9f, 95, 120, 80, 0.4f, 3, 0.03f, 450, 1000, 0.25f, 0.9f, false}, r);
         }},
        {"zombie2", 0.7f,
         [](R r) {
             return Vocalize({0.7f, 110, 100, 85, 0.3f, 4, 0.04f, 380, 900, 0.3f, 1.0f, false}, r);
         }},
        {"zombie3", 0.7f,
         [](R r) {
             return Vocalize({1.1f, 85, 105, 70, 0.5f, 2.5f, 0.03f, 500, 1100, 0.2f, 0.8f, false},
                             r);
         }},
        {"zombiedie", 0.7f,
         [](R r) {
             return Vocalize({1.4f, 120, 100, 55, 0.2f, 3, 0.05f, 420, 950, 0.3f, 0.9f, false}, r);
         }},
        {"skeleton1", 0.65f, [](R r) { return BoneRattle(r, 5, 0.06f); }},
        {"skeleton2", 0.65f, [](R r) { return BoneRattle(r, 7, 0.045f); }},
        {"skeletondie", 0.65f,
         [](R r) {
             // The last of the ten clacks ends by about 0.69 s, so the thump at 0.75 s follows the
             // rattle.
             return Then(BoneRattle(r, 10, 0.07f), Thump(0.15f, 160.0f, 80.0f, 0.04f), 0.75f);
         }},
        {"wolf1", 0.7f,
         [](R r) {
             return Vocalize({0.6f, 140, 160, 120, 0.5f, 6, 0.02f, 600, 1500, 0.2f, 1.0f, false},
                             r);
         }},
        {"wolf2", 0.7f,
         [](R r) {
             // Zero vibrato rate and depth switch the vibrato off, leaving the pitch contour and
             // the flutter.
             return Vocalize({0.25f, 320, 420, 260, 0.3f, 0, 0.0f, 800, 1800, 0.15f, 0.3f, false},
                             r);
         }},
        {"wolfdie", 0.7f,
         [](R r) {
             return Vocalize({0.8f, 520, 600, 300, 0.2f, 5, 0.03f, 900, 2000, 0.1f, 0.2f, false},
                             r);
         }},
        {"cow1", 0.7f,
         [](R r) {
             return Vocalize({1.2f, 105, 120, 85, 0.3f, 4, 0.01f, 320, 800, 0.05f, 0.15f, false},
                             r);
         }},
        {"cow2", 0.7f,
         [](R r) {
             return Vocalize({0.9f, 115, 125, 95, 0.4f, 4, 0.015f, 700, 1100, 0.05f, 0.2f, false},
                             r);
         }},
        {"pig1", 0.7f,
         [](R r) {
             return Then(
                 Vocalize({0.16f, 170, 190, 150, 0.3f, 0, 0.0f, 500, 1600, 0.2f, 0.4f, true}, r),
                 Vocalize({0.2f, 160, 175, 140, 0.3f, 0, 0.0f, 520, 1500, 0.2f, 0.4f, true}, r),
                 0.2f);
         }},
        {"pig2", 0.7f,
         [](R r) {
             return Vocalize({0.5f, 300, 420, 250, 0.3f, 9, 0.03f, 800, 2000, 0.15f, 0.3f, true},
                             r);
         }},
        {"sheep1", 0.7f,
         [](R r) {
             // The bleat comes from the deep vibrato: 6% at 7.5 Hz moves a 280 Hz pitch by about
             // 17 Hz either way.
             return Vocalize(
                 {0.8f, 260, 280, 230, 0.2f, 7.5f, 0.06f, 700, 1300, 0.05f, 0.1f, false}, r);
         }},
        {"sheep2", 0.7f,
         [](R r) {
             return Vocalize({0.6f, 300, 320, 270, 0.3f, 8, 0.07f, 650, 1400, 0.05f, 0.1f, false},
                             r);
         }},
        {"chicken1", 0.65f,
         [](R r) {
             return Then(
                 Vocalize({0.09f, 600, 700, 550, 0.3f, 0, 0.0f, 1100, 2600, 0.1f, 0.2f, true}, r),
                 Vocalize({0.12f, 650, 800, 600, 0.4f, 0, 0.0f, 1200, 2700, 0.1f, 0.2f, true}, r),
                 0.13f);
         }},
        {"chicken2", 0.65f,
         [](R r) {
             return Vocalize(
                 {0.35f, 700, 950, 500, 0.25f, 12, 0.04f, 1100, 2800, 0.15f, 0.3f, true}, r);
         }},
    };
}

} // namespace

// Each recipe gets a fresh generator seeded by its name, so adding, removing or reordering recipes
// leaves the audio of the others unchanged.
std::vector<GeneratedClip> MakeSoundEffects() {
    std::vector<GeneratedClip> clips;
    for (const Recipe& recipe : Recipes()) {
        Rng rng = Rng::ForName(recipe.Name);
        Samples audio = recipe.Make(rng);
        // Fading first: a filter's start-up spike must not set the level of the whole sound.
        // Looped sounds were made seamless; fading their ends would put a dip in every loop.
        if (std::string_view(recipe.Name) != "wick")
            FadeEdges(audio, 0.003f);
        // Runs last because fading can lower the loudest sample; this way the finished clip
        // reaches its peak exactly.
        Normalize(audio, recipe.Peak);
        clips.push_back({recipe.Name, std::move(audio)});
    }
    return clips;
}

} // namespace hm::soundgen
