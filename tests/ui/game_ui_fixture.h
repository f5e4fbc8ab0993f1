// An engine with tweens, a pointer dispatcher and the sound manager, a scene built by each
// test, and the log and interface sounds it produced.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/res/resources.h"
#include "platform/res/temp_tree.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builders.h"
#include "ui/ui_observer.h"
#include "ui/window_manager.h"

namespace hm::test {

class GameUIFixture : public ::testing::Test {
protected:
    // A binary fraction, so accumulated time is exact.
    static constexpr float FRAME = 0.125f;

    GameUIFixture() {
        // Info lines are dropped, so a test can compare the whole log with the warnings and errors
        // it expects. The sink is set after the members are built, so lines written while the
        // engine is constructed are not collected.
        _previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info)
                log.emplace_back(line);
        });
        engine.Touches().screenSize = {1000.0f, 800.0f};
        engine.Touches().safeArea = {0.0f, 0.0f, 1000.0f, 800.0f};
        // No clips: interface sounds are counted, not heard.
        AudioSystem::Of(engine).SetResources(Resources({soundFiles.Root()}));
        SoundManager::UseEngine(&engine);
        UIObserver::IsUIOpen = false;
        UIObserver::IsShopOpen = false;
        WindowManager::ClearLastOpenWindow();
    }
    // This body runs before the members are destroyed: the sound manager is detached while the
    // engine still exists, and the sink, which writes into log, is replaced while log still
    // exists.
    ~GameUIFixture() override {
        SoundManager::UseEngine(nullptr);
        WindowManager::ClearLastOpenWindow();
        Log::SetSink(_previousSink);
    }

    void Load(std::function<void(Scene&)> build, std::string name = "UITest") {
        engine.RegisterScene(name, std::move(build));
        engine.LoadScene(name);
        // The scene is built inside this tick, so objects can be looked up only after it, and
        // 0.125 s has already passed when Load returns.
        engine.Tick(FRAME);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Tick(FRAME);
    }

    GameObject& Find(std::string_view nameOrPath) {
        Scene& scene = *engine.ActiveScene();
        // A slash selects the lookup by path, as in "WindowInfoPopUp/Panel"; otherwise the object
        // name alone is used.
        GameObject* go = nameOrPath.find('/') != std::string_view::npos
                             ? scene.FindByPath(nameOrPath)
                             : scene.Find(nameOrPath);
        EXPECT_NE(go, nullptr) << nameOrPath;
        return *go;
    }

    // "tap" sounds the manager holds now; they stay at least until a frame has passed.
    int TapCount() const {
        // Without a manager the count is 0. Tests compare with a count taken beforehand instead of
        // expecting an absolute number.
        const SoundManager* manager = SoundManager::Instance();
        if (!manager)
            return 0;
        int count = 0;
        for (const auto& sound : manager->Sounds())
            count += sound->Name == "tap" ? 1 : 0;
        return count;
    }

    TempTree soundFiles;
    std::vector<std::string> log;
    // The engine is declared before the two members that take a reference to it, so it is built
    // first and destroyed after them.
    Engine engine;
    TweenManager tweens{engine};
    PointerDispatcher dispatcher{engine};

private:
    Log::Sink _previousSink;
};

} // namespace hm::test
