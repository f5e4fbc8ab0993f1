// Component: behaviour attached to a scene object, with the engine's lifecycle steps.
#pragma once

#include <cstddef>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/save_dictionary.h"

namespace hm {

class Collider;
class Engine;
class GameObject;
class Scene;
class Transform;
struct Time;

// Order of the steps for one component:
//   Awake when its object first becomes active (after the whole scene or prefab is built),
//   OnEnable each time it becomes active and enabled, Start once before its first Update,
//   Update / FixedUpdate / LateUpdate while active and enabled, OnDisable when it stops being
//   so, OnDestroy once at the end (after OnDisable). By OnDestroy the component already reads as
//   destroyed: GetComponent skips it and it cannot start routines.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const Time& GetTime() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in its hierarchy, and not yet destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }

    // Lower runs earlier in the wake-up pass of a scene or prefab. Registries use this to be
    // filled before any other component of their scene starts.
    virtual int ExecutionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Messages.
    virtual void OnSaveGame(SaveDictionary& /*dictionary*/) {}
    virtual void OnLoadGame(const SaveDictionary& /*dictionary*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}

    // Routines run until they end or until this component is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Engine;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    // Between OnEnable and OnDisable; keeps the two calls paired.
    bool _isLive = false;
    bool _destroyed = false;
    bool _destroyQueued = false;
    // Built as part of a scene or prefab whose wake-up pass has not run yet.
    bool _wakePending = false;
    std::size_t _liveIndex = 0;
};

} // namespace hm

// GameObject's templates need Component complete, and Component::GetComponent needs GameObject.
#include "platform/engine/game_object.h"
