// GameHarness: the real game, headless, in a temporary data folder, stepped at a fixed frame
// time, with input injected the way the platform would deliver it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_runtime.h"
#include "app/input_script.h"
#include "support/log_capture.h"

namespace hm::test {

struct HarnessOptions {
    // A SQLite store file in the temporary folder instead of an in-memory store.
    bool fileStore = false;
    std::uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
};

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Engine& GetEngine() { return _runtime->GetEngine(); }
    GameRuntime& Runtime() { return *_runtime; }
    const std::filesystem::path& DataDir() const { return _dataDir; }
    Scene& ActiveScene();

    // Requests the scene and steps the one frame in which it loads.
    void LoadScene(std::string_view name);
    void Step(int frames = 1);
    void StepSeconds(double seconds);

    // Input, applied at the start of the next frame.
    void Press(InputButton button);
    void Release(InputButton button);
    void SetAxes(float horizontal, float vertical);
    void Look(float x, float y);
    void Touch(TouchPhase phase, int finger, Vec2 position);

    // Presses a button or other click target by object name or scene path.
    bool PressWidget(std::string_view nameOrPath);

    // Recreates the runtime on the same data folder, as a player quitting and coming back.
    void Restart();

    // Every address handed to the system browser, in order, across restarts.
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

private:
    void Boot();
    void Enqueue(ScriptEvent event);

    HarnessOptions _options;
    std::filesystem::path _dataDir;
    std::unique_ptr<GameRuntime> _runtime;
    std::vector<std::string> _openedUrls;
};

} // namespace hm::test
