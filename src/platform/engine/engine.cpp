// The frame loop, component lifecycle bookkeeping, scene changes and destruction.
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>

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

Engine::~Engine() {
    Shutdown();
}

void Engine::DestroyAllRoots(Scene& scene) {
    // Last root first; re-reads the list each time because an OnDestroy may create or destroy
    // other roots.
    while (!scene.Roots().empty()) {
        GameObject& go = scene.Roots().back()->GetGameObject();
        const Ref<GameObject> ref(go);
        DestroyObjectNow(go);
        if (ref) {
            // Only possible when called from inside a teardown; looping would never end.
            Log::Error("Scene '" + scene.Name() + "' cannot be cleared inside a destroy step.");
            return;
        }
    }
}

void Engine::Shutdown() {
    if (_freeLock > 0) {
        Log::Error("Engine::Shutdown cannot run inside a destroy or activation step.");
        return;
    }
    if (_activeScene) {
        DestroyAllRoots(*_activeScene);
        _activeScene.reset();
    }
    if (_persistent) {
        DestroyAllRoots(*_persistent);
        _persistent->CompactObjects();
    }
    _destroyObjects.clear();
    _destroyComponents.clear();
    _pendingScene.reset();
    CompactLive();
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

void Engine::CompactLive() {
    std::erase(_live, nullptr);
    for (std::size_t i = 0; i < _live.size(); ++i)
        _live[i]->_liveIndex = i;
    _liveHoles = 0;
}

void Engine::WakeComponent(Component& c) {
    if (c._awoken || c._destroyed || c._gameObject->_destroyed ||
        !c._gameObject->ActiveInHierarchy())
        return;
    // Awake may destroy its own object, and `c` is read again after it.
    DeferFreesDuring([&] {
        c._awoken = true;
        c.Awake();
        if (c._enabled && !c._destroyed && c._gameObject->ActiveInHierarchy())
            Activate(c);
    });
}

void Engine::Activate(Component& c) {
    if (c._isLive || c._destroyed || c._gameObject->_destroyed)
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
    try {
        build();
    } catch (...) {
        // What was built still wakes; otherwise it would wait for some later build to end.
        if (--_buildDepth == 0)
            WakePending();
        throw;
    }
    if (--_buildDepth == 0)
        WakePending();
}

void Engine::WakePending() {
    std::vector<Ref<Component>> pending;
    pending.swap(_pendingWake);
    std::erase_if(pending, [](const Ref<Component>& c) { return c.IsEmpty(); });
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) {
                         return a->ExecutionOrder() < b->ExecutionOrder();
                     });
    // An Awake may destroy objects further down the list; their Refs then read empty.
    for (const Ref<Component>& ref : pending) {
        if (Component* c = ref.Get()) {
            c->_wakePending = false;
            WakeComponent(*c);
        }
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
    // `!(x > 0)` also catches NaN, which would otherwise poison every clock for good.
    const float dt =
        !(realDeltaTime > 0.0f) ? 0.0f : std::min(realDeltaTime, _time.maximumDeltaTime);
    _time.unscaledDeltaTime = dt;
    const float scale = _time.timeScale > 0.0f ? std::min(_time.timeScale, TIME_SCALE_LIMIT) : 0.0f;
    _time.deltaTime = dt * scale;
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
    if (step > 0.0 && _fixedAccumulator >= step) {
        // Inside a fixed step the frame delta is the step, so per-step code can read deltaTime.
        const float frameDelta = _time.deltaTime;
        _time.deltaTime = _time.fixedDeltaTime;
        while (_fixedAccumulator >= step) {
            _fixedAccumulator -= step;
            ForEachLive([](Component& c) { c.FixedUpdate(); });
            Phase(FramePhase::FixedStep).Raise(_time);
        }
        _time.deltaTime = frameDelta;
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
        DestroyAllRoots(*_activeScene);
        _activeScene.reset();
    }
    CompactLive();

    _activeScene = std::make_unique<Scene>(*this, name);
    Scene& scene = *_activeScene;
    // A copy: the builder may register scenes, replacing the map entry it runs from.
    const SceneBuilder builder = _sceneBuilders.find(name)->second;
    BuildDeferred([&] { builder(scene); });
    OnSceneLoaded.Raise(scene);
}

