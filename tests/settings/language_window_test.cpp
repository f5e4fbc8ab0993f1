// The language window in the real menu: the marks, the labels that follow a switch, and the
// choice kept across a restart, down to the world's settings window.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/loc/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "settings/choose_language_window.h"
#include "settings/settings_window.h"
#include "support/game_harness.h"

namespace hm {
namespace {

using test::GameHarness;
using test::HarnessOptions;

// Drives the language window by widget name and reads the result back from the scene's texts and
// sprites. The store is a file so that a language chosen before Restart() can be found after it.
// Label() and Mark() look their objects up on each call, which lets them be used across scene
// loads.
class LanguageWindowTest : public ::testing::Test {
protected:
    GameHarness game{HarnessOptions{.fileStore = true}};

    void EnterMenu() {
        game.LoadScene("MainMenu");
        game.Step(2);
    }
    std::string Label(std::string_view path) {
        const GameObject* go = game.ActiveScene().FindByPath(path);
        const Text* text = go ? go->GetComponent<Text>() : nullptr;
        return text ? text->Value : "<none>";
    }
    // The mark is the sprite of the language's row, found by name: code "de" looks for "Language
    // de", the same name the tests press.
    std::string Mark(std::string_view code) {
        const GameObject* go = game.ActiveScene().Find("Language " + std::string(code));
        const Image* image = go ? go->GetComponent<Image>() : nullptr;
        return image ? image->Sprite : "<none>";
    }
    const Localization& Languages() { return game.Runtime().GetLocalization(); }
};

constexpr std::string_view TITLE =
    "LanguageWindowCanvas/ChooseLanguageWindow/Panel/Frame/Title/Label";
constexpr std::string_view SIDE_BUTTON = "UI/MainMenuWindow/Panel/SideButtons/LanguageButton/Label";
// OTHER is a prefix of CHOSEN, so the sprites must be compared as whole strings.
constexpr std::string_view CHOSEN = "Textures/UI/ButtonGreen";
constexpr std::string_view OTHER = "Textures/UI/Button";

TEST_F(LanguageWindowTest, OpensFromTheMenuWithEveryLanguageAndTheCurrentOneMarked) {
    EnterMenu();
    ASSERT_TRUE(game.PressWidget("LanguageButton"));
    game.Step();
    const auto* window = game.ActiveScene().FindFirstActiveComponent<ChooseLanguageWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowShown());
    // With a single language the loop below would never see an unmarked row.
    ASSERT_GE(Languages().Languages().size(), 2u);
    for (const Language& language : Languages().Languages())
        EXPECT_EQ(Mark(language.Code), language.Code == "en" ? CHOSEN : OTHER) << language.Code;

    ASSERT_TRUE(game.PressWidget("LanguageClose"));
    game.Step();
    // The pointer from before is used again, so closing must hide the window and not destroy it.
    EXPECT_FALSE(window->IsWindowShown());
}

TEST_F(LanguageWindowTest, ATapSwitchesTheLanguageMarksItAndRelabelsTheScreenForGood) {
    EnterMenu();
    // Pins the starting label, so that "Sprache" further down is a real change.
    ASSERT_EQ(Label(SIDE_BUTTON), "Language");
    ASSERT_TRUE(game.PressWidget("LanguageButton"));
    game.Step();
    ASSERT_TRUE(game.PressWidget("Language de"));
    game.Step();
    EXPECT_EQ(Languages().CurrentLanguage(), "de");
    EXPECT_EQ(Mark("de"), CHOSEN);
    EXPECT_EQ(Mark("en"), OTHER);
    EXPECT_EQ(Label(TITLE), "Sprache wählen");
    // A language keeps its own name whatever language is current.
    EXPECT_EQ(Label("LanguageWindowCanvas/ChooseLanguageWindow/Panel/Frame/Language en/Label"),
              "English");
    // Closing it brings the menu's first window back, relabelled.
    ASSERT_TRUE(game.PressWidget("LanguageClose"));
    game.Step();
    EXPECT_EQ(Label(SIDE_BUTTON), "Sprache");

    // No language is pressed after this point, so German has to come from the store.
    game.Restart();
    EnterMenu();
    EXPECT_EQ(Languages().CurrentLanguage(), "de");
    EXPECT_EQ(Label(SIDE_BUTTON), "Sprache");

    // The world is another scene with a window of its own, which must pick up the language without
    // being told.
    game.LoadScene("World");
    game.Step(2);
    game.ActiveScene().FindFirstActiveComponent<SettingsWindow>()->OpenWindow();
    game.Step();
    EXPECT_EQ(Label("UI/SettingsWindow/Panel/Frame/Title/Label"), "Einstellungen");
    const GameObject* sound = game.ActiveScene().Find("SoundDropdown");
    ASSERT_NE(sound, nullptr);
    // Row 1 is the "off" choice; at() throws if the drop-down has fewer than two rows.
    EXPECT_EQ(sound->GetComponent<Dropdown>()->Options.at(1).Text,
              Languages().Get(SettingsWindow::OffLoc));
    // Without this, the comparison above would also pass if both sides had stayed English.
    EXPECT_NE(Languages().Get(SettingsWindow::OffLoc), "Off");
}

} // namespace
} // namespace hm
