// The sound manager with a real engine and the null backend, reading clips of known lengths
// from a temporary resource root.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_test_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/res/resources.h"
#include "platform/res/temp_tree.h"

namespace hm {
namespace {

// Binary fractions, so accumulated time is exact.
constexpr float FRAME = 0.125f;
// Count looks for this text inside the logged lines, so it must match the manager's message
// character for character.
constexpr std::string_view WARNING =
    "SoundManagerSettings not foundin resources. Using default settings";

// The manager is reached through static functions, so the fixture lends it an engine for one test
// and takes it back afterwards. Log lines are collected on the way, which lets tests count
// warnings and errors.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so it must not stay installed after the test; the
        // earlier sink is kept for TearDown to put back.
        previousSink = Log::SetSink([this](LogLevel level, std::string_view message) {
            log.push_back({level, std::string(message)});
        });
        // Ten names are needed because one name may play at most nine times at once, and filling
        // the total limit takes nine of one and eight others.
        for (const char* name : {"tap", "a", "b", "c", "d", "e", "f", "g", "h", "i"})
            tree.Write(std::string("SoundManager/Sounds/") + name + ".wav", test::WavBytes(1.0));
        // A quarter of a second is exactly two frames, which lets tests name the frame in which
        // this clip ends.
        tree.Write("SoundManager/Sounds/short.wav", test::WavBytes(0.25));
        tree.Write("SoundManager/Music/mainmenu.wav", test::WavBytes(4.0));
        tree.Write("SoundManager/Music/world1.wav", test::WavBytes(4.0));
        AudioSystem::Of(engine).SetResources(Resources({tree.Root()}));
    }

    // The static engine pointer is cleared while the engine still exists; left in place, it would
    // point at a destroyed object when the next test begins.
    void TearDown() override {
        SoundManager::UseEngine(nullptr);
        Log::SetSink(previousSink);
    }

    // Call this before Manager(): the settings are read when the manager is made, so a file
    // written later does not reach one that already exists.
    void WriteSettings(std::string_view json) { tree.Write("SoundManagerSettings.json", json); }

    // The first call in a test creates the manager through Instance(), and later calls return the
    // same one.
    SoundManager& Manager() {
        SoundManager::UseEngine(&engine);
        SoundManager* manager = SoundManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // Eight frames make one second of real time, so 4 frames are 0.5 s and 16 are the default
    // music fade of 2 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Tick(FRAME);
    }

    // A freed or refused sound has no source any more, and that counts as not playing.
    static bool IsPlaying(const SMSound& sound) {
        const AudioSource* source = sound.Source.Get();
        return source && source->IsPlaying();
    }

    static double PlaybackTime(const SMSound& sound) {
        const AudioSource* source = sound.Source.Get();
        // No playback position is negative, so -1 cannot be mistaken for a clip at its start.
        return source ? source->PlaybackTime() : -1.0;
    }

    // Returns -1 both for missing music and for a source that is gone, which keeps them apart from
    // a track that has faded to 0.
    static float MusicVolume(const std::shared_ptr<SoundManager::SMMusic>& music) {
        const AudioSource* source = music ? music->Source.Get() : nullptr;
        return source ? source->Volume() : -1.0f;
    }

    int Count(LogLevel level, std::string_view text) const {
        int count = 0;
        // The comparison yields 0 or 1, so the sum is the number of lines with this level that
        // contain the text.
        for (const auto& [lineLevel, line] : log)
            count += lineLevel == level && line.find(text) != std::string::npos;
        return count;
    }

    test::TempTree tree;
    Engine engine;
    // Members are destroyed in reverse order, so this list goes before the engine. TearDown has
    // removed the sink by then, so a message logged while the engine is destroyed cannot write
    // into a dead vector.
    std::vector<std::pair<LogLevel, std::string>> log;
    Log::Sink previousSink;
};

// ---- the instance ----

TEST_F(SoundManagerTest, IsMadeOnFirstUseAndSurvivesSceneLoads) {
    engine.RegisterScene("Next", [](Scene&) {});
    SoundManager& manager = Manager();
    EXPECT_EQ(manager.GetGameObject().Name(), SoundManager::OBJECT_NAME);
    EXPECT_EQ(SoundManager::Instance(), &manager);
    // The manager must be the same object at the same address afterwards, not a new one made by
    // the next Instance() call; hence the pointer comparison below.
    engine.LoadScene("Next");
    Frames(2);
    EXPECT_EQ(SoundManager::Instance(), &manager);
    EXPECT_TRUE(SoundManager::IsValid());
}

