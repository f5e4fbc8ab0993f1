// UniversalPopUp: the message queue and the fade-in, wait, fade-out cycle.
#include "ui/universal_pop_up.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/tween/tween_manager.h"

namespace hm {

// Runs queued texts through one panel, one at a time. SetMessage queues a text and, when no fade
// is running, hands it to Show, which starts the fade-in. That fade's completion calls FadeOut,
// whose own completion calls Finish, and Finish passes the next queued text back to SetMessage.
// Awake fills in the references left empty; later steps skip those still missing.
void UniversalPopUp::Awake() {
    if (!_window) {
        if (Transform* first = GetTransform().GetChild(0))
            _window = &first->GetGameObject();
    }
    GameObject* panel = _window.Get();
    if (!_canvasGroup && panel)
        _canvasGroup = panel->GetComponent<CanvasGroup>();
    if (!_descT && panel)
        _descT = panel->GetComponentInChildren<Text>(true);
}

float UniversalPopUp::Alpha() const {
    const CanvasGroup* group = _canvasGroup.Get();
    return group ? group->Alpha : 0.0f;
}

void UniversalPopUp::SetAlpha(float alpha) {
    if (CanvasGroup* group = _canvasGroup.Get())
        group->Alpha = alpha;
}

void UniversalPopUp::SetMessage(std::string_view message) {
    // The copy is needed: Finish passes a view of the queue's front, and Show erases that element.
    const std::string text(message);
    const bool isShowing = IsFading() && _shownMessage == text;
    // With A on screen and B waiting, sending A or B again leaves the queue at just B.
    if (!isShowing &&
        std::find(_messageQueue.begin(), _messageQueue.end(), text) == _messageQueue.end())
        _messageQueue.push_back(text);
    if (IsFading())
        return;
    Show(text);
}

void UniversalPopUp::Show(const std::string& message) {
    if (GameObject* panel = _window.Get())
        panel->SetActive(true);
    if (Text* desc = _descT.Get())
        desc->Value = TextOf(message);
    // Normally the head; searched for, so a text queued behind a fade that was cut short is
    // not lost.
    if (auto it = std::find(_messageQueue.begin(), _messageQueue.end(), message);
        it != _messageQueue.end())
        _messageQueue.erase(it);
    _shownMessage = message;

    TweenManager* tweens = GetEngine().System<TweenManager>();
    if (!tweens) {
        // Without tweens there is no timing: the text stays up and the queue cannot advance.
        Log::Error("UniversalPopUp: the engine has no TweenManager; the message stays on screen");
        SetAlpha(1.0f);
        return;
    }
    _currentTween =
        tweens
            ->To([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 1.0f, FADE_DURATION)
            .SetEase(_ease)
            .SetLink(*this)
            .OnComplete([this] { FadeOut(); });
}

void UniversalPopUp::FadeOut() {
    TweenManager* tweens = GetEngine().System<TweenManager>();
    if (!tweens)
        return;
    _currentTween =
        tweens
            ->To([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 0.0f, FADE_DURATION)
            .SetDelay(WAIT_DELAY)
            .SetEase(_ease)
            .SetLink(*this)
            .OnComplete([this] { Finish(); });
}

void UniversalPopUp::Finish() {
    // Must come before SetMessage below, which returns without calling Show while IsFading is
    // true.
    _currentTween.Reset();
    _shownMessage.clear();
    if (GameObject* panel = _window.Get())
        panel->SetActive(false);
    // The front stays queued here; SetMessage finds it there, adds no second copy, and Show
    // removes it.
    if (!_messageQueue.empty())
        SetMessage(_messageQueue.front());
}

void UniversalPopUp::ChangeViewMessageStatus(std::string_view message, bool isView) {
    if (GameObject* panel = _window.Get())
        panel->SetActive(isView);
    SetAlpha(isView ? 1.0f : 0.0f);
    if (Text* desc = _descT.Get())
        desc->Value = TextOf(message);
}

std::string UniversalPopUp::TextOf(std::string_view term) const {
    // Some callers hand over text they have already put together (a count after a name); only
    // a known term is looked up, so those pass through without a missing-term warning.
    if (_localization != nullptr && _localization->HasTerm(term))
        return _localization->Get(term);
    return std::string(term);
}

} // namespace hm
