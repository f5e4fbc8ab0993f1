// The frame loop, component lifecycle bookkeeping, scene changes and destruction.
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/store/memory_key_value_store.h"

namespace hm {

namespace {
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.GetTransform().Children())
        CollectSubtree(child->GetGameObject(), out);
}
} // namespace

Engine::Engine(std::uint64_t randomSeed)
    : _random(randomSeed), _store(std::make_unique<MemoryKeyValueStore>()),
      _persistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
    _store = store ? std::move(store) : std::make_unique<MemoryKeyValueStore>();
}

Engine::~Engine() { Shutdown(); }

namespace {
// Last root first; re-reads the list each time because an OnDestroy may destroy other roots.
template <class DestroyFn>
void DestroyAllRoots(Scene& scene, DestroyFn&& destroy) {
    while (!scene.Roots().empty())
        destroy(scene.Roots().back()->GetGameObject());
}
} // namespace

void Engine::Shutdown() {
    auto destroy = [this](GameObject& go) { DestroyObjectNow(go); };
    if (_activeScene) {
        DestroyAllRoots(*_activeScene, destroy);
        _activeScene.reset();
    }
    if (_persistent) {
        DestroyAllRoots(*_persistent, destroy);
        _persistent->CompactObjects();
    }
    _destroyObjects.clear();
    _destroyComponents.clear();
    std::erase(_live, nullptr);
    _liveHoles = 0;
}

// ---- lifecycle bookkeeping ----

void Engine::Register(Component& c) {
    c._liveIndex = _live.size();
    _live.push_back(&c);
}

void Engine::Unregister(Component& c) {
    if (c._liveIndex < _live.size() && _live[c._liveIndex] == &c) {
        _live[c._liveIndex] = nullptr;
        ++_liveHoles;
    }
}

void Engine::WakeComponent(Component& c) {
    if (c._awoken || c._destroyed || !c._gameObject->ActiveInHierarchy())
        return;
    c._awoken = true;
    c.Awake();
    if (c._enabled && !c._destroyed && c._gameObject->ActiveInHierarchy())
        Activate(c);
}

void Engine::Activate(Component& c) {
    if (c._isLive || c._destroyed)
        return;
    c._isLive = true;
    c.OnEnable();
}

void Engine::Deactivate(Component& c) {
    if (!c._isLive)
        return;
    c._isLive = false;
    _routines.StopAll(&c);
    c.OnDisable();
}

void Engine::BuildDeferred(const std::function<void()>& build) {
    ++_buildDepth;
    build();
    if (--_buildDepth > 0)
        return;
    std::vector<Component*> pending;
    pending.swap(_pendingWake);
    std::stable_sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
        return a->ExecutionOrder() < b->ExecutionOrder();
    });
    for (Component* c : pending) {
        c->_wakePending = false;
        WakeComponent(*c);
    }
}

template <class F>
void Engine::ForEachLive(F&& f) {
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _live[i];
        if (c && c->_started && c->_isLive && !c->_destroyed)
            f(*c);
    }
}

void Engine::RunStarts() {
    // Index loop up to the current size: a Start may create components that start next frame.
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _live[i];
        if (c && !c->_started && c->_isLive && !c->_destroyed) {
            c->_started = true;
            c->Start();
        }
    }
}

// ---- the frame ----

void Engine::Tick(float realDeltaTime) {
    const float dt = std::clamp(realDeltaTime, 0.0f, _time.maximumDeltaTime);
    _time.unscaledDeltaTime = dt;
    _time.deltaTime = dt * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += dt;
    ++_time.frameCount;

    _input.Advance();
    Phase(FramePhase::Input).Raise(_time);

    if (_pendingScene)
        FinishSceneLoad();

    RunStarts();
    ForEachLive([](Component& c) { c.Update(); });
    _routines.ResumeTimed();
    Phase(FramePhase::AfterUpdate).Raise(_time);

    _fixedAccumulator += _time.deltaTime;
    const double step = _time.fixedDeltaTime;
    while (step > 0.0 && _fixedAccumulator >= step) {
        _fixedAccumulator -= step;
        ForEachLive([](Component& c) { c.FixedUpdate(); });
        Phase(FramePhase::FixedStep).Raise(_time);
    }

    ForEachLive([](Component& c) { c.LateUpdate(); });
    _routines.ResumeEndOfFrame();
    Phase(FramePhase::AfterLate).Raise(_time);

    RunDestroyQueue();

    Phase(FramePhase::Render).Raise(_time);
    Phase(FramePhase::Audio).Raise(_time);
}

// ---- scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    _sceneBuilders[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return _sceneBuilders.find(name) != _sceneBuilders.end();
}

void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered.");
        return;
    }
    _pendingScene = std::string(name);
}

void Engine::FinishSceneLoad() {
    const std::string name = std::move(*_pendingScene);
    _pendingScene.reset();
    if (_activeScene) {
        // Unload: every object of the old scene goes now, children with their parents.
        DestroyAllRoots(*_activeScene, [this](GameObject& go) { DestroyObjectNow(go); });
        _activeScene.reset();
    }
    std::erase(_destroyObjects, nullptr);
    std::erase(_destroyComponents, nullptr);
    std::erase(_live, nullptr);
    for (std::size_t i = 0; i < _live.size(); ++i)
        _live[i]->_liveIndex = i;
    _liveHoles = 0;

    _activeScene = std::make_unique<Scene>(*this, name);
    Scene& scene = *_activeScene;
    const SceneBuilder& builder = _sceneBuilders.find(name)->second;
    BuildDeferred([&] { builder(scene); });
    OnSceneLoaded.Raise(scene);
}

