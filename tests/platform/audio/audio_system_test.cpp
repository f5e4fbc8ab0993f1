// The audio system with a real engine and the null backend: playing time, loops, pauses,
// groups, placement, and loading clips by resource path.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/res/resources.h"
#include "platform/res/temp_tree.h"

namespace hm {
namespace {

// Binary fractions, so accumulated time is exact.
constexpr float FRAME = 0.125f;

// Each test gets its own engine, whose audio system runs on a recording backend. Tests act on
// sources, advance time in fixed frames, and then read either the source's own state or the voices
// last handed to the backend, where the final left and right gains can be seen.
class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<test::RecordingBackend>();
        // The raw pointer is taken before the backend is moved away. The audio system owns it from
        // then on, so `recorder` is good only while the engine lives.
        recorder = backend.get();
        audio = &AudioSystem::Install(engine, std::move(backend));
        audio->SetResources(Resources({tree.Root()}));
    }

    AudioSource& MakeSource(AudioClipPtr clip, std::string name = "Source") {
        GameObject& go = engine.PersistentScene().CreateObject(std::move(name));
        AudioSource& source = go.AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }

    // Eight frames make one second, so a clip of 0.5 s lasts four.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Tick(FRAME);
    }

    // Finds a voice by its clip, so sources that play together in a test need different clips. The
    // result points into the recorded list, which the next frame replaces, so look it up again
    // after each frame. Null means the source was not in the last mix.
    const MixVoice* VoiceOf(const AudioSource& source) const {
        for (const MixVoice& voice : recorder->LastVoices) {
            if (voice.Clip == source.Clip())
                return &voice;
        }
        return nullptr;
    }

    // Declared before the engine and so destroyed after it: the files outlast the audio system
    // that reads them.
    test::TempTree tree;
    Engine engine;
    AudioSystem* audio = nullptr;
    test::RecordingBackend* recorder = nullptr;
};

TEST_F(AudioSystemTest, OfFindsTheInstalledSystem) {
    EXPECT_EQ(&AudioSystem::Of(engine), audio);
    EXPECT_EQ(engine.System<AudioSystem>(), audio);
    EXPECT_EQ(audio->Backend().Name(), "recording");
    Engine other;
    // Asking for the system only looks and finds nothing in a fresh engine, while Of supplies one
    // with the null backend. The order matters, as this check would fail after the call to Of.
    EXPECT_EQ(other.System<AudioSystem>(), nullptr);
    EXPECT_NE(&AudioSystem::Of(other), audio);
    EXPECT_EQ(AudioSystem::Of(other).Backend().Name(), "null");
}

TEST_F(AudioSystemTest, AOneShotEndsAfterItsDuration) {
    AudioSource& source = MakeSource(test::SilentClip("one", 0.5));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frames(3);
    EXPECT_TRUE(source.IsPlaying());
    // Three frames are 0.375 s of the clip's 0.5 s. The fourth reaches the end exactly, and the
    // source stops by itself.
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), 0.375);
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSystemTest, ALoopKeepsPlayingAndWraps) {
    AudioSource& source = MakeSource(test::SilentClip("loop", 0.5));
    source.SetLooping(true);
    source.Play();
    Frames(10);
    EXPECT_TRUE(source.IsPlaying());
    // Ten frames are 1.25 s, which is two full rounds of 0.5 s and 0.25 s into the third.
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), 0.25);
}

TEST_F(AudioSystemTest, PlayRestartsAndStopEnds) {
    AudioSource& source = MakeSource(test::SilentClip("clip", 1.0));
    source.Play();
    Frames(4);
    // Playing again half a second in starts from the beginning, so one more frame gives 0.125 and
    // not 0.625.
    source.Play();
    Frames(1);
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), 0.125);
    source.Stop();
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    // Stopping also goes back to the start, unlike Pause, which keeps the position.
    EXPECT_EQ(source.PlaybackTime(), 0.0);
}

TEST_F(AudioSystemTest, NothingPlaysWithoutAClipOrWhileInactive) {
    AudioSource& empty = MakeSource(nullptr);
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());

    AudioSource& hidden = MakeSource(test::SilentClip("hidden", 1.0));
    hidden.GetGameObject().SetActive(false);
    // A Play on an inactive object is dropped, while the next source is already playing when it is
    // disabled. Both ways have to end in silence.
    hidden.Play();
    EXPECT_FALSE(hidden.IsPlaying());

    AudioSource& disabled = MakeSource(test::SilentClip("disabled", 1.0));
    disabled.Play();
    disabled.SetEnabled(false);
    EXPECT_FALSE(disabled.IsPlaying());
}