TEST_F(SoundManagerTest, ADuplicateDestroysItself) {
    SoundManager& manager = Manager();
    engine.RegisterScene("Level", [](Scene& scene) {
        // This second manager comes to life while the first is in use. It has to remove itself
        // within one frame without clearing the shared instance on its way out.
        scene.CreateObject("Another manager").AddComponent<SoundManager>();
    });
    engine.LoadScene("Level");
    Frames(1);
    EXPECT_EQ(engine.ActiveScene()->Find("Another manager"), nullptr);
    EXPECT_EQ(SoundManager::Instance(), &manager);
    EXPECT_TRUE(SoundManager::IsValid());
}

TEST_F(SoundManagerTest, WithoutAnEngineOrAfterShutdownNothingPlays) {
    SoundManager::UseEngine(nullptr);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    // Without an engine a sound call still returns an object, marked invalid, so callers can use
    // the result without a null check. PlayMusic differs and returns null, as seen below.
    EXPECT_FALSE(SoundManager::PlaySoundUI("tap")->IsValid);

    Manager();
    engine.Shutdown();
    EXPECT_FALSE(SoundManager::IsValid());
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    const auto sound = SoundManager::PlaySound("tap");
    EXPECT_FALSE(sound->IsValid);
    // Chained calls on an invalid sound must do nothing and must not crash, even though it has no
    // source.
    sound->SetLooped(true).Stop();
    EXPECT_EQ(SoundManager::PlayMusic("mainmenu"), nullptr);
    // The getter needs no manager either: it answers with full volume.
    EXPECT_EQ(SoundManager::GetMusicVolume(), 1.0f);
}

// ---- settings ----

TEST_F(SoundManagerTest, AMissingSettingsAssetWarnsAndUsesDefaults) {
    SoundManager& manager = Manager();
    // SetUp writes no settings file, so making the manager logs the warning, and exactly once.
    EXPECT_EQ(Count(LogLevel::Warning, WARNING), 1);
    const SoundManagerSettings& settings = manager.GetSettings();
    EXPECT_TRUE(settings.AutoPause);
    EXPECT_EQ(settings.MusicFadeTime, 2.0f);
    EXPECT_EQ(settings.MusicVolumeCorrection, 1.0f);
    EXPECT_EQ(settings.SoundAudioMixerGroup, nullptr);
}

// The mixer groups are stored in the file by name and come out as the audio system's own group
// pointers.
TEST_F(SoundManagerTest, TheSettingsAssetIsReadWithItsMixerGroups) {
    WriteSettings(
        R"({"AutoPause":false,"MusicVolumeCorrection":0.5,"SoundVolumeCorrection":0.8,)"
        R"("MusicFadeTime":1.0,"MusicAudioMixerGroup":"Music","SoundAudioMixerGroup":"Sound"})");
    SoundManager& manager = Manager();
    EXPECT_EQ(Count(LogLevel::Warning, WARNING), 0);
    const SoundManagerSettings& settings = manager.GetSettings();
    EXPECT_FALSE(settings.AutoPause);
    EXPECT_EQ(settings.MusicFadeTime, 1.0f);
    EXPECT_EQ(settings.MusicAudioMixerGroup, AudioSystem::Of(engine).Group("Music"));

    const auto sound = SoundManager::PlaySound("tap");
    EXPECT_EQ(sound->Source->OutputGroup(), AudioSystem::Of(engine).Group("Sound"));
    // The volume is the product of its factors: full user volume 1, the sound's own volume 1 and
    // the correction 0.8 give 0.8.
    EXPECT_FLOAT_EQ(sound->Source->Volume(), 0.8f);
    // TargetVolume is where the fade will end; the source itself starts at 0, so its current
    // volume would not show the correction yet.
    EXPECT_FLOAT_EQ(SoundManager::PlayMusic("mainmenu")->TargetVolume, 0.5f);
}

