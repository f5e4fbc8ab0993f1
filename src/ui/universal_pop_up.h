// UniversalPopUp: the toast that shows short messages one after another, fading in and out.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/loc/localization.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace hm {

// Idle → fading in (FADE_DURATION) → waiting (WAIT_DELAY) → fading out (FADE_DURATION) → the
// next queued text, if any. A text already waiting, or the one on screen, is not queued again,
// so a warning repeated while it shows adds nothing. The fades are tweens on game time.
class UniversalPopUp : public Component {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "UniversalPopUpLink";
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float WAIT_DELAY = 1.0f;

    // Left empty: the panel is the first child, the group the one on the panel, the text the
    // first Text below the panel.
    explicit UniversalPopUp(Ref<GameObject> window = {}, Ref<CanvasGroup> canvasGroup = {},
                            Ref<Text> descT = {}, Ease ease = Ease::Linear)
        : _window(window), _canvasGroup(canvasGroup), _descT(descT), _ease(ease) {}

    // Where the queued terms are looked up when they come on screen; without one, or for a
    // text that is no term, the text itself is shown.
    void SetLocalization(const Localization* localization) { _localization = localization; }

    void Awake() override;

    // Queues a localization term; the queue holds terms, the panel shows their text.
    void SetMessage(std::string_view message);
    // Shows or hides a standing message at once, outside the queue.
    void ChangeViewMessageStatus(std::string_view message, bool isView);

    // Texts waiting behind the one on screen.
    const std::deque<std::string>& MessageQueue() const { return _messageQueue; }
    bool IsFading() const { return _currentTween.IsActive(); }

private:
    void Show(const std::string& message);
    std::string TextOf(std::string_view term) const;
    void FadeOut();
    void Finish();
    void SetAlpha(float alpha);
    float Alpha() const;

    Ref<GameObject> _window;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Text> _descT;
    Ease _ease;
    std::deque<std::string> _messageQueue;
    Tween _currentTween;
    const Localization* _localization = nullptr;
    // The term the running fades belong to.
    std::string _shownMessage;
};

} // namespace hm
