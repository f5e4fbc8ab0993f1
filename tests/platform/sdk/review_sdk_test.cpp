// ReviewSdk: both steps answered on a later frame, scripted success and failure, review
// information good for one launch, and the dialog in headless and interactive runs.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/sdk/review_sdk.h"
#include "sdk_test_support.h"

namespace hm {
namespace {

// Runs the flow the game runs: request, wait, launch with the information, wait.
class ReviewFlowProbe : public Component {
public:
    explicit ReviewFlowProbe(ReviewSdk& review) : _review(&review) {}

    void Start() override { StartRoutine(Flow()); }

    std::vector<std::string> Journal;

private:
    Routine Flow() {
        const std::shared_ptr<const ReviewOperation> request = _review->RequestReviewFlow();
        // Named awaitables: g++ 12 destroys a temporary one in a co_await expression twice.
        const WaitUntil requestAnswered{[request] { return request->IsDone(); }};
        co_await requestAnswered;
        Note("request", *request);
        if (!request->IsSuccessful())
            co_return;
        const std::shared_ptr<const ReviewOperation> launch =
            _review->LaunchReviewFlow(request->Info());
        const WaitUntil launchAnswered{[launch] { return launch->IsDone(); }};
        co_await launchAnswered;
        Note("launch", *launch);
    }

    void Note(const char* step, const ReviewOperation& operation) {
        Journal.push_back(std::to_string(GetEngine().GetTime().frameCount) + " " + step + " " +
                          (operation.IsSuccessful() ? "ok" : "failed: " + operation.Error()));
    }

    ReviewSdk* _review;
};

class ReviewSdkTest : public ::testing::Test {
protected:
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(0.25f);
    }

    std::shared_ptr<const ReviewOperation> AnsweredRequest() {
        auto request = review.RequestReviewFlow();
        Tick();
        return request;
    }

    test::LogCapture log;
    Engine engine;
    ReviewSdk review{engine};
};

TEST_F(ReviewSdkTest, TheGamesFlowSucceedsOrFailsAtEachStep) {
    struct Case {
        const char* name;
        std::vector<ReviewOutcome> requests;
        std::vector<ReviewOutcome> launches;
        std::vector<std::string> journal;
    };
    // The probe starts in frame 1; routines resume after Update, before the SDK answers, so
    // an answer given in frame n is seen in frame n + 1.
    const std::vector<Case> cases = {
        {"local default", {}, {}, {"3 request ok", "5 launch ok"}},
        {"scripted success",
         {ReviewOutcome::Success},
         {ReviewOutcome::Success},
         {"3 request ok", "5 launch ok"}},
        {"request fails",
         {ReviewOutcome::Failure},
         {},
         {"3 request failed: the review flow could not be requested (scripted)"}},
        {"launch fails",
         {},
         {ReviewOutcome::Failure},
         {"3 request ok", "5 launch failed: the review flow could not be launched (scripted)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine caseEngine;
        ReviewSdk caseReview(caseEngine);
        for (ReviewOutcome outcome : c.requests)
            caseReview.ScriptRequest(outcome);
        for (ReviewOutcome outcome : c.launches)
            caseReview.ScriptLaunch(outcome);
        auto& probe =
            caseEngine.PersistentScene().CreateObject("rate").AddComponent<ReviewFlowProbe>(
                caseReview);
        for (int frame = 0; frame < 8; ++frame)
            caseEngine.Tick(0.25f);
        EXPECT_EQ(probe.Journal, c.journal);
        EXPECT_EQ(caseReview.Dialog(), nullptr);
    }
}

TEST_F(ReviewSdkTest, AHeadlessLaunchShowsTheDialogForOneFrame) {
    const auto request = AnsweredRequest();
    ASSERT_TRUE(request->IsSuccessful());
    const auto launch = review.LaunchReviewFlow(request->Info());
    ASSERT_NE(review.Dialog(), nullptr);
    EXPECT_EQ(review.Dialog()->Stars, 0);
    EXPECT_FALSE(launch->IsDone());
    Tick();
    EXPECT_EQ(review.Dialog(), nullptr);
    EXPECT_TRUE(launch->IsSuccessful());
    EXPECT_FALSE(launch->Info().IsValid());
}

TEST_F(ReviewSdkTest, AnInteractiveDialogWaitsForThePlayerAndEitherAnswerSucceeds) {
    review.SetInteractive(true);
    for (const bool isSubmitted : {true, false}) {
        SCOPED_TRACE(isSubmitted ? "submitted" : "dismissed");
        const auto launch = review.LaunchReviewFlow(AnsweredRequest()->Info());
        Tick(20);
        ASSERT_NE(review.Dialog(), nullptr);
        EXPECT_FALSE(launch->IsDone());
        review.SetDialogStars(9);
        EXPECT_EQ(review.Dialog()->Stars, ReviewSdk::MAX_STARS);
        review.SetDialogStars(-1);
        EXPECT_EQ(review.Dialog()->Stars, 1);

        if (isSubmitted)
            review.SubmitDialog();
        else
            review.DismissDialog();
        EXPECT_EQ(review.Dialog(), nullptr);
        EXPECT_FALSE(launch->IsDone()) << "the answer still waits for the next frame";
        Tick();
        EXPECT_TRUE(launch->IsSuccessful());
    }
}

TEST_F(ReviewSdkTest, ReviewInformationIsGoodForOneLaunchOnly) {
    review.SetInteractive(true);
    const ReviewInfo info = AnsweredRequest()->Info();
    const ReviewInfo other = AnsweredRequest()->Info();
    ASSERT_NE(info.Id, other.Id);

    const auto first = review.LaunchReviewFlow(info);
    const auto reused = review.LaunchReviewFlow(info);
    const auto whileOpen = review.LaunchReviewFlow(other);
    const auto empty = review.LaunchReviewFlow(ReviewInfo{});
    const auto forged = review.LaunchReviewFlow(ReviewInfo{other.Id + 100});
    Tick();
    EXPECT_FALSE(first->IsDone()) << "the open dialog keeps the first launch running";
    const std::string invalid = "the review information is not valid or was used already";
    EXPECT_EQ(reused->Error(), invalid);
    EXPECT_EQ(whileOpen->Error(), "another review flow is open");
    EXPECT_EQ(empty->Error(), invalid);
    EXPECT_EQ(forged->Error(), invalid);

    review.SubmitDialog();
    Tick();
    EXPECT_TRUE(first->IsSuccessful());
    // Refused while the dialog was open, `other` was used up all the same.
    const auto afterwards = review.LaunchReviewFlow(other);
    Tick();
    EXPECT_EQ(afterwards->Error(), invalid);
}

} // namespace
} // namespace hm
