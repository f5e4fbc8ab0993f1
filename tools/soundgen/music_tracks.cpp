// Music: each track is a chord progression, a composed-by-rule melody, an arpeggio, a bass
// line and light percussion, rendered note by note and folded into a seamless loop.
#include "music_tracks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace hm::soundgen {

namespace {

// Turns a table of songs into finished looping audio. MakeMusicTracks hands each song to Render,
// which seeds a random generator from the song's name, gets a note list from Compose, mixes in the
// sound RenderNote makes for each note, and then filters, adds reverb, folds the tail and
// normalises. Composition works in scale steps, seven to the octave, and Degree turns them into
// MIDI pitches. One generator serves composing and then rendering, so an added or removed draw
// shifts the later random choices of that song.
enum class Instrument { Pad, Bass, Pluck, Bell, Kick, Hat, Shaker };

struct Note {
    Instrument Kind;
    float Start;  // seconds
    float Length; // seconds the note is held
    float Pitch;  // MIDI note number
    float Velocity;
};

using Scale = std::array<int, 7>;
// Semitones above the tonic for each of the seven scale steps.
constexpr Scale MAJOR = {0, 2, 4, 5, 7, 9, 11};
constexpr Scale MINOR = {0, 2, 3, 5, 7, 8, 10};
constexpr Scale DORIAN = {0, 2, 3, 5, 7, 9, 10};

struct Song {
    const char* Name;
    float Bpm;
    int Bars;
    int Root; // MIDI note of the key's tonic, third octave
    Scale Mode;
    // Must not be empty, since ChordDegree takes the bar number modulo its size.
    std::vector<int> Progression; // scale degree of each bar's chord, repeating
    bool HasDrums;
    bool HasShaker;
    bool IsArpFast; // sixteenths instead of eighths
    Instrument ArpVoice;
    Instrument MelodyVoice;
    float PadLevel;
};

// A scale step (any integer, negative or beyond an octave) as a MIDI note.
float Degree(const Song& song, int step) {
    // Rounds down, also for negative steps, so the index stays within 0 to 6: step -1 gives octave
    // -1 and index 6, step -7 gives octave -1 and index 0.
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    const int index = step - 7 * octave;
    return static_cast<float>(song.Root + 12 * octave + song.Mode[static_cast<std::size_t>(index)]);
}

// The progression repeats: with four chords, bar 5 uses entry 1.
int ChordDegree(const Song& song, int bar) {
    return song.Progression[static_cast<std::size_t>(bar) % song.Progression.size()];
}

bool IsChordTone(const Song& song, int bar, int step) {
    // Folds the distance from the chord's root into 0 to 6, even when it is negative. Offsets 0, 2
    // and 4 are root, third and fifth: step 7 over chord 5 gives 2, a chord tone, while step 5
    // over chord 6 gives -1, folded to 6, which is not.
    const int offset = ((step - ChordDegree(song, bar)) % 7 + 7) % 7;
    return offset == 0 || offset == 2 || offset == 4;
}

// ---- instruments ----

Samples RenderNote(const Note& n, Rng& rng) {
    const float hz = MidiToHz(n.Pitch);
    // Seconds rendered after the held length. It has to cover the release used below, or the note
    // would be cut off: the pad releases over 0.9 s, the pluck over 0.6 s.
    float tail = 0.3f;
    switch (n.Kind) {
    case Instrument::Pad:
        tail = 0.9f;
        break;
    case Instrument::Bell:
        tail = 1.2f;
        break;
    case Instrument::Pluck:
        tail = 0.8f;
        break;
    default:
        break;
    }
    Samples out(static_cast<std::size_t>(FrameCount(n.Length + tail)));
    switch (n.Kind) {
    case Instrument::Pad: {
        Oscillator a;
        Oscillator b;
        Oscillator c;
        Oscillator lfo;
        StateVariableFilter warm;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = TimeOf(static_cast<int>(i));
            // Two saws 0.3% below and above the pitch beat slowly against each other: at 220 Hz
            // they run at 219.34 and 220.66, about 1.3 beats a second. The third adds the octave
            // below at half strength.
            const float saws = a.Saw(hz * 0.997f) + b.Saw(hz * 1.003f) + 0.5f * c.Saw(hz * 0.5f);
            // The cutoff drifts around 700 Hz, one cycle in five seconds.
            const float cutoff = 700.0f + 250.0f * lfo.Sine(0.2f);
            out[i] = warm.LowPass(saws, cutoff, 0.8f) * AttackRelease(t, 0.45f, n.Length, 0.9f);
        }
        break;
    }
    case Instrument::Bass: {
        Oscillator tri;
        Oscillator sub;
        StateVariableFilter round;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = TimeOf(static_cast<int>(i));
            const float tone = tri.Triangle(hz) + 0.25f * sub.Square(hz, 0.5f);
            // The level starts at full and settles towards 0.55 with a 0.12 s time constant, which
            // gives each bass note an accent before its sustain.
            const float level =
                (0.55f + 0.45f * std::exp(-t / 0.12f)) * AttackRelease(t, 0.006f, n.Length, 0.08f);
            out[i] = round.LowPass(tone, 700.0f) * level;
        }
        break;
    }
    case Instrument::Pluck: {
        PluckedString string(hz, 0.996f, rng);
        StateVariableFilter soft;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = TimeOf(static_cast<int>(i));
            out[i] =
                soft.LowPass(string.Next(), 2800.0f) * AttackRelease(t, 0.002f, n.Length, 0.6f);
        }
        break;
    }
    case Instrument::Bell: {
        Oscillator carrier;
        Oscillator modulator;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = TimeOf(static_cast<int>(i));
            // The modulation depth falls from 1.2 to 0.2, so the strike is bright and the ring
            // nearly pure. The modulator runs at 3.5 times the pitch, not a whole multiple, which
            // gives the bell its inharmonic partials.
            const float index = 0.2f + 1.0f * std::exp(-t / 0.15f);
            const float phase = carrier.Step(hz);
            const float mod = modulator.Sine(hz * 3.5f);
            // The envelope does not use the held length, so a bell rings the same way however
            // short its note; only the buffer's end differs.
            out[i] = std::sin(TWO_PI * phase + index * mod) * AttackDecay(t, 0.003f, 0.6f);
        }
        break;
    }
    case Instrument::Kick: {
        Oscillator osc;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = TimeOf(static_cast<int>(i));
            // The pitch drops from 125 Hz towards 45 Hz within a few hundredths of a second, which
            // makes the thump. The note's own pitch is not used.
            out[i] = osc.Sine(45.0f + 80.0f * std::exp(-t / 0.03f)) * AttackDecay(t, 0.002f, 0.12f);
        }
        break;
    }
    case Instrument::Hat:
    case Instrument::Shaker: {
        StateVariableFilter filter;
        // Both are filtered noise: the hat is high-passed with a very fast decay, the shaker
        // band-passed with a softer attack.
        const bool isHat = n.Kind == Instrument::Hat;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = TimeOf(static_cast<int>(i));
            const float noise = isHat ? filter.HighPass(rng.Bipolar(), 7000.0f)
                                      : filter.BandPass(rng.Bipolar(), 5000.0f, 1.0f);
            out[i] =
                noise * (isHat ? AttackDecay(t, 0.001f, 0.02f) : AttackDecay(t, 0.012f, 0.03f));
        }
        break;
    }
    }
    for (float& s : out)
        s *= n.Velocity;
    return out;
}

