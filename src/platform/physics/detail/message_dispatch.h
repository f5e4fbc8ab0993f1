// Delivery of physics messages to the components of an object.
#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace hm::detail {

// Calls `send(component)` for each component of `object` that is active and enabled when its
// turn comes. The list is taken first and every entry re-checked, so a handler may destroy
// or disable anything, its own object included.
template <class Send>
void SendToComponents(GameObject& object, Send&& send) {
    std::vector<Ref<Component>> receivers;
    receivers.reserve(object.Components().size());
    object.ForEachComponent([&](Component& c) { receivers.emplace_back(c); });
    for (const Ref<Component>& receiver : receivers) {
        Component* c = receiver.Get();
        if (c && c->IsActiveAndEnabled())
            send(*c);
    }
}

} // namespace hm::detail