TEST_F(AudioSystemTest, TheListenerPauseHoldsOnlySourcesThatHeedIt) {
    AudioSource& game = MakeSource(test::SilentClip("game", 2.0));
    AudioSource& menu = MakeSource(test::SilentClip("menu", 2.0));
    menu.SetIgnoreListenerPause(true);
    game.Play();
    menu.Play();
    Frames(1);
    audio->SetListenerPaused(true);
    Frames(2);
    // A source held by the listener pause still counts as playing, although its time stands still.
    // Its own Pause makes IsPlaying false.
    EXPECT_TRUE(game.IsPlaying());
    EXPECT_DOUBLE_EQ(game.PlaybackTime(), 0.125);
    // The menu source ran through all three frames, the game source only through the one before
    // the pause.
    EXPECT_DOUBLE_EQ(menu.PlaybackTime(), 0.375);
    audio->SetListenerPaused(false);
    Frames(1);
    EXPECT_DOUBLE_EQ(game.PlaybackTime(), 0.25);
}

TEST_F(AudioSystemTest, ASourcesOwnPauseKeepsItsPlace) {
    AudioSource& source = MakeSource(test::SilentClip("clip", 2.0));
    source.Play();
    Frames(2);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    Frames(3);
    source.UnPause();
    Frames(1);
    EXPECT_TRUE(source.IsPlaying());
    // Two frames before the pause and one after it. The three frames in between are not counted.
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), 0.375);
}

TEST_F(AudioSystemTest, VolumeMuteAndGroupsReachTheMixer) {
    const auto sound = audio->Group(AudioSystem::SOUND_GROUP);
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(audio->Group(AudioSystem::MUSIC_GROUP), nullptr);
    // Groups are looked up by name, and an unknown name gives null instead of a new group.
    EXPECT_EQ(audio->Group("Voices"), nullptr);

    AudioSource& source = MakeSource(test::SilentClip("clip", 2.0));
    source.SetOutputGroup(sound);
    source.SetVolume(0.8f);
    sound->SetVolume(0.5f);
    source.Play();
    Frames(1);
    ASSERT_NE(VoiceOf(source), nullptr);
    // The source's volume times the group's, 0.8 * 0.5 = 0.4. The sound is not placed in space, so
    // both sides get the same.
    EXPECT_FLOAT_EQ(VoiceOf(source)->GainLeft, 0.4f);
    EXPECT_FLOAT_EQ(VoiceOf(source)->GainRight, 0.4f);

    sound->SetMuted(true);
    Frames(1);
    // A muted sound stays in the mix with a gain of 0, so there is still a voice to read here.
    EXPECT_EQ(VoiceOf(source)->GainLeft, 0.0f);
    // The group is unmuted first, so that the silence checked next can come only from the source's
    // own mute.
    sound->SetMuted(false);
    source.SetMuted(true);
    Frames(1);
    EXPECT_EQ(VoiceOf(source)->GainRight, 0.0f);
}

TEST_F(AudioSystemTest, PlacedSoundsFadeWithDistanceAndPanToTheirSide) {
    GameObject& ears = engine.PersistentScene().CreateObject("Camera");
    ears.AddComponent<AudioListener>();
    EXPECT_NE(audio->Listener(), nullptr);

    struct Case {
        Vec3 Where;
        float Left;
        float Right;
    };
    // Between the distances 2 and 40 the gain falls in a straight line. At 10 it is (40 - 10) / 38
    // = 0.7895 and at 21 it is 19 / 38 = 0.5. A sound fully to one side leaves the other ear at 0.
    const Case cases[] = {
        {{0, 0, 1}, 1.0f, 1.0f},     // within the near distance, straight ahead
        {{10, 0, 0}, 0.0f, 0.7895f}, // to the right, 10 of 2..40 away
        {{-21, 0, 0}, 0.5f, 0.0f},   // to the left, halfway
        {{0, 0, -50}, 0.0f, 0.0f},   // beyond the far distance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Where.x + c.Where.z);
        AudioSource& source = MakeSource(test::SilentClip("placed", 2.0));
        source.SetSpatialBlend(1.0f);
        source.GetTransform().SetPosition(c.Where);
        source.Play();
        Frames(1);
        // A sound beyond the far distance must have a voice too, with both gains at 0.
        ASSERT_NE(VoiceOf(source), nullptr);
        EXPECT_NEAR(VoiceOf(source)->GainLeft, c.Left, 1e-3f);
        EXPECT_NEAR(VoiceOf(source)->GainRight, c.Right, 1e-3f);
        // Removes this case's source at once, so that the next case is mixed alone.
        engine.DestroyImmediate(source.GetGameObject());
    }
}

