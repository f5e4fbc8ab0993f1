// The headless game harness.
#include "support/game_harness.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/engine/engine.h"

namespace hm::test {

namespace {
// mkdtemp writes the unique name over the six trailing X characters in the string's own buffer, so
// the pattern has to be a modifiable string, and the same string is then returned as the finished
// path.
std::filesystem::path MakeTempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hollowmere-game-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}
} // namespace

// The options and the folder are set before Boot runs, because Boot reads both.
GameHarness::GameHarness(HarnessOptions options) : _options(options), _dataDir(MakeTempFolder()) {
    Boot();
}

GameHarness::~GameHarness() {
    // The runtime is destroyed before its data folder is deleted. The error_code overload reports
    // a failed removal without throwing, which a destructor must not do.
    _runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

// Shared by the constructor and Restart, so a restarted game gets the same folder, store kind and
// seed as the first one.
void GameHarness::Boot() {
    RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = _dataDir.string();
    runtimeOptions.memoryStore = !_options.fileStore;
    runtimeOptions.seed = _options.seed;
    // A test never starts a real browser: the addresses are kept for it to check.
    runtimeOptions.browserLauncher = [this](const std::string& /*program*/,
                                            const std::vector<std::string>& arguments) {
        // The list belongs to the harness, not the runtime, so it keeps growing across restarts.
        // The program name is dropped.
        _openedUrls.insert(_openedUrls.end(), arguments.begin(), arguments.end());
        return LaunchResult{true, {}};
    };
    _runtime = std::make_unique<GameRuntime>(runtimeOptions);
}

void GameHarness::Restart() {
    // Assigning in Boot alone would build the new runtime while the old one still held the data
    // folder, so the old one is destroyed first.
    _runtime.reset();
    Boot();
}

bool GameHarness::PressWidget(std::string_view nameOrPath) {
    return hm::PressWidget(GetEngine(), nameOrPath) == PressResult::Pressed;
}

Scene& GameHarness::ActiveScene() {
    return *GetEngine().ActiveScene();
}

void GameHarness::LoadScene(std::string_view name) {
    GetEngine().LoadScene(name);
    Step();
}

void GameHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        GetEngine().Tick(_options.dt);
}

void GameHarness::StepSeconds(double seconds) {
    // Rounding matters: 0.1 s divided by the float 1/60 comes out just under 6, and truncation
    // would run 5 frames. Less than half a frame runs none.
    Step(static_cast<int>(std::lround(seconds / _options.dt)));
}

void GameHarness::Enqueue(ScriptEvent event) {
    // Stamps the event with the current time, replacing whatever the caller had set, so it is
    // already due when the next frame runs.
    event.at = GetEngine().GetTime().unscaledTime;
    _runtime->Script().Enqueue(std::move(event));
}

void GameHarness::Press(InputButton button) {
    ScriptEvent e;
    e.action = ScriptAction::Press;
    e.button = button;
    Enqueue(e);
}

void GameHarness::Release(InputButton button) {
    ScriptEvent e;
    e.action = ScriptAction::Release;
    e.button = button;
    Enqueue(e);
}

void GameHarness::SetAxes(float horizontal, float vertical) {
    ScriptEvent e;
    e.action = ScriptAction::Axes;
    e.x = horizontal;
    e.y = vertical;
    Enqueue(e);
}

void GameHarness::Look(float x, float y) {
    ScriptEvent e;
    e.action = ScriptAction::Look;
    e.x = x;
    e.y = y;
    Enqueue(e);
}

void GameHarness::Touch(TouchPhase phase, int finger, Vec2 position) {
    ScriptEvent e;
    e.action = ScriptAction::Touch;
    e.phase = phase;
    e.finger = finger;
    e.x = position.x;
    e.y = position.y;
    Enqueue(e);
}

} // namespace hm::test