// ---- composition ----

// Eighth-note rhythms for two bars: 'x' starts a note, '-' holds it, '.' rests.
constexpr const char* RHYTHMS[] = {
    "x-x-x---x.x-x---",
    "x--.x-x-x-----..",
    "..x-x-x-x---x-x-",
    "x-.xx-x-x-------",
};

// Steps holds one entry for each 'x' in Rhythm; PlacePhrase reads them in that order and relies on
// the counts matching.
struct Phrase {
    std::vector<int> Steps; // scale steps, one per note start
    const char* Rhythm;
};

Phrase ComposePhrase(const Song& song, int firstBar, Rng& rng) {
    Phrase phrase;
    phrase.Rhythm = RHYTHMS[rng.Below(4)];
    // Starts on the root, third or fifth of the chord, an octave above the pads' lowest possible
    // root.
    int step = 7 + ChordDegree(song, firstBar) + 2 * rng.Below(3);
    for (int i = 0; i < 16; ++i) {
        if (phrase.Rhythm[i] != 'x')
            continue;
        // Eight eighths make a bar, so from i = 8 the notes are fitted to the next bar's chord.
        const int bar = firstBar + i / 8;
        step += rng.Below(5) - 2;
        // The chord search below goes up from steps under 11 and down from the others, by two at
        // most, so it cannot leave this range either.
        step = std::clamp(step, 5, 16);
        // Notes on the beat land on the chord; between beats any scale note may pass.
        if (i % 2 == 0) {
            // One direction for the whole search: a chord tone is at most two steps away.
            const int direction = step < 11 ? 1 : -1;
            while (!IsChordTone(song, bar, step))
                step += direction;
        }
        // The step carries over to the next note, so the melody moves in small intervals instead
        // of jumping about.
        phrase.Steps.push_back(step);
    }
    return phrase;
}

