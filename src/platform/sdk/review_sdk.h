// The local in-app review service: a review flow is requested, then launched; each step answers
// on a later frame, and the launch shows a small rating dialog the client can draw.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/event.h"

namespace hm {

class Engine;
struct Time;

// Handed out by a successful request and good for one launch.
struct ReviewInfo {
    std::uint64_t Id = 0;
    bool IsValid() const { return Id != 0; }
};

// The answer to one step, filled in by the SDK on a later frame. Shared, so a routine that
// waits on it may end (or be stopped) without leaving the SDK a dangling target.
class ReviewOperation {
public:
    bool IsDone() const { return _isDone; }
    bool IsSuccessful() const { return _isDone && _error.empty(); }
    // Why the step failed; empty while it runs and after a success.
    const std::string& Error() const { return _error; }
    // Set by a successful request; invalid for a launch or a failure.
    const ReviewInfo& Info() const { return _info; }

private:
    friend class ReviewSdk;
    bool _isDone = false;
    std::string _error;
    ReviewInfo _info;
};

// What the client draws while a launched flow waits for the player: one to five stars,
// a submit and a "not now" button.
struct ReviewDialog {
    int Stars = 0; // 0 until the player picks
};

enum class ReviewOutcome { Success = 0, Failure = 1 };

// Created by the owner of the engine and destroyed before it; main thread only. Answers arrive
// in the engine's AfterUpdate phase, at the earliest in the frame after the call.
class ReviewSdk {
public:
    static constexpr int MAX_STARS = 5;

    explicit ReviewSdk(Engine& engine);
    ~ReviewSdk();
    ReviewSdk(const ReviewSdk&) = delete;
    ReviewSdk& operator=(const ReviewSdk&) = delete;

    std::shared_ptr<const ReviewOperation> RequestReviewFlow();
    // Fails when `info` was not handed out by this SDK or was used already, or while another
    // launched flow is still open.
    std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    // Interactive (the client): the dialog stays until the player submits or dismisses it.
    // Otherwise (headless, the default) it closes by itself one frame after it opened. Either
    // way the launch succeeds, since the store's flow never tells whether a review was left.
    void SetInteractive(bool isInteractive) { _isInteractive = isInteractive; }
    bool IsInteractive() const { return _isInteractive; }
    // The open dialog, or null.
    const ReviewDialog* Dialog() const { return _dialog ? &*_dialog : nullptr; }
    // Clamped to 1..MAX_STARS; ignored when no dialog is open.
    void SetDialogStars(int stars);
    void SubmitDialog();
    void DismissDialog();

    // Test scripting: queued outcomes for the next requests and for the next launches that get
    // past the checks above. A scripted launch answers without a dialog.
    void ScriptRequest(ReviewOutcome outcome) { _requestScript.push_back(outcome); }
    void ScriptLaunch(ReviewOutcome outcome) { _launchScript.push_back(outcome); }

private:
    struct Answer {
        std::shared_ptr<ReviewOperation> operation;
        std::uint64_t frame = 0; // answered in the first AfterUpdate of a later frame
        std::string error;
        ReviewInfo info;
        bool closesDialog = false;
    };

    void Advance(const Time& time);
    void Queue(std::shared_ptr<ReviewOperation> operation, std::string error, ReviewInfo info = {},
               bool closesDialog = false);
    void CloseDialog(const char* how);

    Engine* _engine;
    Subscription _phase;
    bool _isInteractive = false;
    std::uint64_t _lastInfoId = 0;
    std::vector<std::uint64_t> _unusedInfos;
    std::optional<ReviewDialog> _dialog;
    std::shared_ptr<ReviewOperation> _dialogOperation;
    std::deque<ReviewOutcome> _requestScript;
    std::deque<ReviewOutcome> _launchScript;
    std::vector<Answer> _answers;
};

} // namespace hm
