// InfiniteScrollAnimation: the drift and the jump round.
#include "ui/infinite_scroll_animation.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"

namespace hm {

// Shifts every strip by one shared signed step; a strip's progress lives in its own position and
// active flag. A step that is not finite is dropped, since adding it would spoil the positions for
// good.
void InfiniteScrollAnimation::Update() {
    const float step = _settings.MoveSpeed * GetTime().deltaTime;
    if (!std::isfinite(step))
        return;
    for (const Ref<GameObject>& ref : _backgrounds) {
        GameObject* strip = ref.Get();
        RectTransform* rect = strip != nullptr ? strip->GetComponent<RectTransform>() : nullptr;
        if (rect == nullptr)
            continue;
        float& x = rect->AnchoredPosition.x;
        x += step;
        if (x >= _settings.NeedRemoveBackgroundXPos) {
            x += _settings.AddXPosition;
            strip->SetActive(false);
        }
        // Tested on the x after the jump, so a strip that lands past this limit is shown again in
        // the same pass.
        if (!strip->ActiveSelf() && x >= _settings.NeedActiveBackgroundXPos)
            strip->SetActive(true);
    }
}

} // namespace hm
