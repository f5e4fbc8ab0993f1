// Scene object ownership, lookup by name and path, and moving subtrees between scenes.
#include "platform/engine/scene.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/engine.h"

namespace hm {

namespace {
// Ownership sits in _objects, while _roots only points at the transforms without a parent. Each
// object stores its own slot number, so Release can take it out without a search; that leaves a
// null hole, which lookups skip until CompactObjects closes the gaps and renumbers. Adopt gathers
// a subtree, parents before children, and moves it object by object into this scene's list.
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
    ref._sceneIndex = _objects.size();
    _objects.push_back(std::move(go));
    // Each object starts as a root because SetParent first removes it from its current sibling
    // list. If SetParent refuses the parent, the object simply stays a root.
    _roots.push_back(&ref.GetTransform());
    if (parent)
        ref.GetTransform().SetParent(parent, false);
    return ref;
}

std::size_t Scene::ObjectCount() const {
    return static_cast<std::size_t>(std::count_if(
        _objects.begin(), _objects.end(), [](const auto& o) { return o && !o->IsDestroyed(); }));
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
        // Several roots may share a name, so a failed search goes on to the next one.
        // "Canvas/Inventory/Close" looks for "Inventory/Close" under each root named "Canvas".
        if (Transform* found = root->Find(path.substr(slash + 1)))
            return &found->GetGameObject();
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& go) {
    // The index makes this O(1): unloading a scene releases every object in it.
    const std::size_t i = go._sceneIndex;
    if (i >= _objects.size() || _objects[i].get() != &go)
        return nullptr;
    _hasHoles = true;
    return std::move(_objects[i]);
}

void Scene::RemoveRoot(Transform& root) {
    // From the back: roots usually go last-first (unloading, prefabs just made).
    const auto it = std::find(_roots.rbegin(), _roots.rend(), &root);
    // The base of a reverse iterator lies one past its element, so it is advanced once to erase
    // the element found.
    if (it != _roots.rend())
        _roots.erase(std::next(it).base());
}

void Scene::Adopt(GameObject& root) {
    Scene& from = root.GetScene();
    if (&from == this)
        return;
    // SetParent has already unlinked the object and set its new parent, so in that case the root
    // lists are left alone.
    const bool isRoot = root.GetTransform().Parent() == nullptr;
    if (isRoot)
        from.RemoveRoot(root.GetTransform());
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        // Release finds the object by its old slot number, so it must run before _sceneIndex is
        // overwritten.
        std::unique_ptr<GameObject> owned = from.Release(*go);
        go->_scene = this;
        go->_sceneIndex = _objects.size();
        _objects.push_back(std::move(owned));
    }
    if (isRoot)
        _roots.push_back(&root.GetTransform());
}

void Scene::CompactObjects() {
    if (!_hasHoles)
        return;
    std::erase_if(_objects, [](const auto& o) { return o == nullptr; });
    for (std::size_t i = 0; i < _objects.size(); ++i)
        _objects[i]->_sceneIndex = i;
    _hasHoles = false;
}

} // namespace hm