TEST_F(SoundManagerTest, ADamagedSettingsAssetIsReportedAndDefaultsAreUsed) {
    // The three texts fail at different stages: a value of the wrong type, a mixer group that does
    // not exist, and JSON that breaks off.
    for (const std::string_view text :
         {std::string_view(R"({"AutoPause":"yes"})"),
          std::string_view(R"({"SoundAudioMixerGroup":"Voices"})"), std::string_view("{")}) {
        SCOPED_TRACE(text);
        // Lines from the previous round would add to the counts, so each round starts with an
        // empty log.
        log.clear();
        WriteSettings(text);
        SoundManager& manager = Manager();
        EXPECT_EQ(Count(LogLevel::Error, "SoundManagerSettings.json"), 1);
        EXPECT_EQ(Count(LogLevel::Warning, WARNING), 0) << "a damaged file is not a missing one";
        EXPECT_TRUE(manager.GetSettings().AutoPause);
        // The manager must be gone at once. If it lived on, the next Manager() call would return
        // it and the new text would never be read.
        engine.DestroyImmediate(manager.GetGameObject());
    }
}

TEST_F(SoundManagerTest, AFreshInstallIsAtFullVolumeAndUnmuted) {
    // Nothing has been stored in this engine yet, so these are the values used when the keys are
    // missing.
    Manager();
    EXPECT_EQ(SoundManager::GetMusicVolume(), 1.0f);
    EXPECT_EQ(SoundManager::GetSoundVolume(), 1.0f);
    EXPECT_FALSE(SoundManager::GetMusicMuted());
    EXPECT_FALSE(SoundManager::GetSoundMuted());
}

TEST_F(SoundManagerTest, SwitchesArePersistedAndReadBack) {
    Manager();
    SoundManager::SetMusicVolume(0.25f);
    SoundManager::SetSoundVolume(0.5f);
    SoundManager::SetMusicMuted(true);
    KeyValueStore& store = engine.Store();
    EXPECT_EQ(store.GetFloat("SM_MusicVolume"), 0.25f);
    EXPECT_EQ(store.GetFloat("SM_SoundVolume"), 0.5f);
    // The mute switches are stored as integers. The -1 default would reveal a missing key, so the
    // 0 below shows that SM_SoundMute is written although this test never sets it.
    EXPECT_EQ(store.GetInt("SM_MusicMute", -1), 1);
    EXPECT_EQ(store.GetInt("SM_SoundMute", -1), 0);

    // A second run of the game: the same store, a new engine and manager.
    Engine next;
    // The second engine has a store of its own, so the saved values are put in by hand before its
    // manager is made and reads them.
    next.Store().SetFloat("SM_MusicVolume", 0.25f);
    next.Store().SetFloat("SM_SoundVolume", 0.5f);
    next.Store().SetInt("SM_MusicMute", 1);
    next.Store().SetInt("SM_SoundMute", 2); // only exactly 1 counts as muted
    AudioSystem::Of(next).SetResources(Resources({tree.Root()}));
    // This points the static functions at the second engine, and the next call builds a manager
    // there from its store.
    SoundManager::UseEngine(&next);
    EXPECT_EQ(SoundManager::GetMusicVolume(), 0.25f);
    EXPECT_EQ(SoundManager::GetSoundVolume(), 0.5f);
    EXPECT_TRUE(SoundManager::GetMusicMuted());
    EXPECT_FALSE(SoundManager::GetSoundMuted());
    const auto sound = SoundManager::PlaySound("tap");
    // The restored volume must reach newly started sounds and not just the getter: 0.5 times a
    // self volume of 1 gives 0.5.
    EXPECT_FLOAT_EQ(sound->Source->Volume(), 0.5f);
    EXPECT_TRUE(SoundManager::PlayMusic("mainmenu")->Source->IsMuted());
    // next is destroyed at the end of this scope, before TearDown runs, so the static pointer has
    // to let go of it here.
    SoundManager::UseEngine(nullptr);
}