TEST_F(AudioSystemTest, AnAttachedSoundIsHeardWhereItsTargetIs) {
    GameObject& ears = engine.PersistentScene().CreateObject("Camera");
    ears.AddComponent<AudioListener>();
    GameObject& fire = engine.PersistentScene().CreateObject("Fire");
    fire.GetTransform().SetPosition({-21, 0, 0});
    // The source itself stays at the origin, on top of the listener, so a left gain of 0.5 can
    // come only from the position of the fire.
    AudioSource& source = MakeSource(test::SilentClip("attached", 2.0));
    source.SetSpatialBlend(1.0f);
    source.AttachTo(&fire);
    source.Play();
    Frames(1);
    EXPECT_NEAR(VoiceOf(source)->GainLeft, 0.5f, 1e-3f);

    engine.DestroyImmediate(fire);
    Frames(1);
    // With its target gone the source plays on. Full gain is what its own place at the listener
    // gives.
    EXPECT_NEAR(VoiceOf(source)->GainLeft, 1.0f, 1e-3f);
}

TEST_F(AudioSystemTest, ClipsLoadByPathSynchronouslyAndOnALaterFrame) {
    tree.Write("SoundManager/Sounds/tap.wav", test::WavBytes(0.25));
    const AudioClipPtr clip = audio->LoadClip("SoundManager/Sounds/tap");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "tap");
    EXPECT_DOUBLE_EQ(clip->Duration(), 0.25);
    // The extension may be given or left out, and both spellings load the same sound.
    EXPECT_EQ(audio->LoadClip("SoundManager/Sounds/tap.wav")->FrameCount(), clip->FrameCount());
    EXPECT_EQ(audio->LoadClip("SoundManager/Sounds/none"), nullptr);

    const auto found = audio->LoadClipAsync("SoundManager/Sounds/tap");
    const auto missing = audio->LoadClipAsync("SoundManager/Sounds/none");
    // Even a clip that is already loaded is not delivered before the next frame, so callers can
    // count on the request being open when they receive it.
    EXPECT_FALSE(found->IsDone());
    Frames(1);
    EXPECT_TRUE(found->IsDone());
    // The request gives the very clip that the direct load returned, not a second copy of it.
    EXPECT_EQ(found->Clip(), clip);
    // A request for a missing file finishes as well, with a null clip, so a caller waiting for it
    // does not wait for ever.
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Clip(), nullptr);
}

TEST_F(AudioSystemTest, ADamagedClipIsReportedOnceAndPlaysNothing) {
    tree.Write("SoundManager/Sounds/broken.wav", "RIFF\x10\0\0\0WAVEjunk");
    std::vector<std::string> errors;
    const Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error)
            errors.emplace_back(message);
    });
    EXPECT_EQ(audio->LoadClip("SoundManager/Sounds/broken"), nullptr);
    // The second attempt fails again but must not log again, or a sound asked for often would
    // flood the log.
    EXPECT_EQ(audio->LoadClip("SoundManager/Sounds/broken"), nullptr);
    // The old sink is put back before the checks: a failed ASSERT leaves the test at once, and the
    // sink above refers to the local `errors`.
    Log::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.wav"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("cannot be played"), std::string::npos) << errors[0];
}

TEST_F(AudioSystemTest, DestroyedSourcesLeaveTheMix) {
    AudioSource& a = MakeSource(test::SilentClip("a", 2.0));
    AudioSource& b = MakeSource(test::SilentClip("b", 2.0));
    a.Play();
    b.Play();
    Frames(1);
    EXPECT_EQ(audio->SourceCount(), 2u);
    engine.Destroy(a.GetGameObject());
    // Destroy is carried out at the end of a frame, so a second frame is run to get a mix without
    // the source.
    Frames(2);
    EXPECT_EQ(audio->SourceCount(), 1u);
    EXPECT_EQ(recorder->LastVoices.size(), 1u);
}

} // namespace
} // namespace hm
