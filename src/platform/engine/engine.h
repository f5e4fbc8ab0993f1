// Engine: owns the scenes, the frame and the services every component may reach.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/event.h"
#include "platform/engine/input_state.h"
#include "platform/engine/prefab_registry.h"
#include "platform/engine/random.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene.h"
#include "platform/engine/system_registry.h"
#include "platform/engine/time.h"
#include "platform/store/key_value_store.h"

namespace hm {

// Points in the frame where platform systems (tweens, physics, audio, rendering) hook in.
enum class FramePhase {
    Input,       // before anything: the platform writes input and touches
    AfterUpdate, // after components' Update and the timed routines (tweens run here)
    FixedStep,   // once per fixed step, after components' FixedUpdate (physics, triggers)
    AfterLate,   // after LateUpdate and the end-of-frame routines
    Render,
    Audio,
};
constexpr std::size_t FRAME_PHASE_COUNT = 6;

// Engine-wide systems (physics, navigation, tweens, pointers, audio, workers) register in its
// slots while they live, so `engine.System<PhysicsWorld>()` finds them.
class Engine : public SystemRegistry {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(std::uint64_t randomSeed = 0x9E3779B97F4A7C15ull);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Clock& GetClock() { return _clock; }
    Random& GetRandom() { return _random; }
    InputState& Input() { return _input; }
    TouchInput& Touches() { return _touches; }
    RoutineScheduler& Routines() { return _routines; }
    PrefabRegistry& Prefabs() { return _prefabs; }
    // The persistent key-value store; an in-memory one until the app installs the real one.
    KeyValueStore& Store() { return *_store; }
    void SetStore(std::unique_ptr<KeyValueStore> store);

    // One frame: input, scene loads, Start, Update, routines, fixed steps, LateUpdate,
    // end-of-frame routines, destruction, render, audio.
    void Tick(float realDeltaTime);
    Event<const Time&>& Phase(FramePhase phase) { return _phases[static_cast<std::size_t>(phase)]; }

    // Scenes by name.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Asynchronous: the current scene is replaced at the start of the next frame.
    void LoadScene(std::string_view name);
    bool IsSceneLoadPending() const { return _pendingScene.has_value(); }
    Scene* ActiveScene() const { return _activeScene.get(); }
    // Holds the objects that survive scene changes.
    Scene& PersistentScene() { return *_persistent; }
    void DontDestroyOnLoad(GameObject& go);
    Event<Scene&> OnSceneLoaded;

    // Templates. Instantiate builds a copy of the template at the root of the active scene
    // (or under `parent`) and wakes it; null when the path names no template.
    GameObject* Instantiate(std::string_view prefabPath, Transform* parent = nullptr);
    // Builds several objects as one unit: components wake after `build` returns, in
    // execution order, as when a scene loads.
    void BuildDeferred(const std::function<void()>& build);

    // Destruction happens at the end of the frame; references read empty after that.
    void Destroy(GameObject& go);
    void Destroy(Component& component);
    // Destroys now, unless the engine is in the middle of tearing down, waking or
    // (de)activating objects (a callback of that asked for it): then it happens as soon as
    // that step returns, because the step still walks the objects a free would pull away.
    void DestroyImmediate(GameObject& go);

    // Application notifications, delivered to every component of every scene.
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool isPaused);
    bool HasFocus() const { return _hasFocus; }

    // Destroys every scene; the engine can be dropped afterwards.
    void Shutdown();

    // Requested by the game (a quit button, a development component); the app loop honours it.
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    void Register(Component& c);
    void Unregister(Component& c);
    void WakeComponent(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void DestroyComponentNow(Component& c);
    void DestroyObjectNow(GameObject& go);
    void TearDown(GameObject& go);
    void DestroyAllRoots(Scene& scene);
    void RunDeferredDestroys();
    void WakePending();
    void CompactLive();
    void FinishSceneLoad();
    void RunStarts();
    void RunDestroyQueue();
    template <class F>
    void ForEachLive(F&& f);
    bool IsBuilding() const { return _buildDepth > 0; }

    // Runs `f` with DestroyImmediate postponed until the outermost such call returns.
    template <class F>
    void DeferFreesDuring(F&& f) {
        ++_freeLock;
        try {
            f();
        } catch (...) {
            --_freeLock;
            throw;
        }
        if (--_freeLock == 0 && !_deferredDestroys.empty())
            RunDeferredDestroys();
    }

    Time _time;
    Clock _clock;
    Random _random;
    InputState _input;
    TouchInput _touches;
    PrefabRegistry _prefabs;
    std::unique_ptr<KeyValueStore> _store;
    RoutineScheduler _routines{_time};
    std::array<Event<const Time&>, FRAME_PHASE_COUNT> _phases;

    std::map<std::string, SceneBuilder, std::less<>> _sceneBuilders;
    std::optional<std::string> _pendingScene;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _activeScene;

    // Components in creation order; null entries are swept after the destroy step.
    std::vector<Component*> _live;
    std::size_t _liveHoles = 0;
    // Queues hold Refs: whatever a callback frees meanwhile simply reads as empty.
    std::vector<Ref<Component>> _pendingWake;
    int _buildDepth = 0;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<Ref<GameObject>> _deferredDestroys;
    int _freeLock = 0;
    double _fixedAccumulator = 0.0;
    bool _hasFocus = true;
    bool _quitRequested = false;
};

} // namespace hm