TEST_F(SoundManagerTest, SettersApplyToWhatIsPlaying) {
    Manager();
    const auto sound = SoundManager::PlaySound("tap");
    // SelfVolume is a plain field, and the setter below multiplies it in: 0.5 times 0.5 gives the
    // 0.25 expected at the source.
    sound->SelfVolume = 0.5f;
    const auto music = SoundManager::PlayMusic("mainmenu");
    // Two frames are 0.25 s of a 2 s fade, so the music is still rising when its volume is set.
    Frames(2);
    SoundManager::SetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(sound->Source->Volume(), 0.25f);
    SoundManager::SetSoundMuted(true);
    EXPECT_TRUE(sound->Source->IsMuted());
    // Setting the music volume ends a running fade and jumps to the new value, so the player hears
    // the change immediately.
    SoundManager::SetMusicVolume(0.75f);
    EXPECT_FALSE(music->FadingIn);
    EXPECT_FLOAT_EQ(MusicVolume(music), 0.75f);
    SoundManager::SetMusicMuted(true);
    EXPECT_TRUE(music->Source->IsMuted());
    // Muting also covers sounds started afterwards, not just the ones already playing.
    EXPECT_TRUE(SoundManager::PlaySound("a")->Source->IsMuted());
}

// ---- sounds ----

TEST_F(SoundManagerTest, NineOfOneNameAreAcceptedAndTheTenthIsRefused) {
    Manager();
    std::vector<std::shared_ptr<SMSound>> taps;
    // No frame runs in between, so none of the earlier taps can finish and make room.
    for (int i = 0; i < 10; ++i)
        taps.push_back(SoundManager::PlaySoundUI("tap"));
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(taps[static_cast<std::size_t>(i)]->IsValid) << i;
    EXPECT_FALSE(taps[9]->IsValid);
    // A refused sound gets no audio source, so one must not be read through without a check.
    EXPECT_EQ(taps[9]->Source.Get(), nullptr);
    EXPECT_EQ(SoundManager::Instance()->Sounds().size(), 9u);
    // The first limit counts per name, so another name is still accepted with nine taps in place.
    EXPECT_TRUE(SoundManager::PlaySoundUI("a")->IsValid);
}

TEST_F(SoundManagerTest, SeventeenInAllAreAcceptedAndThenNoMore) {
    Manager();
    // Nine taps and eight other names fill the total limit of 17 without any name passing its own
    // limit of nine.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(SoundManager::PlaySound("tap")->IsValid);
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
        ASSERT_TRUE(SoundManager::PlaySound(name)->IsValid) << name;
    EXPECT_FALSE(SoundManager::PlaySound("i")->IsValid);
    // An already loaded clip and the interface variant count toward the same total, so they are
    // refused as well.
    EXPECT_FALSE(SoundManager::PlaySoundUI(test::SilentClip("loaded", 1.0))->IsValid);
    EXPECT_FALSE(SoundManager::PlaySound("")->IsValid);
}

TEST_F(SoundManagerTest, SoundsLoadOneAtATime) {
    SoundManager& manager = Manager();
    const auto first = SoundManager::PlaySound("a");
    const auto second = SoundManager::PlaySound("b");
    // The first sound takes the single load slot as soon as it is requested; the second waits
    // without it.
    EXPECT_TRUE(first->IsPossessedLoading);
    EXPECT_FALSE(second->IsPossessedLoading);
    Frames(1);
    EXPECT_FALSE(first->IsLoading);
    EXPECT_FALSE(first->IsPossessedLoading);
    EXPECT_TRUE(IsPlaying(*first));
    // The slot came free in this frame, and the waiting sound took it at once.
    EXPECT_TRUE(second->IsLoading);
    EXPECT_TRUE(second->IsPossessedLoading);
    EXPECT_FALSE(IsPlaying(*second));
    // The second sound needs this further frame to finish loading. A request behind n others
    // therefore starts n frames late when clips load this quickly.
    Frames(1);
    EXPECT_TRUE(IsPlaying(*second));
    EXPECT_FALSE(manager.IsLoadingInProgress());
}

TEST_F(SoundManagerTest, AFinishedSoundIsFreedOneFrameAfterItStops) {
    SoundManager& manager = Manager();
    const auto sound = SoundManager::PlaySoundUI("short"); // 0.25 s, loaded in the first frame
    // The clip is loaded and starts within the first frame, using up 0.125 s of its 0.25 s. The
    // second frame uses the rest, and the third finds the sound stopped and frees it.
    Frames(1);
    EXPECT_TRUE(IsPlaying(*sound));
    Frames(1);
    EXPECT_FALSE(IsPlaying(*sound));
    // For one frame a finished sound is still valid and still listed, so IsValid does not mean
    // that it can be heard.
    EXPECT_TRUE(sound->IsValid);
    Frames(1);
    EXPECT_FALSE(sound->IsValid);
    EXPECT_TRUE(manager.Sounds().empty());
    EXPECT_EQ(sound->Source.Get(), nullptr);
}

