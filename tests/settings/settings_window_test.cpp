// The settings window in the real world scene: what each choice changes at once, what the
// record holds, and what a restart brings back.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "core/game_installer.h"
#include "core/game_save.h"
#include "platform/engine/engine.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/change_player_controller.h"
#include "scenes/settings_section.h"
#include "settings/player_graphic_settings.h"
#include "settings/settings_changer.h"
#include "settings/settings_window.h"
#include "support/game_harness.h"
#include "ui/ui_observer.h"
#include "ui/window_info_pop_up.h"

namespace hm {
namespace {

using test::GameHarness;
using test::HarnessOptions;

// The record is compared as one string, so key order and number format count as well: 4.0 and 4
// are different here. DrawType and SensitivityType hold drop-down rows, here row 0 for a distance
// of 4 and row 1 for a sensitivity of 4.0.
constexpr std::string_view FIRST_START_RECORD =
    R"({"IsSoundMute":false,"IsFarHight":false,"IsShadowsOn":false,"DrawRange":4.0,)"
    R"("IsMusicMute":false,"Sensitivity":4.0,"VisualChunkCount":4,"DrawType":0,)"
    R"("SensitivityType":1})";

// Works the real settings window through its drop-downs, then compares three places that must
// agree: the running world and controllers, the stored record, and the captions shown. The usual
// order is EnterWorld(), OpenSettings(), then Choose(). The file store carries the record over
// Restart(), after which EnterWorld() must be called again before the scene is used.
class SettingsWindowTest : public ::testing::Test {
protected:
    GameHarness game{HarnessOptions{.fileStore = true}};

    void EnterWorld() {
        game.LoadScene("World");
        game.Step(2);
    }

