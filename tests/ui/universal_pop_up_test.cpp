// The toast: its queue without duplicates, the documented fade and wait times, texts asked for
// during a fade, and the standing message outside the queue.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_ui_fixture.h"
#include "platform/loc/localization.h"
#include "platform/res/temp_tree.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui/universal_pop_up.h"

namespace hm {
namespace {

using test::GameUIFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks the toast on a small hand-built scene: a panel with a CanvasGroup for the fade and a Text
// for the words. SetMessage starts a fade or queues the text behind the current one, and the tests
// then advance frames and read the panel's state, its alpha and its text. Frames are an eighth of
// a second long here, so one whole message takes 16 of them. The standing message goes through
// ChangeViewMessageStatus and has no fade. The last test does without the fixture and builds a
// bare engine.
class UniversalPopUpTest : public GameUIFixture {
protected:
    void SetUp() override {
        Load([](Scene& scene) {
            // The panel with its group and text is complete before the toast component is added,
            // and it starts hidden and transparent, as between two messages.
            GameObject& toast = scene.CreateObject("UniversalPopUp");
            GameObject& panel = scene.CreateObject("Panel", &toast.GetTransform());
            panel.AddComponent<CanvasGroup>().Alpha = 0.0f;
            scene.CreateObject("Desc", &panel.GetTransform()).AddComponent<Text>();
            panel.SetActive(false);
            toast.AddComponent<UniversalPopUp>();
        });
        popUp = Find("UniversalPopUp").GetComponent<UniversalPopUp>();
        panel = &Find("UniversalPopUp/Panel");
    }

    float Alpha() const { return panel->GetComponent<CanvasGroup>()->Alpha; }
    const std::string& Shown() const { return panel->GetComponentInChildren<Text>(true)->Value; }

    // Steps frames until the toast is idle, noting each text as it comes on screen.
    std::vector<std::string> RunToEnd() {
        std::vector<std::string> shown;
        bool wasShowing = false;
        // The first round always runs, even if the toast is idle, and the limit of 200 frames, 25
        // s, ends the loop should a fade never finish.
        for (int i = 0; i < 200 && (popUp->IsFading() || i == 0); ++i) {
            const bool showing = panel->ActiveSelf();
            // A change of text counts as well as a newly shown panel, because the toast can hide
            // one message and show the next in the same step. The panel then looks shown
            // throughout.
            if (showing && (!wasShowing || shown.empty() || shown.back() != Shown()))
                shown.push_back(Shown());
            wasShowing = showing;
            Frames(1);
        }
        return shown;
    }

