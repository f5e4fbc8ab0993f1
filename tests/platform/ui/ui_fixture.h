// An engine with a pointer dispatcher, a scene built by each test, and fingers to touch it with.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_dispatcher.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builders.h"

namespace hm::test {

// Writes "<object>:<event>" for every pointer event it receives.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : _log(&log) {}
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }
    void OnPointerEnter(const PointerEventData&) override { Write("enter"); }
    void OnPointerExit(const PointerEventData&) override { Write("exit"); }

protected:
    void Write(const char* what) { _log->push_back(GetGameObject().Name() + ":" + what); }

private:
    std::vector<std::string>* _log;
};

// A recorder that also takes drags, keeping the last position it was dragged to.
class DragRecorder : public PointerRecorder,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using PointerRecorder::PointerRecorder;
    void OnBeginDrag(const PointerEventData&) override { Write("begin"); }
    void OnDrag(const PointerEventData& e) override {
        Write("drag");
        LastPosition = e.Position;
    }
    void OnEndDrag(const PointerEventData&) override { Write("end"); }
    Vec2 LastPosition{0.0f};
};

class UIFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.125f;
    static constexpr Vec2 SCREEN{1000.0f, 800.0f};

    UIFixture() {
        engine.Touches().screenSize = SCREEN;
        engine.Touches().safeArea = {0.0f, 0.0f, SCREEN.x, SCREEN.y};
    }

    // Builds the scene with `build` and loads it, as a game scene loads.
    void Load(std::function<void(Scene&)> build) {
        engine.RegisterScene("UITest", std::move(build));
        engine.LoadScene("UITest");
        engine.Tick(FRAME);
    }

    GameObject& Find(std::string_view nameOrPath) {
        Scene& scene = *engine.ActiveScene();
        GameObject* go = nameOrPath.find('/') != std::string_view::npos
                             ? scene.FindByPath(nameOrPath)
                             : scene.Find(nameOrPath);
        EXPECT_NE(go, nullptr) << nameOrPath;
        return *go;
    }

    // One frame with exactly these touches.
    void Frame(std::vector<Touch> touches) {
        engine.Touches().touches = std::move(touches);
        engine.Tick(FRAME);
        engine.Touches().touches.clear();
    }
    static Touch At(int finger, TouchPhase phase, Vec2 position) {
        Touch t;
        t.fingerId = finger;
        t.phase = phase;
        t.position = position;
        return t;
    }
    void Tap(Vec2 position, int finger = 0) {
        Frame({At(finger, TouchPhase::Began, position)});
        Frame({At(finger, TouchPhase::Ended, position)});
    }
    // Down at `from`, one move per point of `path`, up at the last point.
    void Drag(Vec2 from, const std::vector<Vec2>& path, int finger = 0) {
        Frame({At(finger, TouchPhase::Began, from)});
        for (Vec2 p : path)
            Frame({At(finger, TouchPhase::Moved, p)});
        Frame({At(finger, TouchPhase::Ended, path.empty() ? from : path.back())});
    }

    // Before the engine: recorders write here until the scene is gone.
    std::vector<std::string> events;
    Engine engine;
    PointerDispatcher dispatcher{engine};
};

} // namespace hm::test
