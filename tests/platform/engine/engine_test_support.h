// Shared pieces of the engine tests: a journal of lifecycle calls, a scriptable probe
// component, a log capture and a fixture that owns an engine with one test scene.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/ref.h"

namespace hm::test {

// Lines such as "A:Awake" in the order the engine made the calls.
class Journal {
public:
    void Add(std::string line) { _lines.push_back(std::move(line)); }
    std::vector<std::string> Take() { return std::exchange(_lines, {}); }
    const std::vector<std::string>& Lines() const { return _lines; }
    // Only the lines of one step, "Awake" keeps "A:Awake" and "B:Awake".
    std::vector<std::string> Only(std::string_view step) const {
        std::vector<std::string> out;
        for (const std::string& line : _lines) {
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos && line.substr(colon + 1) == step)
                out.push_back(line);
        }
        return out;
    }
    std::size_t CountOf(std::string_view line) const {
        std::size_t n = 0;
        for (const std::string& l : _lines)
            n += l == line ? 1 : 0;
        return n;
    }
    void Clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
};

// A component that writes each lifecycle call to a journal and runs an optional hook, so a
// test can make a callback destroy, disable or create things at an exact point.
class Probe : public Component {
public:
    using Hook = std::function<void(Probe&)>;

    Probe(Journal& journal, std::string name, int order = 0)
        : _journal(&journal), _name(std::move(name)), _order(order) {}

    const std::string& Name() const { return _name; }
    int ExecutionOrder() const override { return _order; }

    Hook onAwake, onEnable, onStart, onUpdate, onFixedUpdate, onLateUpdate, onDisable, onDestroy;
    Hook onFocus, onPause;

    void Awake() override { Step("Awake", onAwake); }
    void OnEnable() override { Step("OnEnable", onEnable); }
    void Start() override { Step("Start", onStart); }
    void Update() override { Step("Update", onUpdate); }
    void FixedUpdate() override { Step("FixedUpdate", onFixedUpdate); }
    void LateUpdate() override { Step("LateUpdate", onLateUpdate); }
    void OnDisable() override { Step("OnDisable", onDisable); }
    void OnDestroy() override { Step("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool hasFocus) override {
        Step(hasFocus ? "Focus" : "Unfocus", onFocus);
    }
    void OnApplicationPause(bool isPaused) override {
        Step(isPaused ? "Pause" : "Resume", onPause);
    }

    void Note(std::string_view what) { _journal->Add(_name + ":" + std::string(what)); }

private:
    void Step(const char* step, Hook& hook) {
        Note(step);
        // A hook runs once (most tests want one disruption, not one per frame), and it is
        // moved out first because it may destroy this probe.
        if (Hook once = std::exchange(hook, {}))
            once(*this);
    }

    Journal* _journal;
    std::string _name;
    int _order;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        _previous = Log::SetSink([this](LogLevel level, std::string_view message) {
            if (level >= LogLevel::Warning)
                _lines.emplace_back(message);
        });
    }
    ~LogCapture() { Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view part) const {
        for (const std::string& line : _lines) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    Log::Sink _previous;
    std::vector<std::string> _lines;
};

// An engine whose "Test" scene is built by whatever the test puts in `build`.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float DT = 0.02f;

    EngineFixture() {
        engine.RegisterScene("Test", [this](Scene& scene) {
            if (build)
                build(scene);
        });
    }

    // Loads the test scene in one frame; the journal keeps what that frame called.
    Scene& Load(std::function<void(Scene&)> builder) {
        build = std::move(builder);
        engine.LoadScene("Test");
        engine.Tick(DT);
        return *engine.ActiveScene();
    }

    Probe& AddProbe(GameObject& go, std::string name, int order = 0) {
        return go.AddComponent<Probe>(journal, std::move(name), order);
    }

    Journal journal;
    std::function<void(Scene&)> build;
    Engine engine;
};

} // namespace hm::test
