// FlyVisualisator: closes the flight offer pop-up.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "ui/ui_observer.h"

namespace hm {

// Ends the flight offer by clearing the shared UIObserver::IsUIOpen flag, which FlyActivator::Open
// sets, and hiding the window; an empty window reference still clears the flag.
class FlyVisualisator : public Component {
public:
    explicit FlyVisualisator(Ref<GameObject> windowGO) : _windowGO(windowGO) {}

    void Close() {
        UIObserver::IsUIOpen = false;
        if (GameObject* window = _windowGO.Get())
            window->SetActive(false);
    }

private:
    Ref<GameObject> _windowGO;
};

} // namespace hm
