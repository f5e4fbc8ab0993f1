// The touch HUD's main-thread costs: one frame of touch dispatch with ten fingers down (the
// pointer dispatch, the joystick and the touch dispatcher writing the input state), and
// building the whole HUD's draw list, as the client does before its GL calls.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/canvas_drawer.h"
#include "platform/render/font_atlas.h"
#include "platform/render/ui_draw_list.h"
#include "platform/res/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_dispatcher.h"
#include "scenes/hud_section.h"
#include "scenes/player_views_section.h"
#include "scenes/pop_ups_section.h"

namespace hm {
namespace {

constexpr Vec2 SCREEN{2340.0f, 1080.0f}; // a 19.5:9 phone in landscape
constexpr int FINGERS = 10;

// The world scene's interface alone: crosshairs and the touch HUD on the "UI" canvas.
struct Hud {
    Engine engine;
    PointerDispatcher dispatcher{engine};

    Hud() {
        engine.Touches().screenSize = SCREEN;
        engine.Touches().safeArea = {0.0f, 0.0f, SCREEN.x, SCREEN.y};
        engine.RegisterScene("Hud", [](Scene& scene) {
            InterfaceRoot(scene);
            BuildCrosshairs(scene);
            BuildTouchHud(scene, GameServices{});
        });
        engine.LoadScene("Hud");
        engine.Tick(1.0f / 60.0f);
        engine.Tick(1.0f / 60.0f);
    }

    // One finger on the joystick, the rest spread over the look area and the buttons.
    void PutFingersDown() {
        auto& touches = engine.Touches().touches;
        touches.clear();
        for (int i = 0; i < FINGERS; ++i) {
            const Vec2 at = i == 0 ? Vec2(200.0f, 200.0f)
                                   : Vec2(400.0f + 190.0f * static_cast<float>(i),
                                          300.0f + 60.0f * static_cast<float>(i % 5));
            touches.push_back({i, TouchPhase::Began, at, Vec2(0.0f)});
        }
        engine.Tick(1.0f / 60.0f);
    }
};

void BM_TouchDispatchTenFingers(benchmark::State& state) {
    Hud hud;
    hud.PutFingersDown();
    auto& touches = hud.engine.Touches().touches;
    float sign = 1.0f;
    for (auto _ : state) {
        // Every finger moves every frame: the dearest case for dispatch and the look.
        for (Touch& t : touches) {
            t.phase = TouchPhase::Moved;
            t.deltaPosition = Vec2(3.0f * sign, 2.0f * sign);
            t.position += t.deltaPosition;
        }
        sign = -sign;
        hud.engine.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(hud.engine.Input().lookX);
    }
}
BENCHMARK(BM_TouchDispatchTenFingers)->Unit(benchmark::kMicrosecond);

void BM_BuildHudDrawList(benchmark::State& state) {
    Hud hud;
    const Resources resources = Resources::Default();
    const AssetManifest manifest = AssetManifest::Load(resources);
    std::string error;
    const auto font = FontAtlas::Load(resources, FontAtlas::DEFAULT_FONT, 32.0f, error);
    if (!font) {
        state.SkipWithError(error.c_str());
        return;
    }
    CanvasDrawer drawer(manifest, *font);
    UiDrawList list;
    std::vector<Canvas*> canvases;
    for (auto _ : state) {
        canvases.clear();
        Canvas::CollectRootCanvases(hud.engine, canvases);
        for (const Canvas* canvas : canvases)
            drawer.Build(*canvas, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
}
BENCHMARK(BM_BuildHudDrawList)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hm