TEST_F(SoundManagerTest, AtMostOneFinishedSoundIsFreedPerFrame) {
    SoundManager& manager = Manager();
    for (int i = 0; i < 3; ++i)
        SoundManager::PlaySoundUI(test::SilentClip("loaded", 0.125));
    Frames(1);
    EXPECT_EQ(manager.Sounds().size(), 3u);
    Frames(1);
    EXPECT_EQ(manager.Sounds().size(), 2u);
    Frames(1);
    EXPECT_EQ(manager.Sounds().size(), 1u);
}

TEST_F(SoundManagerTest, AMissingClipPlaysNothingAndIsFreed) {
    SoundManager& manager = Manager();
    const auto sound = SoundManager::PlaySound("nothing-here");
    // The name is not checked when the sound is requested. A missing clip shows up at the load, so
    // the sound starts out valid, ends its load without playing and is then freed like a finished
    // one.
    EXPECT_TRUE(sound->IsValid);
    Frames(1);
    EXPECT_FALSE(sound->IsLoading);
    EXPECT_FALSE(IsPlaying(*sound));
    Frames(1);
    EXPECT_FALSE(sound->IsValid);
    EXPECT_TRUE(manager.Sounds().empty());
}

TEST_F(SoundManagerTest, StoppingALoadingSoundGivesUpTheLoadSlot) {
    SoundManager& manager = Manager();
    const auto first = SoundManager::PlaySound("a");
    const auto second = SoundManager::PlaySound("b");
    // The stop comes before any frame has run, while the first sound holds the slot. If the slot
    // were not given back here, the second sound would wait forever.
    first->Stop();
    EXPECT_FALSE(first->IsLoading);
    EXPECT_FALSE(manager.IsLoadingInProgress());
    Frames(1);
    // In one frame the stopped sound is freed and the waiting one takes the slot; it is loaded and
    // heard a frame later.
    EXPECT_TRUE(second->IsPossessedLoading);
    EXPECT_FALSE(first->IsValid);
    Frames(1);
    EXPECT_TRUE(IsPlaying(*second));
    second->Stop();
    Frames(1);
    EXPECT_FALSE(second->IsValid);
}

TEST_F(SoundManagerTest, ALoopedSoundOutlastsItsClip) {
    Manager();
    const auto sound = SoundManager::PlaySound("short");
    // The loop flag is set while the clip is still loading, so it has to survive until playback
    // starts.
    sound->SetLooped(true);
    // Twelve frames are 1.5 s, six times the length of the clip.
    Frames(12);
    EXPECT_TRUE(sound->IsValid);
    EXPECT_TRUE(IsPlaying(*sound));
}

TEST_F(SoundManagerTest, AnAttachedSoundFollowsItsObject) {
    Manager();
    GameObject& fire = engine.PersistentScene().CreateObject("Fire");
    fire.GetTransform().SetPosition({3, 0, 4});
    const auto sound = SoundManager::PlaySound("tap");
    // Attaching moves the source at once, as the check below shows before any frame has run; later
    // moves of the object are followed in the frame update.
    sound->AttachToObject(fire.GetTransform());
    EXPECT_EQ(sound->Source->GetTransform().Position(), Vec3(3, 0, 4));
    fire.GetTransform().SetPosition({-1, 2, 0});
    Frames(1);
    EXPECT_EQ(sound->Source->GetTransform().Position(), Vec3(-1, 2, 0));
}