void Engine::DontDestroyOnLoad(GameObject& go) {
    GameObject* root = &go;
    while (root->GetTransform().Parent())
        root = &root->GetTransform().Parent()->GetGameObject();
    if (root->_destroyed) {
        Log::Warning("DontDestroyOnLoad: '" + root->Name() + "' is being destroyed.");
        return;
    }
    if (&root->GetScene() != _persistent.get())
        _persistent->Adopt(*root);
}

GameObject* Engine::Instantiate(std::string_view prefabPath, Transform* parent) {
    const PrefabRegistry::Builder* found = _prefabs.Find(prefabPath);
    if (!found)
        return nullptr;
    // A copy, for the same reason as a scene builder.
    const PrefabRegistry::Builder builder = *found;
    Scene& scene =
        parent ? parent->GetGameObject().GetScene() : (_activeScene ? *_activeScene : *_persistent);
    GameObject* root = nullptr;
    BuildDeferred([&] {
        root = &scene.CreateObject(PrefabRegistry::BaseName(prefabPath), parent);
        builder(*root);
    });
    return root;
}

// ---- destruction ----

void Engine::Destroy(GameObject& go) {
    if (go._destroyQueued || go._destroyed)
        return;
    go._destroyQueued = true;
    _destroyObjects.emplace_back(&go);
}

void Engine::Destroy(Component& component) {
    if (component._destroyQueued || component._destroyed)
        return;
    component._destroyQueued = true;
    _destroyComponents.emplace_back(&component);
}

void Engine::DestroyImmediate(GameObject& go) {
    DestroyObjectNow(go);
}

void Engine::DestroyComponentNow(Component& c) {
    if (c._destroyed)
        return;
    Deactivate(c);
    // Marked before OnDestroy: the callback can then neither start routines on it, find it
    // through the component lists, nor destroy it a second time.
    c._destroyed = true;
    Unregister(c);
    _routines.StopAll(&c);
    if (c._awoken)
        c.OnDestroy();
}

void Engine::DestroyObjectNow(GameObject& go) {
    if (go._destroyed)
        return;
    if (_freeLock > 0) {
        _deferredDestroys.emplace_back(&go);
        return;
    }
    DeferFreesDuring([&] { TearDown(go); });
}

void Engine::TearDown(GameObject& go) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Marked first: from here on no object of the subtree can be reactivated, reparented,
    // moved to another scene or given a waking component, so the list stays exact while the
    // callbacks below run.
    for (GameObject* o : subtree)
        o->_destroyed = true;
    // Disable everything first (parents before children), then OnDestroy, so no component
    // sees a half-destroyed neighbour while it is still enabled.
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i)
            Deactivate(*o->_components[i]);
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i)
            DestroyComponentNow(*o->_components[i]);
    }
    // Components a callback added to an object already passed; they never woke.
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i)
            DestroyComponentNow(*o->_components[i]);
    }

    Transform& top = go.GetTransform();
    std::erase(*top.SiblingList(), &top);
    top._parent = nullptr;
    // Children before parents, so no transform points at a freed parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        o->GetTransform()._children.clear();
        o->GetScene().Release(*o).reset();
    }
}

void Engine::RunDeferredDestroys() {
    while (!_deferredDestroys.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(_deferredDestroys);
        for (const Ref<GameObject>& ref : batch) {
            if (GameObject* go = ref.Get())
                DestroyObjectNow(*go);
        }
    }
}

void Engine::RunDestroyQueue() {
    // Destroying may queue more (an OnDestroy destroying a neighbour); run until empty.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c || c->_destroyed)
                continue;
            GameObject& owner = *c->_gameObject;
            if (owner._destroyed || owner._destroyQueued)
                continue; // goes with its object
            DeferFreesDuring([&] {
                DestroyComponentNow(*c);
                std::erase_if(owner._components, [c](const auto& p) { return p.get() == c; });
            });
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(_destroyObjects);
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* go = ref.Get())
                DestroyObjectNow(*go);
        }
    }
    if (_activeScene)
        _activeScene->CompactObjects();
    _persistent->CompactObjects();
    if (_liveHoles > _live.size() / 4)
        CompactLive();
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
