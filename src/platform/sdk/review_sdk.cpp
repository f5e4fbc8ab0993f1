// The review steps, their scripted and dialog answers, and the frame that hands them out.
#include "platform/sdk/review_sdk.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hm {

// Both review steps return a shared operation at once and put its answer in one queue, which a
// callback on the AfterUpdate phase drains on a later frame. A successful request takes a new id
// that becomes launchable when its answer is delivered, and a launch consumes it. An unscripted
// launch opens the dialog, and its operation then completes through CloseDialog or, when not
// interactive, through a queued answer that also closes the dialog. Both can be queued for one
// operation, and the first delivered fills it in.
ReviewSdk::ReviewSdk(Engine& engine) : _engine(&engine) {
    _phase = Subscription(engine.Phase(FramePhase::AfterUpdate),
                          [this](const Time& time) { Advance(time); });
}

ReviewSdk::~ReviewSdk() = default;

std::shared_ptr<const ReviewOperation> ReviewSdk::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    ReviewOutcome outcome = ReviewOutcome::Success;
    if (!_requestScript.empty()) {
        outcome = _requestScript.front();
        _requestScript.pop_front();
    }
    // The counter is incremented before use, so ids start at 1 and 0 stays free to mean invalid.
    if (outcome == ReviewOutcome::Failure)
        Queue(operation, "the review flow could not be requested (scripted)");
    else
        Queue(operation, {}, ReviewInfo{++_lastInfoId});
    return operation;
}

std::shared_ptr<const ReviewOperation> ReviewSdk::LaunchReviewFlow(const ReviewInfo& info) {
    auto operation = std::make_shared<ReviewOperation>();
    const auto unused = std::find(_unusedInfos.begin(), _unusedInfos.end(), info.Id);
    if (!info.IsValid() || unused == _unusedInfos.end()) {
        Queue(operation, "the review information is not valid or was used already");
        return operation;
    }
    // The id is spent before the remaining checks, so a launch refused because a dialog is open,
    // or failed by the script, still needs a fresh request.
    _unusedInfos.erase(unused);
    if (_dialog) {
        Queue(operation, "another review flow is open");
        return operation;
    }
    if (!_launchScript.empty()) {
        const ReviewOutcome outcome = _launchScript.front();
        _launchScript.pop_front();
        Queue(operation, outcome == ReviewOutcome::Failure
                             ? "the review flow could not be launched (scripted)"
                             : "");
        return operation;
    }
    _dialog = ReviewDialog{};
    _dialogOperation = operation;
    if (!_isInteractive)
        Queue(operation, {}, {}, true);
    return operation;
}

void ReviewSdk::SetDialogStars(int stars) {
    if (_dialog)
        _dialog->Stars = std::clamp(stars, 1, MAX_STARS);
}

void ReviewSdk::SubmitDialog() {
    CloseDialog("submitted");
}

void ReviewSdk::DismissDialog() {
    CloseDialog("dismissed");
}

void ReviewSdk::CloseDialog(const char* how) {
    if (!_dialog)
        return;
    Log::Info("Review: the player " + std::string(how) + " the review dialog with " +
              std::to_string(_dialog->Stars) + " stars.");
    _dialog.reset();
    // A headless launch may already have its answer queued; the first one delivered counts.
    Queue(std::exchange(_dialogOperation, {}), {});
}

void ReviewSdk::Queue(std::shared_ptr<ReviewOperation> operation, std::string error,
                      ReviewInfo info, bool closesDialog) {
    _answers.push_back({std::move(operation), _engine->GetTime().frameCount, std::move(error), info,
                        closesDialog});
}

void ReviewSdk::Advance(const Time& time) {
    std::erase_if(_answers, [&](Answer& answer) {
        // An answer queued in frame 10 is kept while the count is 10 and delivered in the first
        // AfterUpdate that sees 11 or more.
        if (answer.frame >= time.frameCount)
            return false;
        // Comparing operations keeps a late headless answer from closing a newer dialog: after an
        // early submit, _dialogOperation is empty or belongs to another launch.
        if (answer.closesDialog && answer.operation == _dialogOperation) {
            _dialog.reset();
            _dialogOperation.reset();
        }
        ReviewOperation& operation = *answer.operation;
        if (!operation._isDone) {
            operation._isDone = true;
            operation._error = std::move(answer.error);
            operation._info = answer.info;
            if (answer.info.IsValid())
                _unusedInfos.push_back(answer.info.Id);
        }
        return true;
    });
}

} // namespace hm
