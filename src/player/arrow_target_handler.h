// ArrowTargetHandler: the aim marker shown in the middle of the screen while the bow is drawn.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace hm {

class ArrowTargetHandler : public Component {
public:
    // The marker object; hidden until the bow is drawn.
    Ref<GameObject> _target;

    void Awake() override { OffTarget(); }
    void OnTarget() { SetShown(true); }
    void OffTarget() { SetShown(false); }
    bool IsOnTarget() const { return _target.Get() != nullptr && _target->ActiveSelf(); }

private:
    void SetShown(bool isShown) {
        if (GameObject* target = _target.Get())
            target->SetActive(isShown);
    }
};

} // namespace hm
