// UIEvent: a widget's event, with the listeners its scene wires in and those code adds later.
#pragma once

#include <functional>
#include <utility>

#include "platform/engine/event.h"

namespace hm {

// Code listeners use the inherited Subscribe/Unsubscribe/UnsubscribeAll (and Subscription).
// Scene listeners are the widget's wiring: they run first, in the order they were added, and
// UnsubscribeAll leaves them alone, so code that resets its own listeners cannot unwire a button.
template <class... Args>
class UIEvent : public Event<Args...> {
public:
    using Handler = typename Event<Args...>::Handler;

    void AddSceneListener(Handler handler) { _sceneListeners.Subscribe(std::move(handler)); }
    std::size_t SceneListenerCount() const { return _sceneListeners.Count(); }

    // Hides Event::Raise so both lists run.
    template <class... CallArgs>
    void Raise(CallArgs&&... args) {
        _sceneListeners.Raise(args...);
        Event<Args...>::Raise(args...);
    }

private:
    Event<Args...> _sceneListeners;
};

} // namespace hm
