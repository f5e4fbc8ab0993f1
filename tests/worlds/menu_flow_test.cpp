// The way into the game and its music: the loading screen's name and bar, the menu's track,
// and the world's tracks following one another.
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "core/main_menu_installer.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world_harness.h"
#include "worlds/in_game_music.h"

namespace hm {
namespace {

using test::GameHarness;

// Walks from the loading screen to the menu and into a world, and checks at each stop what is
// shown and which track plays. CurrentTrack asks the sound manager for the name of its music and
// gives an empty string when there is no manager or no music, so a comparison fails plainly
// instead of crashing. Time passes only through the harness's steps, which is why the checks can
// sit so close to the moments when something changes.
std::string CurrentTrack() {
    const SoundManager* manager = SoundManager::Instance();
    return manager != nullptr && manager->Music() ? manager->Music()->Name() : "";
}

TEST(MenuFlowTest, TheLoadingScreenShowsTheNameAndFillsItsBarBeforeTheMenu) {
    GameHarness game;
    game.LoadScene("Loading");
    Scene& loading = game.ActiveScene();
    EXPECT_EQ(loading.FindByPath("UI/Title")->GetComponent<Text>()->Value, "Hollowmere 3D");
    const RectTransform& fill =
        *loading.FindByPath("UI/ProgressBar/Fill")->GetComponent<RectTransform>();
    game.StepSeconds(0.25);
    // Copied as a number because the next steps replace the loading scene, and the reference to
    // its bar must not be read after that.
    const float half = fill.SizeDelta.x;
    EXPECT_GT(half, 200.0f);
    EXPECT_LT(half, 440.0f);
    // Together with the first quarter second this makes 0.6 s, by which time the menu must have
    // taken over.
    game.StepSeconds(0.35);
    EXPECT_EQ(game.ActiveScene().Name(), "MainMenu");
    EXPECT_EQ(CurrentTrack(), "mainmenu");
    EXPECT_TRUE(game.ActiveScene().FindByPath("UI/MainMenuWindow/Panel/Play")->ActiveInHierarchy());

    // The logo stands behind the first window and gives way to the world list.
    const auto logoShown = [&game] {
        // The controller is looked up afresh on every call, so the lambda can be used before and
        // after each change of window.
        return MainMenuInstaller::Link<CommonBackGroundController>().Get()->IsLogoShown();
    };
    EXPECT_TRUE(logoShown());
    ASSERT_TRUE(game.PressWidget("UI/MainMenuWindow/Panel/Play"));
    game.Step();
    EXPECT_FALSE(logoShown());
    ASSERT_TRUE(game.PressWidget("UI/SurvivalCreativeWindow/Panel/Frame/Back"));
    game.Step();
    EXPECT_TRUE(logoShown());
    EXPECT_TRUE(game.ActiveScene().FindByPath("UI/MainMenuWindow/Panel/Play")->ActiveInHierarchy());
}

TEST(MenuFlowTest, TheWorldPlaysItsTracksInTurnAndTheMenuItsOwnAgainAfterwards) {
    GameHarness game;
    test::EnterWorld(game, test::WorldChoice{});
    game.Step();
    InGameMusic& music = *game.ActiveScene().FindFirstActiveComponent<InGameMusic>();
    // Despite its name this is the index of the track now playing. The test takes whichever comes
    // first and works from there.
    const int first = music.NextMusicId();
    const std::string names[] = {"world1", "world2", "world3"};
    EXPECT_EQ(CurrentTrack(), names[first]);
    ASSERT_TRUE(music.Current());
    AudioSource* source = music.Current()->Source.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->IsLooping());
    // Stands in for the track reaching its end. That only leads to the next one because the source
    // does not loop.
    source->Stop();
    game.StepSeconds(1.05);
    // The index wraps around: after 2 comes (2 + 1) % 3 = 0, so world3 is followed by world1.
    EXPECT_EQ(music.NextMusicId(), (first + 1) % 3);
    EXPECT_EQ(CurrentTrack(), names[(first + 1) % 3]) << "within a second of the end";

    game.LoadScene("MainMenu");
    game.Step();
    EXPECT_EQ(CurrentTrack(), "mainmenu");
}

} // namespace
} // namespace hm
