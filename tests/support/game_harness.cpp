// The headless game harness.
#include "support/game_harness.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

#include "platform/engine/engine.h"

namespace hm::test {

namespace {
std::filesystem::path MakeTempFolder() {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path() /
                      ("hollowmere-test-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}
} // namespace

GameHarness::GameHarness(HarnessOptions options)
    : _options(options), _dataDir(MakeTempFolder()) {
    Boot();
}

GameHarness::~GameHarness() {
    _runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

void GameHarness::Boot() {
    RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = _dataDir.string();
    runtimeOptions.memoryStore = !_options.fileStore;
    runtimeOptions.seed = _options.seed;
    _runtime = std::make_unique<GameRuntime>(runtimeOptions);
}

void GameHarness::Restart() {
    _runtime.reset();
    Boot();
}

bool GameHarness::PressWidget(std::string_view nameOrPath) {
    return hm::PressWidget(GetEngine(), nameOrPath) == PressResult::Pressed;
}

Scene& GameHarness::ActiveScene() { return *GetEngine().ActiveScene(); }

void GameHarness::LoadScene(std::string_view name) {
    GetEngine().LoadScene(name);
    Step();
}

void GameHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        GetEngine().Tick(_options.dt);
}

void GameHarness::StepSeconds(double seconds) {
    Step(static_cast<int>(std::lround(seconds / _options.dt)));
}

void GameHarness::Enqueue(ScriptEvent event) {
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

LogCapture::LogCapture()
    : _previous(Log::SetSink([this](LogLevel level, std::string_view message) {
          _entries.emplace_back(level, std::string(message));
          _lines.emplace_back(message);
      })) {}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& entry : _entries)
        n += entry.first == level ? 1 : 0;
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : _lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace hm::test
