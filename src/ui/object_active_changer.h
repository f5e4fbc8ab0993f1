// ObjectActiveChanger: shows or hides one object when an interface event asks.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class ObjectActiveChanger : public Component {
public:
    explicit ObjectActiveChanger(Ref<GameObject> target = {}) : _target(target) {}

    // A target that is gone is ignored.
    void Change(bool isActive);

private:
    Ref<GameObject> _target;
};

} // namespace hm