void PlacePhrase(const Song& song, const Phrase& phrase, int firstBar, std::vector<Note>& notes) {
    // Half a beat in seconds: 0.375 at 80 beats a minute.
    const float eighth = 30.0f / song.Bpm;
    const float barLength = 8.0f * eighth;
    std::size_t next = 0;
    for (int i = 0; i < 16; ++i) {
        if (phrase.Rhythm[i] != 'x')
            continue;
        // Counts the 'x' and the dashes after it, stopping at a rest, a new note or the phrase's
        // end: "x---" is held for four eighths. The factor 0.9 below leaves a small gap before the
        // next note.
        int held = 1;
        while (i + held < 16 && phrase.Rhythm[i + held] == '-')
            ++held;
        const float start =
            static_cast<float>(firstBar) * barLength + static_cast<float>(i) * eighth;
        // Every fourth eighth, the first and third beat of a bar, is played a little louder.
        const float velocity = (i % 4 == 0) ? 0.5f : 0.4f;
        notes.push_back({song.MelodyVoice, start, static_cast<float>(held) * eighth * 0.9f,
                         Degree(song, phrase.Steps[next++]), velocity});
    }
}

std::vector<Note> Compose(const Song& song, Rng& rng) {
    std::vector<Note> notes;
    const float beat = 60.0f / song.Bpm;
    const float barLength = 4.0f * beat;

    for (int bar = 0; bar < song.Bars; ++bar) {
        const float barStart = static_cast<float>(bar) * barLength;
        const int chord = ChordDegree(song, bar);
        for (const int tone : {0, 2, 4})
            notes.push_back({Instrument::Pad, barStart, barLength, Degree(song, 7 + chord + tone),
                             song.PadLevel});
        // Bass: root on the beat, the fifth on the last eighth leading on.
        for (int b = 0; b < 4; b += 2)
            notes.push_back({Instrument::Bass, barStart + static_cast<float>(b) * beat, beat * 1.8f,
                             Degree(song, chord - 7), 0.55f});
        // chord - 3 is the fifth, chord + 4, taken an octave down to match the root at chord - 7.
        // It ends just before the next bar.
        notes.push_back({Instrument::Bass, barStart + 3.5f * beat, beat * 0.45f,
                         Degree(song, chord - 3), 0.4f});
        // Arpeggio up and down the chord.
        const int perBeat = song.IsArpFast ? 4 : 2;
        // Scale steps above the chord's root; 7 and 9 are the root and third an octave up. The
        // eight entries fill a bar in eighths and half a bar in sixteenths.
        constexpr int PATTERN[8] = {0, 2, 4, 7, 9, 7, 4, 2};
        for (int k = 0; k < 4 * perBeat; ++k) {
            const float start =
                barStart + static_cast<float>(k) * beat / static_cast<float>(perBeat);
            const float velocity = (k % perBeat == 0) ? 0.32f : 0.22f;
            notes.push_back({song.ArpVoice, start, beat / static_cast<float>(perBeat),
                             Degree(song, 7 + chord + PATTERN[k % 8]), velocity});
        }
        if (song.HasDrums) {
            for (int b = 0; b < 4; ++b) {
                // The kick falls on the first and third beats, the hat halfway between all beats.
                if (b % 2 == 0)
                    notes.push_back({Instrument::Kick, barStart + static_cast<float>(b) * beat,
                                     0.1f, 0.0f, 0.7f});
                notes.push_back({Instrument::Hat, barStart + (static_cast<float>(b) + 0.5f) * beat,
                                 0.05f, 0.0f, 0.18f});
            }
        }
        if (song.HasShaker) {
            // Sixteenths, with the one halfway through each beat twice as loud as the rest.
            for (int s = 0; s < 16; ++s)
                notes.push_back({Instrument::Shaker,
                                 barStart + static_cast<float>(s) * beat * 0.25f, 0.05f, 0.0f,
                                 (s % 4 == 2) ? 0.12f : 0.06f});
        }
    }

    // Melody in two-bar phrases, A A' B A: the second A changes only its ending, so the tune
    // is recognisable; the first bars stay free so the loop opens gently.
    const Phrase a = ComposePhrase(song, 2, rng);
    Phrase varied = a;
    if (varied.Steps.size() >= 2) {
        // The varied phrase is first played in bars 4 and 5, so its last note is set to the root
        // of bar 5's chord; the note before it moves up one step.
        varied.Steps.back() = 7 + ChordDegree(song, 5);
        varied.Steps[varied.Steps.size() - 2] += 1;
    }
    const Phrase b = ComposePhrase(song, 6, rng);
    const Phrase* order[4] = {&a, &varied, &b, &a};
    // A phrase needs two whole bars. With 10 bars they start at 2, 4, 6 and 8; with 9 the last
    // start is 6 and the final bar has no melody. Longer songs begin the order again.
    for (int bar = 2, k = 0; bar + 1 < song.Bars; bar += 2, ++k)
        PlacePhrase(song, *order[k % 4], bar, notes);
    return notes;
}

