// GameObject: a named scene object with a transform and the components it owns.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace hm {

// Holds one node of the scene: its own active flag, a transform linking it to parent and children,
// and the components it owns. AddComponent builds a component and hands it to Attach, which takes
// ownership and registers it with the engine. Whether the object counts as active depends on its
// own flag and those of its ancestors, and callbacks run only when that combined result changes.
// The component searches skip entries already marked destroyed, even while they are still in the
// list.
class Component;
class Engine;
class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // Physics layer, 0 to 31.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Setting the flag under an inactive parent runs no callbacks, because ActiveInHierarchy is
    // false before and after. A destroyed object ignores the call.
    void SetActive(bool active);
    // True from the moment its teardown starts (its OnDisable/OnDestroy calls) until it is freed.
    bool IsDestroyed() const { return _destroyed; }
    bool IsDestroyQueued() const { return _destroyQueued; }

    // The component's constructor runs before Attach sets its owner. Attach then passes it to
    // WakeComponent at once, or queues it while the engine is building.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // Matches by dynamic_cast, so asking for a base class finds the first added component that
    // derives from it.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed())
                return typed;
        }
        return nullptr;
    }

    // Appends without clearing `out`, which lets GetComponentsInChildren gather a whole subtree in
    // one vector.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed())
                out.push_back(typed);
        }
    }

    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Tested again at each level of the recursion, so an inactive child cuts off its whole
        // subtree.
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (Transform* child : _transform.Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        GetComponents(out);
        for (Transform* child : _transform.Children())
            child->GetGameObject().GetComponentsInChildren(out, includeInactive);
    }

    // Starts at this object and ignores active flags.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            if (T* found = t->GetGameObject().template GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Calls `f(Component&)` for every live component, in the order they were added.
    template <class F>
    void ForEachComponent(F&& f) const {
        // The size is read again on each pass, so components that `f` adds are visited too, and
        // indexing survives a reallocation.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            if (!_components[i]->IsDestroyed())
                f(*_components[i]);
        }
    }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // Runs the enable or disable callbacks after ActiveInHierarchy changed.
    void ActiveChanged(bool nowActive);
    void PropagateActive(bool nowActive);

    Scene* _scene;
    // Slot in the scene's object list.
    std::size_t _sceneIndex = 0;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyed = false;
    bool _destroyQueued = false;
    // Members are destroyed in reverse order, so the components go before the transform.
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

// Defined here because the body needs the complete GameObject.
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

} // namespace hm