    // Both point into the loaded scene, which owns the objects, so they are valid only after SetUp
    // has loaded it.
    UniversalPopUp* popUp = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(UniversalPopUpTest, RepeatedTextsAreNotQueuedTwice) {
    popUp->SetMessage("A");
    popUp->SetMessage("A");
    popUp->SetMessage("B");
    // The queue holds waiting texts only. The first A went straight on screen and the second was
    // dropped as a repeat of it, which leaves B alone.
    EXPECT_THAT(popUp->MessageQueue(), ElementsAre("B")) << "A is on screen";
    EXPECT_THAT(RunToEnd(), ElementsAre("A", "B"));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(popUp->MessageQueue().empty());
}

TEST_F(UniversalPopUpTest, FadesInWaitsAndFadesOutOnTheDocumentedTimes) {
    popUp->SetMessage("PushInvFull");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(Shown(), "PushInvFull");
    struct Step {
        int frames; // to advance before the check
        float alpha;
        bool isShown;
    };
    // Times since the message: linear fades of 0.5 s around a 1 s wait.
    const Step steps[] = {
        {2, 0.5f, true},  // 0.25 s, half way in
        {2, 1.0f, true},  // 0.5 s, fully in
        {8, 1.0f, true},  // 1.5 s, the wait just over
        {2, 0.5f, true},  // 1.75 s, half way out
        {2, 0.0f, false}, // 2.0 s, out and hidden
    };
    int frame = 0;
    // The frame counts add up: checks fall after frames 2, 4, 12, 14 and 16. At 8 frames a second,
    // frame 14 is 1.75 s, half way through the fade that starts at 1.5 s, hence 0.5.
    for (const Step& s : steps) {
        Frames(s.frames);
        frame += s.frames;
        EXPECT_NEAR(Alpha(), s.alpha, 1e-4f) << "after frame " << frame;
        EXPECT_EQ(panel->ActiveSelf(), s.isShown) << "after frame " << frame;
    }
    EXPECT_FALSE(popUp->IsFading());
    // The table above is worked out from these two values, so changing either means reworking its
    // frame counts.
    EXPECT_EQ(UniversalPopUp::FADE_DURATION, 0.5f);
    EXPECT_EQ(UniversalPopUp::WAIT_DELAY, 1.0f);
}

TEST_F(UniversalPopUpTest, ATextAskedForDuringTheFadeOutFollowsRightAfter) {
    popUp->SetMessage("PushNoFuel");
    Frames(14); // 1.75 s: fading out
    // The new text waits its turn: the old one stays on screen until its fade is over.
    popUp->SetMessage("PushChestFull");
    EXPECT_EQ(Shown(), "PushNoFuel");
    // Completes the 16 frames of the first message. The second must start in that very step,
    // without a frame in which the panel is hidden.
    Frames(2);
    EXPECT_TRUE(panel->ActiveSelf()) << "hidden and shown again in the same step";
    EXPECT_EQ(Shown(), "PushChestFull");
    EXPECT_TRUE(popUp->IsFading());

    // The same text again once it is gone shows again.
    Frames(16);
    // Another 16 frames have passed, the full 2 s of the second message, so nothing is on screen
    // or waiting that could count as a repeat.
    EXPECT_FALSE(panel->ActiveSelf());
    popUp->SetMessage("PushChestFull");
    EXPECT_TRUE(panel->ActiveSelf());
}

// Unlike a queued text, it is at full alpha at once, with no frame advanced, and it goes just as
// abruptly when its status is set to false.
TEST_F(UniversalPopUpTest, TheStandingMessageBypassesTheQueue) {
    popUp->ChangeViewMessageStatus("PushNoWorkbench", true);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Shown(), "PushNoWorkbench");
    EXPECT_FALSE(popUp->IsFading());
    EXPECT_TRUE(popUp->MessageQueue().empty());
    popUp->ChangeViewMessageStatus("PushNoWorkbench", false);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(UniversalPopUpTest, TermsShowInThePlayersLanguageAndOtherTextAsItIs) {
    test::TempTree terms;
    terms.Write("localization/languages.json",
                R"({"Languages":[{"Code":"en","Name":"English"},{"Code":"de","Name":"Deutsch"}]})");
    terms.Write("localization/en.json", R"({"PushInvFull":"Your inventory is full"})");
    terms.Write("localization/de.json", R"({"PushInvFull":"Dein Inventar ist voll"})");
    Localization localization;
    localization.Load(Resources({terms.Root()}));
    popUp->SetLocalization(&localization);
    // Set after the toast was given the localization, so the German text shows that it follows a
    // later change of language.
    localization.SetLanguage("de");
    popUp->SetMessage("PushInvFull");
    popUp->SetMessage("Salmon +1");
    // The screen now shows the German words, but the repeat is recognised by its key. Comparing
    // with the shown text would let it in a second time.
    popUp->SetMessage("PushInvFull");
    EXPECT_THAT(RunToEnd(), ElementsAre("Dein Inventar ist voll", "Salmon +1"))
        << "the queue still knows a term by its key";
    popUp->ChangeViewMessageStatus("PushInvFull", true);
    EXPECT_EQ(Shown(), "Dein Inventar ist voll");
}

// With no TweenManager in the engine nothing could raise the alpha from 0, so the toast has to
// show itself at full alpha straight away and log the reason.
TEST(UniversalPopUpWithoutTweens, ShowsTheTextAndSaysWhy) {
    std::vector<std::string> lines;
    Log::Sink previous =
        Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Engine engine;
    GameObject& toast = engine.PersistentScene().CreateObject("Toast");
    GameObject& panel = engine.PersistentScene().CreateObject("Panel", &toast.GetTransform());
    panel.AddComponent<CanvasGroup>().Alpha = 0.0f;
    UniversalPopUp& popUp = toast.AddComponent<UniversalPopUp>();
    popUp.SetMessage("PushInvFull");
    // The sink writes into a local vector by reference, so the earlier one is put back before that
    // vector goes out of scope.
    Log::SetSink(previous);
    EXPECT_EQ(panel.GetComponent<CanvasGroup>()->Alpha, 1.0f);
    // Exactly one line is expected, so any other message logged while the sink was in place would
    // fail the test too.
    EXPECT_THAT(lines, ElementsAre(HasSubstr("no TweenManager")));
}

} // namespace
} // namespace hm