void Engine::DontDestroyOnLoad(GameObject& go) {
    GameObject* root = &go;
    while (root->GetTransform().Parent())
        root = &root->GetTransform().Parent()->GetGameObject();
    if (&root->GetScene() != _persistent.get())
        _persistent->Adopt(*root);
}

GameObject* Engine::Instantiate(std::string_view prefabPath, Transform* parent) {
    const PrefabRegistry::Builder* builder = _prefabs.Find(prefabPath);
    if (!builder)
        return nullptr;
    Scene& scene = parent ? parent->GetGameObject().GetScene()
                          : (_activeScene ? *_activeScene : *_persistent);
    GameObject* root = nullptr;
    BuildDeferred([&] {
        root = &scene.CreateObject(PrefabRegistry::BaseName(prefabPath), parent);
        (*builder)(*root);
    });
    return root;
}

// ---- destruction ----

void Engine::Destroy(GameObject& go) {
    if (go._destroyQueued || go._destroyed)
        return;
    go._destroyQueued = true;
    _destroyObjects.push_back(&go);
}

void Engine::Destroy(Component& component) {
    if (component._destroyQueued || component._destroyed)
        return;
    component._destroyQueued = true;
    _destroyComponents.push_back(&component);
}

void Engine::DestroyImmediate(GameObject& go) {
    if (!go._destroyed)
        DestroyObjectNow(go);
}

void Engine::DestroyComponentNow(Component& c) {
    if (c._destroyed)
        return;
    Deactivate(c);
    _routines.StopAll(&c);
    if (c._awoken)
        c.OnDestroy();
    c._destroyed = true;
    Unregister(c);
}

void Engine::DestroyObjectNow(GameObject& go) {
    if (go._destroyed)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Disable first (parents before children), then OnDestroy, so no component sees a
    // half-destroyed neighbour while it is still enabled.
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i)
            Deactivate(*o->_components[i]);
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i)
            DestroyComponentNow(*o->_components[i]);
        o->_destroyed = true;
    }
    // OnDestroy may have created objects under this one; take them along. Queued requests
    // for anything in the subtree are dropped, since it is about to be freed.
    subtree.clear();
    CollectSubtree(go, subtree);
    for (GameObject* o : subtree) {
        for (auto& c : o->_components) {
            if (!c->_destroyed) {
                c->_destroyed = true;
                Unregister(*c);
            }
            std::replace(_destroyComponents.begin(), _destroyComponents.end(), c.get(),
                         static_cast<Component*>(nullptr));
        }
        o->_destroyed = true;
        std::replace(_destroyObjects.begin(), _destroyObjects.end(), o,
                     static_cast<GameObject*>(nullptr));
    }
    if (Transform* parent = go.GetTransform().Parent())
        std::erase(parent->_children, &go.GetTransform());
    go.GetTransform()._parent = nullptr;
    // Free children before parents, so no transform points at a freed parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        o->GetTransform()._children.clear();
        Scene& owner = o->GetScene();
        std::unique_ptr<GameObject> owned = owner.Release(*o);
        owned.reset();
    }
}

void Engine::RunDestroyQueue() {
    // Destroying may queue more (an OnDestroy destroying a neighbour); run until empty.
    // Entries are nulled in place when their target is freed, so walk the queues by index.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        for (std::size_t i = 0; i < _destroyComponents.size(); ++i) {
            Component* c = _destroyComponents[i];
            if (!c || c->_destroyed)
                continue;
            GameObject& owner = *c->_gameObject;
            if (owner._destroyed || owner._destroyQueued)
                continue; // goes with its object
            DestroyComponentNow(*c);
            _destroyComponents[i] = nullptr;
            std::erase_if(owner._components, [c](const auto& p) { return p.get() == c; });
        }
        _destroyComponents.clear();
        for (std::size_t i = 0; i < _destroyObjects.size(); ++i) {
            if (GameObject* go = _destroyObjects[i]; go && !go->_destroyed)
                DestroyObjectNow(*go);
        }
        _destroyObjects.clear();
    }
    if (_activeScene)
        _activeScene->CompactObjects();
    _persistent->CompactObjects();
    if (_liveHoles > _live.size() / 4) {
        std::erase(_live, nullptr);
        for (std::size_t i = 0; i < _live.size(); ++i)
            _live[i]->_liveIndex = i;
        _liveHoles = 0;
    }
}

// ---- application notifications ----

void Engine::SetApplicationFocus(bool hasFocus) {
    _hasFocus = hasFocus;
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = _live[i]; c && c->_isLive && !c->_destroyed)
            c->OnApplicationFocus(hasFocus);
    }
}

void Engine::SetApplicationPause(bool isPaused) {
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = _live[i]; c && c->_isLive && !c->_destroyed)
            c->OnApplicationPause(isPaused);
    }
}

} // namespace hm