Samples Render(const Song& song) {
    // The seed depends on the name alone, so a track comes out the same on each run, and renaming
    // a song changes its tune.
    Rng rng = Rng::ForName(song.Name);
    const std::vector<Note> notes = Compose(song, rng);
    // Four beats to the bar: 10 bars at 80 beats a minute last 30 seconds.
    const float length = static_cast<float>(song.Bars) * 4.0f * 60.0f / song.Bpm;
    Samples mix(static_cast<std::size_t>(FrameCount(length)), 0.0f);
    for (const Note& note : notes)
        MixInto(mix, RenderNote(note, rng), FrameCount(note.Start));
    // A gentle top cut keeps the bells' upper sidebands from sounding glassy.
    StateVariableFilter warmth;
    for (float& s : mix)
        s = warmth.LowPass(s, 6500.0f);
    // The order matters: the reverb comes before the fold so that its tail is folded in too, and
    // the level is set last because folding adds sound to the loop's start.
    AddReverb(mix, 0.25f, 0.78f);
    FoldLoopTail(mix, FrameCount(length));
    Normalize(mix, 0.55f);
    return mix;
}

} // namespace

// Bars and tempo are paired so that each loop lasts 30 seconds or slightly more; change one and
// the length moves with it. The name serves both as the clip's name and as the random seed.
std::vector<GeneratedClip> MakeMusicTracks() {
    const std::vector<Song> songs = {
        // Calm and wide: the menu.
        {"mainmenu",
         80.0f,
         10,
         57,
         MINOR,
         {0, 5, 2, 6},
         false,
         false,
         false,
         Instrument::Bell,
         Instrument::Bell,
         0.12f},
        // A bright day in the world.
        {"world1",
         96.0f,
         12,
         55,
         MAJOR,
         {0, 4, 5, 3},
         true,
         false,
         false,
         Instrument::Pluck,
         Instrument::Pluck,
         0.08f},
        // Dusk: slow, warm pads and a bell.
        {"world2",
         72.0f,
         9,
         50,
         DORIAN,
         {0, 3, 0, 6},
         false,
         true,
         false,
         Instrument::Pluck,
         Instrument::Bell,
         0.13f},
        // Exploring further: quicker, with a pulse.
        {"world3",
         110.0f,
         14,
         52,
         MINOR,
         {0, 5, 2, 6},
         true,
         true,
         true,
         Instrument::Pluck,
         Instrument::Bell,
         0.07f},
    };
    std::vector<GeneratedClip> tracks;
    for (const Song& song : songs)
        tracks.push_back({song.Name, Render(song)});
    return tracks;
}

} // namespace hm::soundgen