TEST_F(SoundManagerTest, DelayedSoundsCountGameOrRealTime) {
    SoundManager& manager = Manager();
    // At a time scale of 0 only real time advances, which separates the two delays: the last
    // argument is true for game time and false for real time.
    engine.GetTime().timeScale = 0.0f;
    SoundManager::PlaySoundWithDelay("a", 0.5f, true);
    SoundManager::PlaySoundWithDelay("b", 0.5f, false);
    // Delayed sounds have no handle for the caller, so they are found by name. The pointer is
    // looked up again after frames have run, because the sound may have been freed in the
    // meantime.
    auto find = [&](std::string_view name) -> const SMSound* {
        for (const auto& sound : manager.Sounds()) {
            if (sound->Name == name)
                return sound.get();
        }
        return nullptr;
    };
    // The 0.5 s delay is four frames, so three must not be enough and the fourth starts the sound.
    Frames(3);
    EXPECT_TRUE(manager.Sounds().empty());
    Frames(1);
    ASSERT_NE(find("b"), nullptr);
    EXPECT_TRUE(find("b")->Source->IsIgnoringListenerPause());
    EXPECT_EQ(find("a"), nullptr);
    // Together with the four frames before, this makes 1.5 s of real time, three times the delay,
    // and the game-time sound still has not started.
    Frames(8);
    EXPECT_EQ(find("a"), nullptr);
    engine.GetTime().timeScale = 1.0f;
    // Its delay begins to count now, as nothing was added while time stood still: again three
    // frames are too few and the fourth is enough.
    Frames(3);
    EXPECT_EQ(find("a"), nullptr);
    Frames(1);
    ASSERT_NE(find("a"), nullptr);
    EXPECT_FALSE(find("a")->Source->IsIgnoringListenerPause());
}

TEST_F(SoundManagerTest, StopAllPausableSoundsLeavesInterfaceSounds) {
    Manager();
    const auto game = SoundManager::PlaySound("a");
    const auto menu = SoundManager::PlaySoundUI("b");
    // Clips load one per frame, so it takes two frames until both sounds are playing.
    Frames(2);
    SoundManager::StopAllPausableSounds();
    EXPECT_FALSE(IsPlaying(*game));
    EXPECT_TRUE(IsPlaying(*menu));
}

// ---- pause ----

TEST_F(SoundManagerTest, TimeBelowATenthPausesGameSoundsOnly) {
    Manager();
    const auto game = SoundManager::PlaySound("a");
    const auto menu = SoundManager::PlaySoundUI("b");
    // The clips last 1 s and this test runs nine frames, 1.125 s, so without looping a sound could
    // end and be freed in the middle of it.
    game->SetLooped(true);
    menu->SetLooped(true);
    const auto music = SoundManager::PlayMusic("mainmenu");
    Frames(3);
    // The positions are recorded before the pause, so the checks below compare distances and need
    // not know in which frame each clip started.
    const double gameAt = PlaybackTime(*game);
    const double menuAt = PlaybackTime(*menu);
    const double musicAt = music->Source->PlaybackTime();

    // 0.05 is below the limit of a tenth, so slow motion this deep already counts as a pause.
    engine.GetTime().timeScale = 0.05f;
    Frames(4);
    EXPECT_TRUE(AudioSystem::Of(engine).IsListenerPaused());
    // Update notices the time scale before the frame's audio is mixed: no step slips through.
    EXPECT_DOUBLE_EQ(PlaybackTime(*game), gameAt);
    // Interface sounds and music ignore the pause and advance by four frames, 0.5 s.
    EXPECT_DOUBLE_EQ(PlaybackTime(*menu), menuAt + 4 * FRAME);
    EXPECT_DOUBLE_EQ(music->Source->PlaybackTime(), musicAt + 4 * FRAME);
    // A paused sound must not be taken for a finished one, or it would be freed and could not
    // resume.
    EXPECT_TRUE(game->IsValid);

    // Exactly 0.1 is not below the limit, so game sounds resume, and both of the next two frames
    // count: 0.25 s.
    engine.GetTime().timeScale = 0.1f;
    Frames(2);
    EXPECT_FALSE(AudioSystem::Of(engine).IsListenerPaused());
    EXPECT_DOUBLE_EQ(PlaybackTime(*game), gameAt + 2 * FRAME);
}

TEST_F(SoundManagerTest, WithoutAutoPauseOnlyPauseAndUnPauseDecide) {
    SoundManager& manager = Manager();
    // With AutoPause on, as it is by default, an explicit Pause() has no effect because the time
    // scale decides.
    SoundManager::Pause();
    EXPECT_FALSE(AudioSystem::Of(engine).IsListenerPaused());
    // GetSettings() returns the live settings, so the switch takes effect without making a new
    // manager.
    manager.GetSettings().AutoPause = false;
    engine.GetTime().timeScale = 0.0f;
    Frames(1);
    EXPECT_FALSE(AudioSystem::Of(engine).IsListenerPaused());
    SoundManager::Pause();
    EXPECT_TRUE(AudioSystem::Of(engine).IsListenerPaused());
    // Normal time does not undo an explicit pause either; that takes UnPause().
    engine.GetTime().timeScale = 1.0f;
    Frames(1);
    EXPECT_TRUE(AudioSystem::Of(engine).IsListenerPaused());
    SoundManager::UnPause();
    EXPECT_FALSE(AudioSystem::Of(engine).IsListenerPaused());
}

