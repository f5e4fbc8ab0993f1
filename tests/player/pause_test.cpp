// The pause window through the real world scene: frozen time, the settings and back, and the
// way out that saves the world and the records before the main menu loads.
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "player/fly_activator.h"
#include "player/life_fixture.h"
#include "settings/settings_window.h"
#include "ui/pause_window.h"
#include "ui/ui_observer.h"

namespace hm {
namespace {

using test::WorldChoice;

// Pauses an entered world with the key and follows each way out: continue, settings and back, or
// the main menu. The engine's time scale, the static UI flag and the active windows have to agree
// at every stop. The harness goes on stepping frames while the scale is zero, so a test can show
// that game time stands still. Leaving first restores the scale, then writes the world, then
// changes scene.
class PauseTest : public test::LifeFixture {
protected:
    void PressPauseKey() {
        game.Press(InputButton::Pause);
        game.Step();
        game.Release(InputButton::Pause);
        game.Step();
    }
    float TimeScale() { return game.GetEngine().GetTime().timeScale; }
};

TEST_F(PauseTest, ThePauseKeyFreezesTheGameAndContinueResumesIt) {
    Enter({});
    PressPauseKey();
    EXPECT_TRUE(Find<PauseWindow>().IsWindowShown());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(UIObserver::IsUIOpen);
    EXPECT_TRUE(game.ActiveScene().FindByPath("UI/CommonBackground")->ActiveSelf());
    // Compared for exact equality below: at scale zero no frame may add even a fraction.
    const double frozen = game.GetEngine().GetTime().time;
    game.StepSeconds(0.5);
    EXPECT_EQ(game.GetEngine().GetTime().time, frozen);
    const AudioSystem* audio = game.GetEngine().System<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->IsListenerPaused()) << "the sounds stop with the time";

    ASSERT_TRUE(game.PressWidget("UI/PauseWindow/Panel/Frame/Continue"));
    EXPECT_FALSE(Find<PauseWindow>().IsWindowShown());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(UIObserver::IsUIOpen);
    EXPECT_FALSE(game.ActiveScene().FindByPath("UI/CommonBackground")->ActiveSelf());
    // The listener is checked after two frames and not straight after the press, which gives the
    // audio system time to follow the clock.
    game.Step(2);
    EXPECT_FALSE(audio->IsListenerPaused());
}

TEST_F(PauseTest, TheSettingsOpenedFromPauseComeBackToItWithTheGameStillFrozen) {
    Enter({});
    PressPauseKey();
    ASSERT_TRUE(game.PressWidget("UI/PauseWindow/Panel/Frame/Settings"));
    EXPECT_FALSE(Find<PauseWindow>().IsWindowShown());
    EXPECT_EQ(TimeScale(), 0.0f);
    // Back leads to the pause window and not to the game, so the UI flag has to stay set too.
    ASSERT_TRUE(game.PressWidget("UI/SettingsWindow/Panel/Frame/SettingsBack"));
    EXPECT_TRUE(Find<PauseWindow>().IsWindowShown());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(UIObserver::IsUIOpen);
}

TEST_F(PauseTest, PausingClosesTheFlightOffer) {
    Enter({});
    // Opened directly, so the test needs no used-up flight time.
    Find<FlyActivator>().Open();
    PressPauseKey();
    EXPECT_FALSE(Find<FlyActivator>().IsOpen());
    EXPECT_TRUE(Find<PauseWindow>().IsWindowShown());
}

TEST_F(PauseTest, LeavingForTheMenuSavesTheWorldRemembersItAndThenLoadsTheMenu) {
    WorldChoice choice;
    choice.Name = "Leaving";
    Enter(choice);
    // Entering has already written a world file; these bytes are the baseline for telling when the
    // new save lands.
    const std::vector<char> before = test::FileBytes(test::WorldFilePath(game, choice));
    // The broken voxels make the world differ from the baseline, so a save shows up as changed
    // bytes.
    test::BreakNearSpawn(game, 5);
    PressPauseKey();
    ASSERT_TRUE(game.PressWidget("UI/PauseWindow/Panel/Frame/MainMenu"));
    EXPECT_EQ(TimeScale(), 1.0f) << "the save runs on game time";
    EXPECT_FALSE(UIObserver::IsUIOpen);
    // The name is remembered at the press itself, before the file is written.
    EXPECT_EQ(WorldSettings::Instance()->LastPlayedWorldName, choice.Name);
    // The checks fix a timeline counted from the press: nothing written at 0.6 seconds, saved but
    // still in the world at 0.9, in the menu at 1.3. A change to either delay has to keep the save
    // ahead of the scene load.
    game.StepSeconds(0.6);
    EXPECT_EQ(test::FileBytes(test::WorldFilePath(game, choice)), before);
    game.StepSeconds(0.3);
    EXPECT_NE(test::FileBytes(test::WorldFilePath(game, choice)), before);
    EXPECT_EQ(game.ActiveScene().Name(), "World");
    game.StepSeconds(0.4);
    EXPECT_EQ(game.ActiveScene().Name(), "MainMenu");
}

} // namespace
} // namespace hm
