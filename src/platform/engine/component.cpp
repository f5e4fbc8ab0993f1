// Component state changes and the routines it owns.
#include "platform/engine/component.h"

#include "platform/engine/engine.h"

namespace hm {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}
Scene& Component::GetScene() const {
    return _gameObject->GetScene();
}
Engine& Component::GetEngine() const {
    return _gameObject->GetEngine();
}
const Time& Component::GetTime() const {
    return GetEngine().GetTime();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _awoken && !_gameObject->IsDestroyed() &&
           _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed)
        return;
    _enabled = enabled;
    if (!_awoken || _wakePending)
        return;
    Engine& engine = GetEngine();
    if (enabled && _gameObject->ActiveInHierarchy())
        engine.Activate(*this);
    else if (!enabled)
        engine.Deactivate(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Like any work of an inactive component, a routine started now would never be stopped
    // by a disable, so it is refused.
    if (!IsActiveAndEnabled())
        return {};
    return GetEngine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return GetEngine().Routines().IsRunning(handle);
}

} // namespace hm
