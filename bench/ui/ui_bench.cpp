// Pointer hit tests over an interface of 500 widgets: the layout pass plus the test, the test
// alone on a built list, and a whole frame of dispatch for one moving finger.
#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_hit_list.h"

namespace hm {
namespace {

constexpr int PANELS = 20;
constexpr int BUTTONS_PER_PANEL = 24; // 20 panels + 480 buttons = 500 widgets

// A 1920 x 1080 screen with 20 overlapping panels of 24 buttons each, the way an inventory
// grid and its windows stack up; with labels, every button also has a text child that is no
// raycast target (980 objects in all).
struct Interface {
    Engine engine;
    PointerDispatcher dispatcher{engine};

    explicit Interface(bool withLabels) {
        engine.Touches().screenSize = {1920.0f, 1080.0f};
        engine.RegisterScene("Bench", [withLabels](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            Canvas& c = canvas.AddComponent<Canvas>();
            c.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
            canvas.AddComponent<RectTransform>();
            for (int p = 0; p < PANELS; ++p) {
                GameObject& panel =
                    scene.CreateObject("Panel" + std::to_string(p), &canvas.GetTransform());
                panel.AddComponent<RectTransform>().Place(
                    {0.0f, 0.0f}, {600.0f, 500.0f},
                    {40.0f * static_cast<float>(p), 20.0f * static_cast<float>(p)});
                panel.AddComponent<Image>();
                panel.AddComponent<CanvasGroup>();
                for (int b = 0; b < BUTTONS_PER_PANEL; ++b) {
                    GameObject& button =
                        scene.CreateObject("Button" + std::to_string(b), &panel.GetTransform());
                    button.AddComponent<RectTransform>().Place(
                        {0.0f, 1.0f}, {90.0f, 90.0f},
                        {10.0f + 100.0f * static_cast<float>(b % 6),
                         -10.0f - 100.0f * static_cast<float>(b / 6)});
                    button.AddComponent<Image>();
                    button.AddComponent<Button>();
                    if (!withLabels)
                        continue;
                    GameObject& label = scene.CreateObject("Label", &button.GetTransform());
                    label.AddComponent<RectTransform>().StretchToParent();
                    label.AddComponent<Text>().RaycastTarget = false;
                }
            }
        });
        engine.LoadScene("Bench");
        engine.Tick(0.02f);
    }
};

// The point lies under nothing but the screen, so every rectangle is tested.
constexpr Vec2 MISS{1900.0f, 1070.0f};
// Over the bottom panel only: found last when walking from the top.
constexpr Vec2 BOTTOM{15.0f, 15.0f};

// Arguments: labels (0 or 1), point (0 misses everything, 1 is over the bottom panel only).
void BM_RaycastWithLayout(benchmark::State& state) {
    Interface ui(state.range(0) != 0);
    const Vec2 point = state.range(1) == 0 ? MISS : BOTTOM;
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.dispatcher.Raycast(point));
    state.SetLabel(std::string(state.range(0) != 0 ? "980 objects, " : "500 objects, ") +
                   (state.range(1) == 0 ? "miss" : "bottom panel"));
}
BENCHMARK(BM_RaycastWithLayout)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_HitTestOnBuiltList(benchmark::State& state) {
    Interface ui(true);
    UIHitList hits;
    hits.Build(ui.engine);
    for (auto _ : state)
        benchmark::DoNotOptimize(hits.Hit(MISS));
    state.counters["targets"] = static_cast<double>(hits.Size());
}
BENCHMARK(BM_HitTestOnBuiltList)->Unit(benchmark::kMicrosecond);

void BM_DispatchFrameOneFinger(benchmark::State& state) {
    Interface ui(state.range(0) != 0);
    TouchInput input = ui.engine.Touches();
    Touch finger;
    finger.phase = TouchPhase::Began;
    finger.position = {300.0f, 300.0f};
    input.touches = {finger};
    ui.dispatcher.Process(input);
    float x = 300.0f;
    for (auto _ : state) {
        x = x > 1200.0f ? 300.0f : x + 3.0f;
        input.touches[0].phase = TouchPhase::Moved;
        input.touches[0].position = {x, 300.0f};
        ui.dispatcher.Process(input);
    }
}
BENCHMARK(BM_DispatchFrameOneFinger)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
