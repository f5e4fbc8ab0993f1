// GameRuntime: the game assembled around one engine — store, records, resources, languages,
// application services and scenes. The headless runner, the client and the test harness all
// boot through it, so they run the same game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/input_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/worker_pool.h"
#include "platform/loc/localization.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/physics_world.h"
#include "platform/res/resources.h"
#include "platform/sdk/achievements_sdk.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/browser.h"
#include "platform/sdk/review_sdk.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/pointer_dispatcher.h"
#include "scenes/game_services.h"

namespace hm {

struct RuntimeOptions {
    // Where the store, saves and logs live; empty means the user's data folder.
    std::string dataDir;
    // Keep the key-value store in memory instead of a file in the data folder.
    bool memoryStore = false;
    std::uint64_t seed = 1;
    // Resource roots in lookup order; empty means the build's data and generated folders.
    std::vector<std::filesystem::path> resourceRoots;
    // What starts the system browser; empty means the real opener. Tests record instead.
    Browser::Launcher browserLauncher;
};

class GameRuntime {
public:
    // Throws DataError when a data file the game needs at start does not load.
    explicit GameRuntime(RuntimeOptions options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    Engine& GetEngine() { return *_engine; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    const Resources& GetResources() const { return _resources; }
    Localization& GetLocalization() { return _localization; }
    AnalyticsSdk& Analytics() { return *_analytics; }
    TweenManager& Tweens() { return *_tweens; }
    PointerDispatcher& Pointers() { return *_pointers; }
    // The one pool of worker threads: chunk streaming and the client's meshing share it.
    WorkerPool& Workers() { return *_workers; }
    // Timed input (scripts, tests) enters here, ahead of the interface's pointer dispatch, so
    // a touch given for a frame is dispatched in that frame.
    InputScriptPlayer& Script() { return *_script; }
    // The client's devices, applied in the Input phase right after the script and still ahead
    // of pointer dispatch; empty removes them.
    void SetDeviceInput(std::function<void()> apply) { _deviceInput = std::move(apply); }
    AdsSdk& Ads() { return *_ads; }
    ReviewSdk& Review() { return *_review; }
    Browser& GetBrowser() { return _browser; }

    // The game state as JSON text: scene, time, registries and the stored records.
    std::string DumpState() const;

private:
    std::filesystem::path _dataFolder;
    Resources _resources;
    Localization _localization;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<WorkerPool> _workers;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<NavWorld> _nav;
    std::unique_ptr<InputScriptPlayer> _script;
    EventToken _scriptToken;
    std::function<void()> _deviceInput;
    std::unique_ptr<PointerDispatcher> _pointers;
    std::unique_ptr<AnalyticsSdk> _analytics;
    std::unique_ptr<AdsSdk> _ads;
    std::unique_ptr<ReviewSdk> _review;
    AchievementsSdk _achievements;
    Browser _browser;
    GameServices _services;
};

} // namespace hm
