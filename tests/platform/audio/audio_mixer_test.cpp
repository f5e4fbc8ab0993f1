// The mixing core: levels and pan reach the output, cursors keep their place across frames,
// loops wrap, one-shots end, and the least important voices go quiet when too many play.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_mixer.h"

namespace hm {
namespace {

// At 1000 frames a second one frame lasts a millisecond, so frame counts and cursor seconds
// convert by eye.
constexpr int RATE = 1000;

// Each sample has the same value, so the output level does not depend on where the cursor stands.
// Samples are interleaved, hence frames times channels.
AudioClipPtr ConstantClip(int frames, std::int16_t value, int channels = 1, int rate = RATE) {
    PcmData pcm;
    pcm.SampleRate = rate;
    pcm.Channels = channels;
    pcm.Samples.assign(static_cast<std::size_t>(frames * channels), value);
    return std::make_shared<const AudioClip>("constant", std::move(pcm));
}

// A running voice as the game would hand it over. Tests keep the Id to mean the same voice in a
// later frame and raise PlaySerial to mean that it was played again.
MixVoice Voice(std::uint64_t id, AudioClipPtr clip, float left = 1.0f, float right = 1.0f) {
    MixVoice voice;
    voice.Id = id;
    voice.Clip = std::move(clip);
    voice.PlaySerial = 1;
    voice.IsRunning = true;
    voice.GainLeft = left;
    voice.GainRight = right;
    return voice;
}

// The tests index the result, relying on statuses in the order the voices were given.
std::vector<VoiceStatus> Status(const AudioMixer& mixer) {
    std::vector<VoiceStatus> status;
    mixer.ReadStatus(status);
    return status;
}

TEST(AudioMixerTest, SumsVoicesWithTheirGains) {
    AudioMixer mixer(RATE);
    // 16384 of 32768 is a level of 0.5. On the left the voices add 0.5 * 0.5 and 0.5 * 0.25,
    // together 0.375; on the right the second voice is silent and 0.5 remains.
    const AudioClipPtr half = ConstantClip(100, 16384);
    mixer.SetVoices({Voice(1, half, 0.5f, 1.0f), Voice(2, half, 0.25f, 0.0f)});
    // The output is interleaved stereo, two floats a frame: left at 2 * i and right at 2 * i + 1.
    std::vector<float> out(2 * 10);
    mixer.Render(out.data(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(out[2 * i], 0.5f * 0.5f + 0.5f * 0.25f, 1e-4f);
        EXPECT_NEAR(out[2 * i + 1], 0.5f, 1e-4f);
    }
}

TEST(AudioMixerTest, StereoClipsKeepTheirChannels) {
    PcmData pcm;
    pcm.SampleRate = RATE;
    pcm.Channels = 2;
    for (int i = 0; i < 50; ++i)
        pcm.Samples.insert(pcm.Samples.end(), {8192, -8192});
    AudioMixer mixer(RATE);
    mixer.SetVoices({Voice(1, std::make_shared<const AudioClip>("stereo", std::move(pcm)))});
    std::vector<float> out(2 * 4);
    mixer.Render(out.data(), 4);
    // 8192 / 32768 = 0.25. The opposite signs would cancel to 0 if the channels were mixed
    // together.
    EXPECT_NEAR(out[0], 0.25f, 1e-4f);
    EXPECT_NEAR(out[1], -0.25f, 1e-4f);
}

TEST(AudioMixerTest, CursorSurvivesNewFrameStateAndRestartsOnANewSerial) {
    AudioMixer mixer(RATE);
    const AudioClipPtr clip = ConstantClip(1000, 1000);
    MixVoice voice = Voice(7, clip);
    mixer.SetVoices({voice});
    mixer.Advance(0.25);
    // SetVoices passes the whole state anew each frame. With the same Id and serial the cursor
    // carries on, so two steps of 0.25 make 0.5 despite the changed gain.
    voice.GainLeft = 0.5f;
    mixer.SetVoices({voice});
    mixer.Advance(0.25);
    EXPECT_NEAR(Status(mixer)[0].CursorSeconds, 0.5, 1e-9);

    // A new serial under the same Id means played again, so the cursor returns to 0 at once,
    // before any time passes.
    voice.PlaySerial = 2;
    mixer.SetVoices({voice});
    EXPECT_EQ(Status(mixer)[0].CursorSeconds, 0.0);
}

TEST(AudioMixerTest, PausedVoicesHoldTheirPlace) {
    AudioMixer mixer(RATE);
    MixVoice voice = Voice(1, ConstantClip(1000, 1000));
    mixer.SetVoices({voice});
    mixer.Advance(0.1);
    voice.IsRunning = false;
    mixer.SetVoices({voice});
    // Neither advancing nor rendering may move a paused voice, so the cursor stays at the 0.1
    // reached before the pause.
    mixer.Advance(0.5);
    std::vector<float> out(2 * 8);
    mixer.Render(out.data(), 8);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_NEAR(Status(mixer)[0].CursorSeconds, 0.1, 1e-9);
}

TEST(AudioMixerTest, OneShotsEndAndLoopsWrap) {
    struct Case {
        bool Looping;
        double Advance;
        bool Finished;
        double Cursor;
    };
    // The clip lasts 100 / 1000 = 0.1 seconds. Reaching the end exactly already finishes a
    // one-shot, with the cursor left at the end. The loop passes the end twice: 0.25 - 2 * 0.1 =
    // 0.05.
    for (const Case c : {Case{false, 0.09, false, 0.09}, Case{false, 0.1, true, 0.1},
                         Case{true, 0.25, false, 0.05}}) {
        SCOPED_TRACE(c.Advance);
        AudioMixer mixer(RATE);
        MixVoice voice = Voice(1, ConstantClip(100, 1000));
        voice.IsLooping = c.Looping;
        mixer.SetVoices({voice});
        mixer.Advance(c.Advance);
        const VoiceStatus status = Status(mixer)[0];
        EXPECT_EQ(status.IsFinished, c.Finished);
        EXPECT_NEAR(status.CursorSeconds, c.Cursor, 1e-9);
    }
}

TEST(AudioMixerTest, RenderingEndsAOneShotAndLoopsATinyClip) {
    AudioMixer mixer(RATE * 4);
    MixVoice shot = Voice(1, ConstantClip(10, 1000));
    // One frame long and resampled by 0.25 per step: wrapping must stay inside the clip.
    MixVoice tiny = Voice(2, ConstantClip(1, 1000, 1, RATE * 16));
    tiny.IsLooping = true;
    // At 4000 output frames a second the shot's 10 frames last 40 output frames, so it ends within
    // the 64 rendered. The tiny clip's cursor moves 16000 / 4000 = 4 clip frames per output frame,
    // several whole lengths at a time, so taking its length off once would leave it outside.
    mixer.SetVoices({shot, tiny});
    std::vector<float> out(2 * 64);
    mixer.Render(out.data(), 64);
    const std::vector<VoiceStatus> status = Status(mixer);
    EXPECT_TRUE(status[0].IsFinished);
    EXPECT_FALSE(status[1].IsFinished);
}

TEST(AudioMixerTest, ALevelChangeRampsAcrossTheBlock) {
    AudioMixer mixer(RATE);
    MixVoice voice = Voice(1, ConstantClip(1000, 16384));
    mixer.SetVoices({voice});
    std::vector<float> out(2 * 100);
    // The first block establishes the level of 0.5 from which the next one ramps.
    mixer.Render(out.data(), 100);
    voice.GainLeft = voice.GainRight = 0.0f;
    mixer.SetVoices({voice});
    mixer.Render(out.data(), 100);
    // The gain falls from 1 to 0 over 100 frames: still about 0.5 at the start, about 0.25 at
    // frame 50 and nearly 0 at frame 99. A sudden jump in level would be heard as a click.
    EXPECT_NEAR(out[0], 0.5f, 1e-3f);
    EXPECT_GT(out[2 * 50], 0.2f);
    EXPECT_LT(out[2 * 99], 0.01f);
}

TEST(AudioMixerTest, TheLeastImportantVoicesGoQuietButKeepTime) {
    AudioMixer mixer(RATE);
    const AudioClipPtr clip = ConstantClip(1000, 100);
    std::vector<MixVoice> voices;
    // The bound is inclusive, which makes one voice more than can be audible. The first has
    // priority 250, and a higher number means less important.
    for (int i = 0; i <= AudioMixer::MAX_AUDIBLE_VOICES; ++i) {
        MixVoice voice = Voice(static_cast<std::uint64_t>(i + 1), clip);
        voice.Priority = i == 0 ? 250 : 128;
        voices.push_back(voice);
    }
    mixer.SetVoices(voices);
    std::vector<float> out(2 * 10);
    mixer.Render(out.data(), 10);
    const float perVoice = 100.0f / 32768.0f;
    // All voices have the same level, so the sum counts how many were heard: the maximum, not one
    // more.
    EXPECT_NEAR(out[0], perVoice * AudioMixer::MAX_AUDIBLE_VOICES, 1e-5f);
    // The silenced voice advances its 10 frames as well, so it would come back at the right place.
    for (const VoiceStatus& status : Status(mixer))
        EXPECT_NEAR(status.CursorSeconds, 0.01, 1e-9);
}

TEST(AudioMixerTest, OutputIsClampedToFullScale) {
    AudioMixer mixer(RATE);
    const AudioClipPtr loud = ConstantClip(100, 30000);
    // Each voice is at about 0.92, together about 1.83, which is cut to exactly 1.
    mixer.SetVoices({Voice(1, loud), Voice(2, loud)});
    std::vector<float> out(2 * 4);
    mixer.Render(out.data(), 4);
    EXPECT_EQ(out[0], 1.0f);
}

} // namespace
} // namespace hm