// ---- music ----

TEST_F(SoundManagerTest, MusicFadesInOnRealTimeWhileGameTimeStandsStill) {
    Manager();
    engine.GetTime().timeScale = 0.0f;
    const auto music = SoundManager::PlayMusic("mainmenu");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Name(), "mainmenu");
    // A track starts silent and rises to its target over the default fade of 2 s.
    EXPECT_EQ(MusicVolume(music), 0.0f);
    EXPECT_TRUE(music->Source->IsLooping());
    EXPECT_EQ(music->Source->Priority(), 0);
    // Music ignores the listener pause, otherwise it would fall silent whenever the game is
    // paused.
    EXPECT_TRUE(music->Source->IsIgnoringListenerPause());
    // Eight frames are 1 s of the 2 s fade, so the volume is half of the target; the next eight
    // complete it and clear FadingIn.
    Frames(8);
    EXPECT_FLOAT_EQ(MusicVolume(music), 0.5f);
    EXPECT_TRUE(music->FadingIn);
    Frames(8);
    EXPECT_FLOAT_EQ(MusicVolume(music), 1.0f);
    EXPECT_FALSE(music->FadingIn);
    EXPECT_TRUE(music->Source->IsPlaying());
}

TEST_F(SoundManagerTest, TheSameTrackTwiceGoesOnWithoutANewFade) {
    Manager();
    const auto first = SoundManager::PlayMusic("mainmenu");
    Frames(4);
    const auto again = SoundManager::PlayMusic("mainmenu");
    EXPECT_EQ(again, first);
    // Four frames have passed, so the timer reads 0.5 s; a restarted fade would have set it back
    // to 0.
    EXPECT_FLOAT_EQ(first->Timer, 0.5f);
    // An empty name changes nothing and returns the current track.
    EXPECT_EQ(SoundManager::PlayMusic(""), first);
    // The track must not have been sent to fade out and then started a second time, which would
    // let it play over itself.
    EXPECT_TRUE(SoundManager::Instance()->MusicFadingsOut().empty());
}

TEST_F(SoundManagerTest, AStoppedTrackFadesOutWhileTheNextFadesIn) {
    SoundManager& manager = Manager();
    engine.GetTime().timeScale = 0.0f;
    const auto old = SoundManager::PlayMusic("mainmenu");
    Frames(16);
    SoundManager::StopMusic();
    // StopMusic empties the current slot at once, while the track lives on in the list of tracks
    // fading out. That is why the next one can start without waiting.
    EXPECT_EQ(manager.Music(), nullptr);
    const auto next = SoundManager::PlayMusic("world1");
    ASSERT_EQ(manager.MusicFadingsOut().size(), 1u);
    EXPECT_EQ(manager.MusicFadingsOut()[0].Name(), "mainmenu");
    // One second into two equal fades, the old track has fallen from 1 to 0.5 and the new one has
    // risen from 0 to 0.5.
    Frames(8);
    EXPECT_FLOAT_EQ(MusicVolume(old), 0.5f);
    EXPECT_FLOAT_EQ(MusicVolume(next), 0.5f);
    Frames(8);
    // The test still holds the old track's record, yet its source is gone: keeping the handle does
    // not keep the sound alive.
    EXPECT_EQ(old->Source.Get(), nullptr);
    EXPECT_TRUE(manager.MusicFadingsOut().empty());
    EXPECT_FLOAT_EQ(MusicVolume(next), 1.0f);
}

TEST_F(SoundManagerTest, AMissingTrackPlaysSilence) {
    Manager();
    const auto music = SoundManager::PlayMusic("no-such-track");
    // Unlike a call without an engine, a missing clip gives a record whose source does not play.
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->Source->IsPlaying());
    Frames(2);
    // The silent track stays the current one, so asking for it again does not start over.
    EXPECT_EQ(SoundManager::PlayMusic("no-such-track"), music);
}

} // namespace
} // namespace hm
