// The pointer handler interfaces that components implement, and helpers that deliver events
// to them. The dispatcher finds handlers with dynamic_cast; nothing is looked up by name.
#pragma once

#include <cstddef>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/pointer_event_data.h"

namespace hm {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
    // False starts the drag on the first movement instead of after the drag threshold
    // (a slider follows the finger at once).
    virtual bool IsDragThresholdUsed() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// The object a press selected, and the one it left (an input field ends its edit there).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// True if an active and enabled component of `go` implements Handler.
template <class Handler>
bool HasPointerHandler(const GameObject& go) {
    for (const auto& c : go.Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<const Handler*>(c.get()) != nullptr)
            return true;
    }
    return false;
}

// The nearest object, from `start` up through its parents, with a Handler; null if none.
template <class Handler>
GameObject* FindPointerHandler(GameObject* start) {
    for (GameObject* go = start; go;) {
        if (HasPointerHandler<Handler>(*go))
            return go;
        Transform* parent = go->GetTransform().Parent();
        go = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Like FindPointerHandler, for an object with any of the listed handlers.
template <class... Handlers>
GameObject* FindAnyPointerHandler(GameObject* start) {
    for (GameObject* go = start; go;) {
        if ((HasPointerHandler<Handlers>(*go) || ...))
            return go;
        Transform* parent = go->GetTransform().Parent();
        go = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Calls `call(Handler&)` on every active and enabled component of `go` that implements it;
// returns how many. Index loop: a handler may add components to the object.
template <class Handler, class Call>
int SendToHandlers(GameObject& go, Call&& call) {
    int count = 0;
    const Ref<GameObject> alive(go);
    for (std::size_t i = 0; alive && i < go.Components().size(); ++i) {
        Component* c = go.Components()[i].get();
        if (!c->IsActiveAndEnabled())
            continue;
        if (auto* handler = dynamic_cast<Handler*>(c)) {
            call(*handler);
            ++count;
        }
    }
    return count;
}

// Hands an event on to the nearest Handler above `from`'s object (a widget that does not use
// a drag passes it to the scroll view around it). Returns the object that took it, or null.
template <class Handler, class Call>
GameObject* SendToParentHandler(const Component& from, Call&& call) {
    Transform* parent = from.GetGameObject().GetTransform().Parent();
    GameObject* target = FindPointerHandler<Handler>(parent ? &parent->GetGameObject() : nullptr);
    if (target)
        SendToHandlers<Handler>(*target, call);
    return target;
}

} // namespace hm