    SettingsWindow& Window() {
        auto* window = game.ActiveScene().FindFirstActiveComponent<SettingsWindow>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // As the pause window's settings button does.
    void OpenSettings() {
        Window().OpenWindow();
        game.Step();
    }
    // A finger on the drop-down, then on the row of the choice.
    void Choose(std::string_view dropdown, int index) {
        // The list needs a step to open before its row can be pressed, and another for the choice
        // to act. Rows count from 0, so index 2 presses "Item 2". A failed ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_TRUE(game.PressWidget(dropdown)) << dropdown;
        game.Step();
        ASSERT_TRUE(game.PressWidget("Item " + std::to_string(index))) << dropdown;
        game.Step();
    }
    std::string Caption(std::string_view dropdown) {
        const GameObject* go = game.ActiveScene().Find(dropdown);
        const Dropdown* d = go ? go->GetComponent<Dropdown>() : nullptr;
        return d && d->CaptionText ? d->CaptionText->Value : "<none>";
    }
    VoxelWorld& World() { return *VoxelWorld::Of(game.GetEngine().ActiveScene()); }
    KeyValueStore& Store() { return game.GetEngine().Store(); }
};

TEST_F(SettingsWindowTest, AFirstStartWritesTheRecordAndShowsNormalAndLowWithoutChangingTheWorld) {
    EnterWorld();
    EXPECT_EQ(Store().GetString(GameSave::SAVE_LOAD_SETTINGS_KEY), FIRST_START_RECORD);
    // Nothing is applied until the player chooses: the sound keys stay unwritten.
    for (std::string_view key :
         {"SM_MusicVolume", "SM_SoundVolume", "SM_MusicMute", "SM_SoundMute"})
        EXPECT_FALSE(Store().HasKey(key)) << key;
    // Row 0 of the draw range sets this same pair, 4 and 65, so the caption "Low" below is true
    // even though nothing was applied.
    EXPECT_EQ(World().VisibleDistance, 4);
    EXPECT_FLOAT_EQ(World().FogDistance, 65.0f);
    // What the window shows is what acts: "normal" is a sensitivity of 4 from the first start.
    EXPECT_FLOAT_EQ(
        GameInstaller::Link<ChangePlayerController>()->GetFPSController()->MouseLook.XSensitivity,
        4.0f);

    OpenSettings();
    EXPECT_EQ(Caption("SoundDropdown"), "On");
    EXPECT_EQ(Caption("MusicDropdown"), "On");
    EXPECT_EQ(Caption("SensitivityDropdown"), "Normal");
    EXPECT_EQ(Caption("DrawRangeDropdown"), "Low");
}

TEST_F(SettingsWindowTest, EveryChoiceActsAtOnceIsStoredAndIsAppliedAgainAfterARestart) {
    // The language is chosen in the menu's window, the rest in the world's.
    game.LoadScene("MainMenu");
    game.Step(2);
    ASSERT_TRUE(game.PressWidget("LanguageButton"));
    game.Step();
    ASSERT_TRUE(game.PressWidget("Language de"));
    game.Step();
    EnterWorld();
    OpenSettings();
    // The track is started before the choices so that muting can be seen on music that is already
    // playing.
    const auto track = SoundManager::PlayMusic("mainmenu");
    ASSERT_TRUE(track && track->Source);
    // Row 1 turns sound and music off. Sensitivity row 0 gives 3.0, and draw range row 2 gives a
    // distance of 8 with fog at 120.
    Choose("SoundDropdown", 1);
    Choose("MusicDropdown", 1);
    Choose("SensitivityDropdown", 0);
    Choose("DrawRangeDropdown", 2);

    // One set of checks serves before and after the restart, so both must reach the same state.
    auto expectApplied = [this] {
        EXPECT_TRUE(SoundManager::GetSoundMuted());
        EXPECT_TRUE(SoundManager::GetMusicMuted());
        EXPECT_EQ(World().VisibleDistance, 8);
        EXPECT_FLOAT_EQ(World().FogDistance, 120.0f);
        const FirstPersonController* fps =
            GameInstaller::Link<ChangePlayerController>()->GetFPSController();
        ASSERT_NE(fps, nullptr);
        EXPECT_FLOAT_EQ(fps->MouseLook.XSensitivity, 3.0f);
        EXPECT_FLOAT_EQ(fps->MouseLook.YSensitivity, 3.0f);
    };
    expectApplied();
    EXPECT_TRUE(track->Source->IsMuted()) << "the playing track falls silent at once";
    // The draw range choice moves VisualChunkCount to 8 and DrawType to 2, while the DrawRange
    // field keeps its 4.0.
    EXPECT_EQ(Store().GetString(GameSave::SAVE_LOAD_SETTINGS_KEY),
              R"({"IsSoundMute":true,"IsFarHight":false,"IsShadowsOn":false,"DrawRange":4.0,)"
              R"("IsMusicMute":true,"Sensitivity":3.0,"VisualChunkCount":8,"DrawType":2,)"
              R"("SensitivityType":0})");
    // Muting is stored apart from the volume: both mute keys become 1 and both volumes stay at
    // 1.0.
    EXPECT_EQ(Store().GetInt("SM_SoundMute", -1), 1);
    EXPECT_EQ(Store().GetInt("SM_MusicMute", -1), 1);
    EXPECT_FLOAT_EQ(Store().GetFloat("SM_SoundVolume", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Store().GetFloat("SM_MusicVolume", -1.0f), 1.0f);

    game.Restart();
    EnterWorld();
    // The settings window has not been opened since the restart, so entering the world alone must
    // apply the record.
    expectApplied();
    // A track started after the restart starts muted too.
    const auto next = SoundManager::PlayMusic("mainmenu");
    ASSERT_TRUE(next && next->Source);
    EXPECT_TRUE(next->Source->IsMuted());
    OpenSettings();
    // The captions are German because the language chosen in the menu was kept along with the
    // other choices.
    EXPECT_EQ(Caption("SoundDropdown"), "Aus");
    EXPECT_EQ(Caption("MusicDropdown"), "Aus");
    EXPECT_EQ(Caption("SensitivityDropdown"), "Niedrig");
    EXPECT_EQ(Caption("DrawRangeDropdown"), "Hoch");
    const GameObject* title =
        game.ActiveScene().FindByPath("UI/SettingsWindow/Panel/Frame/Title/Label");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->Value, "Einstellungen");
}

TEST_F(SettingsWindowTest, EachDrawRangeSetsItsDistanceAndFogWithoutRemeshingTheLoadedChunks) {
    struct Case {
        int index;
        int distance;
        float fog;
    };
    EnterWorld();
    OpenSettings();
    // The order starts at row 2 because the world already stands at row 0's values; starting
    // there, the first round would prove nothing.
    for (const Case& c : {Case{2, 8, 120.0f}, Case{1, 6, 90.0f}, Case{0, 4, 65.0f}}) {
        SCOPED_TRACE(c.index);
        // Flags left from loading or from the previous round are cleared, so one found set
        // afterwards was set during this choice.
        for (WorldChunk* chunk : World().Chunks())
            chunk->IsRefresh = false;
        Choose("DrawRangeDropdown", c.index);
        EXPECT_EQ(World().VisibleDistance, c.distance);
        EXPECT_FLOAT_EQ(World().FogDistance, c.fog);
        // The record in memory must follow the world, both the distance and the row it came from.
        EXPECT_EQ(GameSave::SettingsData->VisualChunkCount, c.distance);
        EXPECT_EQ(static_cast<int>(GameSave::SettingsData->DrawType), c.index);
        for (const WorldChunk* chunk : World().Chunks())
            ASSERT_FALSE(chunk->IsRefresh) << "a distance change asked for a remesh";
    }
}

TEST_F(SettingsWindowTest, SensitivityGoesToTheActiveViewOnlyAndTheOtherTakesItOnASwitch) {
    EnterWorld();
    game.StepSeconds(1.0);
    ChangePlayerController& views = *GameInstaller::Link<ChangePlayerController>();
    views.ChangeController();
    game.StepSeconds(0.2);
    ASSERT_FALSE(views.IsFPSControllerActive());
    // The first-person value is remembered because it must stay put through all the choices made
    // in the other view.
    const float fpsBefore = views.GetFPSController()->MouseLook.XSensitivity;

    OpenSettings();
    // Rows 0, 2 and 1 give 3, 5 and 4. Ending on 4 makes the later choice of row 2 a change again.
    for (const auto& [index, value] : {std::pair{0, 3.0f}, {2, 5.0f}, {1, 4.0f}}) {
        Choose("SensitivityDropdown", index);
        EXPECT_FLOAT_EQ(views.GetTPSController()->HorizontalSpeed, value) << index;
        EXPECT_FLOAT_EQ(views.GetTPSController()->VerticalSpeed, value) << index;
        EXPECT_FLOAT_EQ(views.GetFPSController()->MouseLook.XSensitivity, fpsBefore) << index;
    }
    // The third-person view now has 5.0 and the first-person view still its old value, so the 5.0
    // read after the switch shows that it was handed over then.
    Choose("SensitivityDropdown", 2);
    game.StepSeconds(1.0);
    views.ChangeController();
    game.StepSeconds(0.2);
    ASSERT_TRUE(views.IsFPSControllerActive());
    EXPECT_FLOAT_EQ(views.GetFPSController()->MouseLook.XSensitivity, 5.0f);
}

TEST_F(SettingsWindowTest, AStoredDrawTypeThisGameNeverWritesAppliesNoRange) {
    // The record has to be in the store before the world is entered, since that is when it is
    // applied. DrawType 7 lies outside rows 0 to 2. The Sensitivity number is left out on purpose
    // of the check below: row 2 alone must yield 5.0.
    Store().SetString(
        GameSave::SAVE_LOAD_SETTINGS_KEY,
        R"({"IsSoundMute":false,"IsMusicMute":true,"DrawType":7,"SensitivityType":2})");
    EnterWorld();
    EXPECT_EQ(World().VisibleDistance, 4);
    EXPECT_FLOAT_EQ(World().FogDistance, 65.0f);
    // The rest of the record still applies.
    EXPECT_TRUE(SoundManager::GetMusicMuted());
    EXPECT_FLOAT_EQ(
        GameInstaller::Link<ChangePlayerController>()->GetFPSController()->MouseLook.XSensitivity,
        5.0f);
}

TEST_F(SettingsWindowTest, ADamagedRecordIsKeptAsideAndAFreshOneIsWritten) {
    // The text breaks off inside "true", so it can't be parsed as JSON.
    Store().SetString(GameSave::SAVE_LOAD_SETTINGS_KEY, "{\"IsSoundMute\":tru");
    EnterWorld();
    EXPECT_EQ(Store().GetString(GameSave::SAVE_LOAD_SETTINGS_KEY), FIRST_START_RECORD);
    // The damaged text must survive unchanged under its own key, while the usual key gets the
    // first-start record.
    EXPECT_EQ(Store().GetString("SettingsData.corrupt"), "{\"IsSoundMute\":tru");
}

TEST_F(SettingsWindowTest, ChoicesOutsideTheTablesChangeNothing) {
    EnterWorld();
    SettingsChanger& changer = *GameInstaller::Link<SettingsChanger>();
    const std::string before = Store().GetString(GameSave::SAVE_LOAD_SETTINGS_KEY);
    // The changer is called directly because the drop-downs have no rows with these numbers. The
    // rows run from 0 to 2, so 3 is just past the end and -1 just before the start.
    changer.ChangeDrawRange(3);
    changer.ChangeDrawRange(-1);
    changer.ChangeSensitivity(5);
    EXPECT_EQ(World().VisibleDistance, 4);
    EXPECT_EQ(Store().GetString(GameSave::SAVE_LOAD_SETTINGS_KEY), before);
}

TEST_F(SettingsWindowTest, InfoHidesTheWindowWhileItShowsAndBackClosesIt) {
    EnterWorld();
    OpenSettings();
    GameObject* frame = game.ActiveScene().FindByPath("UI/SettingsWindow/Panel/Frame");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(game.PressWidget("SettingsInfo"));
    game.Step();
    // Only the frame is hidden while the info shows, and the same object must be active again once
    // the pop-up closes.
    EXPECT_FALSE(frame->ActiveSelf());
    GameObject* infoPanel = game.ActiveScene().FindByPath("UI/WindowInfoPopUp/Panel");
    ASSERT_NE(infoPanel, nullptr);
    EXPECT_TRUE(infoPanel->ActiveSelf());
    ASSERT_TRUE(game.PressWidget("UI/WindowInfoPopUp/Panel/Close"));
    game.Step();
    EXPECT_TRUE(frame->ActiveSelf());

    ASSERT_TRUE(game.PressWidget("SettingsBack"));
    game.Step();
    // Window() must still find the component here, so closing may hide the panel but not remove
    // the window.
    EXPECT_FALSE(Window().IsWindowShown());
}

TEST_F(SettingsWindowTest, OpeningCoversTheWorldInputAndTheGlobalIlluminationSwitchRedrawsAll) {
    EnterWorld();
    // The flag is static and may keep a value from earlier, so it is cleared to make sure that
    // opening the window is what sets it.
    UIObserver::IsUIOpen = false;
    OpenSettings();
    EXPECT_TRUE(UIObserver::IsUIOpen);
    // In a world the settings come back to the pause window, which still covers the world
    // until the game continues.
    ASSERT_TRUE(game.PressWidget("SettingsBack"));
    game.Step();
    EXPECT_TRUE(UIObserver::IsUIOpen);
    ASSERT_TRUE(game.PressWidget("UI/PauseWindow/Panel/Frame/Continue"));
    game.Step();
    EXPECT_FALSE(UIObserver::IsUIOpen);

    auto* graphics = game.ActiveScene().FindFirstActiveComponent<PlayerGraphicSettings>();
    ASSERT_NE(graphics, nullptr);
    // With no chunks the loops below would pass without checking anything.
    ASSERT_GT(World().ChunkCount(), 0u);
    // The call is a toggle: the first one turns the setting on, the second off again, and each
    // must mark every chunk. The flags are read with no step in between, so they show what the
    // toggle itself did.
    for (const bool expected : {true, false}) {
        for (WorldChunk* chunk : World().Chunks())
            chunk->IsRefresh = false;
        graphics->ChangeGlobalIlluminationState();
        EXPECT_EQ(World().IsGlobalIllumination, expected);
        for (const WorldChunk* chunk : World().Chunks())
            ASSERT_TRUE(chunk->IsRefresh);
    }
}

} // namespace
} // namespace hm
