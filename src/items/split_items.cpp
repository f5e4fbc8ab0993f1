// SplitItems: the count runs on the tween toolkit in real time, so a paused world still splits.
#include "items/split_items.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"

namespace hm {

void SplitItems::LateUpdate() {
    // A move, a throw, a new pick or a closed window ends the pick; the portion it chose went
    // with it.
    const OperationsForItems* operations = _operations.Get();
    if (operations != nullptr && operations->CacheSlot != _pick)
        Hide();
}

void SplitItems::OnDisable() {
    _animation.Kill();
}

void SplitItems::SetPosition(Vec2 fingerOnScreen) {
    RectTransform* rect = RectTransform::Of(GetGameObject());
    if (rect == nullptr)
        return;
    const Transform* parent = GetTransform().Parent();
    if (parent == nullptr) {
        rect->SetPosition(fingerOnScreen + Vec2(0.0f, RAISE_ABOVE_FINGER));
        return;
    }
    // Units to pixels as the splitter's parent draws them.
    const UIFrame area = RectTransform::FrameOf(parent->GetGameObject());
    Vec2 at = fingerOnScreen + Vec2(0.0f, RAISE_ABOVE_FINGER * area.Scale.y);
    // Over a cell at the window's edge it would stand half outside; it stays within.
    const Rect bounds = area.ScreenRect();
    const Rect own = rect->ScreenRect();
    const Vec2 half{own.width * 0.5f, own.height * 0.5f};
    if (bounds.width >= own.width)
        at.x = std::clamp(at.x, bounds.x + half.x, bounds.x + bounds.width - half.x);
    if (bounds.height >= own.height)
        at.y = std::clamp(at.y, bounds.y + half.y, bounds.y + bounds.height - half.y);
    rect->SetPosition(at);
}

void SplitItems::StartSplit(float maxValue) {
    _animation.Kill();
    _max = maxValue > 0.0f ? maxValue : 0.0f;
    if (const OperationsForItems* operations = _operations.Get())
        _pick = operations->CacheSlot;
    GetGameObject().SetActive(true);
    if (Slider* slider = _slider.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(_max > 0.0f ? _max : 1.0f);
    }
    TweenManager* tweens = GetEngine().System<TweenManager>();
    if (_max <= 1.0f || tweens == nullptr) {
        Show(_max);
        return;
    }
    Show(0.0f);
    const float duration = _max > 3.0f ? TIME_TO_COMPLETE_SPLIT : TIME_QUICK_SPLIT;
    _animation =
        tweens->To([this] { return _value; }, [this](float value) { Show(value); }, _max, duration)
            .SetEase(Ease::Linear)
            .SetUnscaledTime()
            .SetLink(*this);
}

void SplitItems::StopChangeSlider() {
    _animation.Kill();
}

void SplitItems::Hide() {
    _animation.Kill();
    GetGameObject().SetActive(false);
}

bool SplitItems::IsCounting() const {
    return _animation.IsActive();
}

bool SplitItems::IsShown() const {
    return GetGameObject().ActiveInHierarchy();
}

void SplitItems::Show(float value) {
    _value = value;
    if (Slider* slider = _slider.Get())
        slider->SetValueWithoutNotify(value);
    if (Text* count = _count.Get())
        count->Value = std::to_string(static_cast<int>(value));
}

} // namespace hm
