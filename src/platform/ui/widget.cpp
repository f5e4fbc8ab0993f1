// Widget: interactability through canvas groups and the pressed state.
#include "platform/ui/widget.h"

#include "platform/ui/canvas_group.h"

namespace hm {

bool Widget::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractable(GetGameObject());
}

void Widget::OnPointerDown(const PointerEventData& /*eventData*/) {
    if (IsInteractable())
        ++_pressCount;
}

void Widget::OnPointerUp(const PointerEventData& /*eventData*/) {
    if (_pressCount > 0)
        --_pressCount;
}

void Widget::OnDisable() {
    _pressCount = 0;
}

} // namespace hm
