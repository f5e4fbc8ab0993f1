// ObjectActiveChanger: the switch.
#include "ui/object_active_changer.h"

#include "platform/engine/game_object.h"

namespace hm {

// Resolves the target on every call, then sets its active state to match.
void ObjectActiveChanger::Change(bool isActive) {
    if (GameObject* target = _target.Get())
        target->SetActive(isActive);
}

} // namespace hm
