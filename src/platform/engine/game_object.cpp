// GameObject: activation through the hierarchy and attaching components.
#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace hm {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

Engine& GameObject::GetEngine() const {
    return _scene->GetEngine();
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
        if (!t->GetGameObject()._activeSelf)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed)
        return;
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive)
        ActiveChanged(nowActive);
}

void GameObject::ActiveChanged(bool nowActive) {
    // The walk below keeps using this object and its children after each callback.
    GetEngine().DeferFreesDuring([&] { PropagateActive(nowActive); });
}

void GameObject::PropagateActive(bool nowActive) {
    Engine& engine = GetEngine();
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (c._destroyed || c._wakePending)
            continue;
        if (nowActive) {
            if (!c._awoken)
                engine.WakeComponent(c);
            else if (c._enabled)
                engine.Activate(c);
        } else {
            engine.Deactivate(c);
        }
        // A callback may have flipped this object again; the inner call handled the rest.
        if (ActiveInHierarchy() != nowActive)
            return;
    }
    const auto& children = _transform.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->GetGameObject();
        if (child._activeSelf && !child._destroyed)
            child.PropagateActive(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    Engine& engine = GetEngine();
    engine.Register(c);
    if (engine.IsBuilding()) {
        c._wakePending = true;
        engine._pendingWake.emplace_back(&c);
    } else {
        engine.WakeComponent(c);
    }
}

} // namespace hm
