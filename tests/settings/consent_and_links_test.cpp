// The first-launch panels, the consent handed to the ads SDK, and the buttons that open web
// pages, in the real menu with a recording browser.
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"
#include "platform/sdk/ads_sdk.h"
#include "settings/outside_links.h"
#include "settings/ui_open_url.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

using test::GameHarness;
using test::HarnessOptions;

// These are full hierarchy paths for FindByPath, so they must follow the scene's object names
// letter for letter.
constexpr std::string_view CONSENT_PANEL = "Legal/GDRP/Panel";
constexpr std::string_view PRIVACY_PANEL = "Legal/PolicyPrivateActivity/Panel";

// The harness is asked for a file store because the tests restart the game and then expect earlier
// answers to be found. The fixture loads no scene itself: a test can look at the store first, then
// calls EnterMenu(), and calls it again after each restart.
class ConsentTest : public ::testing::Test {
protected:
    GameHarness game{HarnessOptions{.fileStore = true}};

    void EnterMenu() {
        game.LoadScene("MainMenu");
        game.Step(2);
    }
    // A path that finds nothing records a failure as well as returning false, so a check that a
    // panel is hidden can't pass on a misspelt path.
    bool IsShown(std::string_view path) {
        const GameObject* go = game.ActiveScene().FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go != nullptr && go->ActiveSelf();
    }
    KeyValueStore& Store() { return game.GetEngine().Store(); }
    const AdsSettings& Ads() { return game.Runtime().Ads().Settings(); }
};

TEST_F(ConsentTest, AFirstLaunchShowsBothPanelsAndTheAdsGetNoConsentAndDoNotSell) {
    // This has to come before EnterMenu(), because entering the menu already writes the key.
    EXPECT_FALSE(Store().HasKey("HasPlayed"));
    EnterMenu();
    EXPECT_TRUE(IsShown(CONSENT_PANEL));
    EXPECT_TRUE(IsShown(PRIVACY_PANEL));
    // The default of -1 makes a missing key differ from the expected 1.
    EXPECT_EQ(Store().GetInt("HasPlayed", -1), 1);
    // Showing the panel stores no answer; the key appears once the player accepts.
    EXPECT_FALSE(Store().HasKey("GDRP"));
    ASSERT_TRUE(game.Runtime().Ads().IsInitialized());
    EXPECT_FALSE(Ads().UserConsent);
    EXPECT_FALSE(Ads().CcpaOptedInToSale);
}

TEST_F(ConsentTest, AcceptingStoresTheAnswerTellsTheAdsAndNeitherPanelComesBack) {
    EnterMenu();
    ASSERT_TRUE(game.PressWidget("GdprAccept"));
    game.Step();
    EXPECT_FALSE(IsShown(CONSENT_PANEL));
    EXPECT_EQ(Store().GetInt("GDRP", -1), 1);
    EXPECT_TRUE(Ads().UserConsent);
    EXPECT_TRUE(Ads().CcpaOptedInToSale);
    ASSERT_TRUE(game.PressWidget("PrivacyOk"));
    game.Step();
    EXPECT_FALSE(IsShown(PRIVACY_PANEL));

    // No button is pressed after the restart, so the closed panels and both ads flags can only
    // come from what was stored.
    game.Restart();
    EnterMenu();
    EXPECT_FALSE(IsShown(CONSENT_PANEL));
    EXPECT_FALSE(IsShown(PRIVACY_PANEL));
    EXPECT_TRUE(Ads().UserConsent);
    EXPECT_TRUE(Ads().CcpaOptedInToSale);
}

TEST_F(ConsentTest, LeavingFromTheConsentPanelAsksAgainButTheFirstRunPanelDoesNot) {
    EnterMenu();
    ASSERT_TRUE(game.PressWidget("GdprExit"));
    game.Step();
    EXPECT_TRUE(game.GetEngine().IsQuitRequested());

    game.Restart();
    EnterMenu();
    // The two panels part ways here: consent is asked for until it is accepted, while the privacy
    // panel belongs to the first launch and stays closed although PrivacyOk was never pressed.
    EXPECT_TRUE(IsShown(CONSENT_PANEL));
    EXPECT_FALSE(IsShown(PRIVACY_PANEL));
    EXPECT_FALSE(Ads().UserConsent);
}

TEST_F(ConsentTest, EachLinkButtonOpensItsConfiguredAddress) {
    // The expected addresses come from the game's own resources, so changing the configured links
    // needs no change here.
    const OutsideLinks links = OutsideLinks::Load(game.Runtime().GetResources());
    EnterMenu();
    // The consent panel covers the menu; its own buttons come first.
    const struct {
        std::string_view button;
        std::string url;
    } cases[] = {{"GdprPolicy", links.ConsentPolicyUrl},
                 {"PrivacyRead", links.EulaUrl},
                 {"PolicyButton", links.EulaUrl},
                 {"FacebookButton", links.FaceBookUrl}};
    // The list grows by one address per button and is compared whole, so an opening that is
    // missing, doubled or out of order fails. After the third button it holds the consent policy
    // once and the EULA twice.
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        ASSERT_TRUE(game.PressWidget(c.button)) << c.button;
        game.Step();
        expected.push_back(c.url);
        EXPECT_EQ(game.OpenedUrls(), expected) << c.button;
    }
    // If the two addresses were equal, the loop could not notice a button wired to the wrong one.
    EXPECT_NE(links.EulaUrl, links.ConsentPolicyUrl);
}

TEST_F(ConsentTest, AnOpenUrlButtonOpensItsAddressUnlessItHasNone) {
    EnterMenu();
    GameObject& go = game.ActiveScene().CreateObject("LinkButton");
    UIOpenURL& button = go.AddComponent<UIOpenURL>(&game.Runtime().GetBrowser());
    for (const std::string url : {"none", ""}) {
        button.OpenURL = url;
        button.DoOpenURL();
    }
    // Checked before the real address is set, so the single entry expected at the end belongs to
    // that address alone.
    EXPECT_TRUE(game.OpenedUrls().empty());
    button.OpenURL = "https://hollowmere3d.example/news";
    button.DoOpenURL();
    EXPECT_EQ(game.OpenedUrls(), std::vector<std::string>{"https://hollowmere3d.example/news"});
}

TEST(OutsideLinks, AFileMissingOrHoldingAnAddressTheBrowserRefusesStopsTheStart) {
    struct Case {
        std::string_view name;
        std::string text; // empty: no file
        std::string_view reasonPart;
    };
    const Case cases[] = {
        {"missing", "", "missing"},
        {"not json", "{\"EulaUrl\":", ""},
        {"not a web address",
         R"({"EulaUrl":"file:///etc/passwd","ConsentPolicyUrl":"https://a.example/p",)"
         R"("FaceBookUrl":"https://a.example/f"})",
         "EulaUrl"},
        {"empty", R"({"EulaUrl":"https://a.example/e","ConsentPolicyUrl":"https://a.example/p"})",
         "FaceBookUrl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case's file from being read by the next.
        test::TempFolder root;
        if (!c.text.empty())
            std::ofstream(root.Path() / OutsideLinks::FILE_NAME) << c.text;
        // A load that succeeds reaches ADD_FAILURE, and an exception of another type leaves the
        // loop and fails the test.
        try {
            OutsideLinks::Load(Resources({root.Path()}));
            ADD_FAILURE() << "loaded";
        } catch (const DataError& error) {
            EXPECT_EQ(error.Path(), OutsideLinks::FILE_NAME);
            EXPECT_NE(error.Reason().find(c.reasonPart), std::string::npos) << error.Reason();
        }
    }
}

} // namespace
} // namespace hm
