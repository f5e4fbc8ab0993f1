// The info pop-up: a localised term, the callbacks that hide and bring back what is behind it,
// and the tap of each step.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_ui_fixture.h"
#include "platform/loc/localization.h"
#include "platform/res/temp_tree.h"
#include "platform/ui/text.h"
#include "ui/window_info_pop_up.h"

namespace hm {
namespace {

using test::GameUIFixture;
using ::testing::ElementsAre;

// Drives the info pop-up through Open and Close and checks its panel, its text, its callbacks and
// its taps. SetUp writes a one-term English table, loads it, and only then builds the scene, so
// the pop-up has its localization before it is opened. The callbacks append to calls, which shows
// both that they ran and in which order.
class WindowInfoPopUpTest : public GameUIFixture {
protected:
    void SetUp() override {
        terms.Write("localization/languages.json",
                    R"({"Languages":[{"Code":"en","Name":"English"}]})");
        // The only term in the table; any other, such as "OptionsInfo", counts as unknown.
        terms.Write("localization/en.json", R"({"InventoryInfo":"Drag items between slots."})");
        localization.Load(Resources({terms.Root()}));
        Load([this](Scene& scene) {
            GameObject& go = scene.CreateObject("WindowInfoPopUp");
            GameObject& panel = scene.CreateObject("Panel", &go.GetTransform());
            scene.CreateObject("Desc", &panel.GetTransform()).AddComponent<Text>();
            // Starts hidden, so a visible panel after Open is the pop-up's own doing.
            panel.SetActive(false);
            go.AddComponent<WindowInfoPopUp>().SetLocalization(&localization);
        });
        popUp = Find("WindowInfoPopUp").GetComponent<WindowInfoPopUp>();
        panel = &Find("WindowInfoPopUp/Panel");
    }
    const std::string& Shown() const { return panel->GetComponentInChildren<Text>(true)->Value; }

    test::TempTree terms;
    Localization localization;
    WindowInfoPopUp* popUp = nullptr;
    GameObject* panel = nullptr;
    std::vector<std::string> calls;
};

TEST_F(WindowInfoPopUpTest, OpenHidesTheWindowBehindAndCloseBringsItBack) {
    const int taps = TapCount();
    // The second argument runs during Open, to close what is behind, and the third is kept until
    // Close, to open it again.
    popUp->Open(
        "InventoryInfo", [this] { calls.push_back("close"); }, [this] { calls.push_back("open"); });
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(Shown(), "Drag items between slots.");
    EXPECT_THAT(calls, ElementsAre("close")) << "at once";
    EXPECT_EQ(TapCount(), taps + 1);

    popUp->Close();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_THAT(calls, ElementsAre("close", "open"));
    // One tap for opening and one for closing, counted from before the first step.
    EXPECT_EQ(TapCount(), taps + 2);
}

TEST_F(WindowInfoPopUpTest, CallbacksAreOptionalAndAnUnknownTermShowsItsKey) {
    popUp->Open("OptionsInfo");
    EXPECT_EQ(Shown(), "OptionsInfo");
    popUp->Close();
    EXPECT_FALSE(panel->ActiveSelf());
    // Opening again without an open callback forgets the earlier one.
    popUp->Open("InventoryInfo", {}, [this] { calls.push_back("open"); });
    // Replaces the text and the callbacks while the pop-up is still open. If the earlier callback
    // were kept, Close would add "open" to calls.
    popUp->Open("InventoryInfo");
    popUp->Close();
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace hm
