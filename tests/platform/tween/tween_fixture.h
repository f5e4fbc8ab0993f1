// An engine with a tween manager, ticked with a frame time that binary floats hold exactly.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/tween/tween_manager.h"

namespace hm {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.125f;

    void Tick(int frames = 1, float deltaTime = FRAME) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(deltaTime);
    }

    // A float the tweens drive, with every write counted.
    struct Value {
        float current = 0.0f;
        int writes = 0;
    };
    Tween FloatTo(Value& value, float end, float duration) {
        return tweens.To([&value] { return value.current; },
                         [&value](float v) {
                             value.current = v;
                             ++value.writes;
                         },
                         end, duration);
    }

    GameObject& MakeObject(const char* name) { return engine.PersistentScene().CreateObject(name); }

    // Collects log lines while the fixture lives.
    void CaptureLog() {
        _previousSink =
            Log::SetSink([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
        _isCapturing = true;
    }
    void TearDown() override {
        if (_isCapturing)
            Log::SetSink(_previousSink);
    }

    Engine engine;
    TweenManager tweens{engine};
    std::vector<std::string> logLines;

private:
    Log::Sink _previousSink;
    bool _isCapturing = false;
};

} // namespace hm
