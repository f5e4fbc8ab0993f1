// Scene object ownership, lookup by name and path, and moving subtrees between scenes.
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace hm {

namespace {
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.GetTransform().Children())
        CollectSubtree(child->GetGameObject(), out);
}
} // namespace

Scene::Scene(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *go;
    _objects.push_back(std::move(go));
    _roots.push_back(&ref.GetTransform());
    if (parent)
        ref.GetTransform().SetParent(parent, false);
    return ref;
}

std::size_t Scene::ObjectCount() const {
    return static_cast<std::size_t>(std::count_if(_objects.begin(), _objects.end(), [](const auto& o) {
        return o && !o->IsDestroyed();
    }));
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& go : _objects) {
        if (go && !go->IsDestroyed() && go->Name() == name)
            return go.get();
    }
    return nullptr;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Transform* root : _roots) {
        if (root->GetGameObject().Name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return &root->GetGameObject();
        if (Transform* found = root->Find(path.substr(slash + 1)))
            return &found->GetGameObject();
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& go) {
    for (auto& slot : _objects) {
        if (slot.get() == &go) {
            _hasHoles = true;
            std::erase(_roots, &go.GetTransform());
            return std::move(slot);
        }
    }
    return nullptr;
}

void Scene::Adopt(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    Scene& from = root.GetScene();
    if (&from == this)
        return;
    for (GameObject* go : subtree) {
        std::unique_ptr<GameObject> owned = from.Release(*go);
        go->_scene = this;
        _objects.push_back(std::move(owned));
    }
    _roots.push_back(&root.GetTransform());
}

void Scene::CompactObjects() {
    if (!_hasHoles)
        return;
    std::erase_if(_objects, [](const auto& o) { return o == nullptr; });
    _hasHoles = false;
}

} // namespace hm
