// Scene: the objects of one loaded level, and the queries components make over them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/system_registry.h"

namespace hm {

class Engine;

// The scene's own systems (its voxel world) register in its slots while they live in it, so
// the scene's components find them without a global.
class Scene : public SystemRegistry {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Engine& GetEngine() const { return *_engine; }

    // A new object at the root (or under `parent`), active, with local identity pose.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    const std::vector<Transform*>& Roots() const { return _roots; }
    // Every live object, in creation order.
    template <class F>
    void ForEachObject(F&& f) const {
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            if (_objects[i] && !_objects[i]->IsDestroyed())
                f(*_objects[i]);
        }
    }
    std::size_t ObjectCount() const;

    // The first object with this name, in creation order.
    GameObject* Find(std::string_view name) const;
    // A path of names from a root object, "Canvas/Inventory/Close".
    GameObject* FindByPath(std::string_view path) const;

    // The first component of a type on an object active in its hierarchy, in creation order.
    template <class T>
    T* FindFirstActiveComponent(bool includeInactive = false) const {
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            const GameObject* go = _objects[i].get();
            if (!go || go->IsDestroyed() || (!includeInactive && !go->ActiveInHierarchy()))
                continue;
            if (T* found = go->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    template <class T>
    void FindAllComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            const GameObject* go = _objects[i].get();
            if (!go || go->IsDestroyed() || (!includeInactive && !go->ActiveInHierarchy()))
                continue;
            go->GetComponents(out);
        }
    }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;

    // Moves an object and its subtree from another scene into this one; it stays under its
    // parent if it has one (the caller has already linked it there), else it becomes a root.
    void Adopt(GameObject& root);
    // Gives up ownership of one object, leaving a hole in the object list; the caller takes
    // care of the root list.
    std::unique_ptr<GameObject> Release(GameObject& go);
    void RemoveRoot(Transform& root);
    void CompactObjects();

    Engine* _engine;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    bool _hasHoles = false;
};

} // namespace hm
