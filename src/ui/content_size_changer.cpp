// ContentSizeChanger: measuring the start size once and growing from it.
#include "ui/content_size_changer.h"

#include "platform/engine/game_object.h"

namespace hm {

// Measures the content rectangle once and sizes it from that stored start, so repeated changes
// replace one another instead of adding up. Each sizing call measures first, in case enabling has
// not done it.
void ContentSizeChanger::OnEnable() {
    Remember();
}

void ContentSizeChanger::Remember() {
    if (_isMeasured)
        return;
    if (!_content)
        _content = GetGameObject().GetComponent<RectTransform>();
    const RectTransform* content = _content.Get();
    if (content == nullptr)
        return;
    const Vec2 size = content->Size();
    _startWidth = size.x;
    _startHeight = size.y;
    _isMeasured = true;
}

void ContentSizeChanger::ChangeVerticalSize(float add) {
    Remember();
    if (RectTransform* content = _content.Get())
        content->SetSize({_startWidth, _startHeight + add + ADDABLE_SIZE_PART});
}

void ContentSizeChanger::ChangeHorizontalSize(float add) {
    Remember();
    // The current height is kept, not the start height; with a start width of 300, an add of 80
    // gives 400.
    if (RectTransform* content = _content.Get())
        content->SetSize({_startWidth + add + ADDABLE_SIZE_PART, content->Size().y});
}

void ContentSizeChanger::SetDefaultSize() {
    Remember();
    if (RectTransform* content = _content.Get())
        content->SetSize({_startWidth, _startHeight});
}

} // namespace hm
