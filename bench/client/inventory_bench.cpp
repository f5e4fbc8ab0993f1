// The inventory window's main-thread costs in the real world scene with 48 stacks: from the
// press of the inventory button to the first frame's interface draw list with the window
// (layout, icons, counts), and one frame of a stack dragged across the grid. The idle frame
// with the window open is the baseline both include.
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_runtime.h"
#include "items/inventory_ui.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/canvas_drawer.h"
#include "platform/render/font_atlas.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {
namespace {

// Times single frames of a running world scene whose player carries a filled inventory. World owns
// the runtime, finds the window and adds the stacks; Drawer owns the font, manifest and draw list,
// and only the opening benchmark needs it. DragFrames serves the other two benchmarks and times
// engine ticks alone, with no draw list built. Game time advances by hand through Tick(FRAME), so
// waits are counted in frames. A missing window or font ends a benchmark with an error instead of
// a result.
constexpr float FRAME = 1.0f / 60.0f;

struct World {
    GameRuntime Runtime{Options()};
    InventoryUI* Window = nullptr;

    static RuntimeOptions Options() {
        RuntimeOptions o;
        o.memoryStore = true;
        o.dataDir = (std::filesystem::temp_directory_path() / "hm-inventory-bench").string();
        return o;
    }
    Engine& GetEngine() { return Runtime.GetEngine(); }

    World() {
        Engine& engine = GetEngine();
        engine.Touches().screenSize = {1280.0f, 720.0f};
        engine.Touches().safeArea = {0.0f, 0.0f, 1280.0f, 720.0f};
        engine.LoadScene("World");
        // Half a second of game time passes before the scene is searched for the window and the
        // player.
        for (int i = 0; i < 30; ++i)
            engine.Tick(FRAME);
        Scene& scene = *engine.ActiveScene();
        Window = scene.FindFirstActiveComponent<InventoryUI>(true);
        PlayerAvatar* player = scene.FindFirstActiveComponent<PlayerAvatar>(true);
        const VoxelWorld* world = VoxelWorld::Of(&scene);
        if (player == nullptr || world == nullptr)
            return;
        // 48 different stacks of more than one unit: every cell draws an icon and a count.
        int added = 0;
        for (const ItemStack& stack : world->Catalogue().Items()) {
            if (added == PlayerAvatar::MAX_INVENTORY_CAPACITY)
                break;
            // Two units go into each stack, so an item that holds fewer is passed over; it does
            // not count towards the cap.
            if (stack.item == nullptr || stack.item->MaxQuantity < 2.0f)
                continue;
            player->AddInventoryItem(stack.item, 2.0f, true);
            ++added;
        }
        engine.Tick(FRAME);
    }

    // The path must name an object with a RectTransform in the active scene, since both lookups
    // are dereferenced at once. A rect with x 100 and width 80 gives a centre x of 140.
    Vec2 CentreOf(const std::string& path) {
        const GameObject* go = GetEngine().ActiveScene()->FindByPath(path);
        const Rect r = go->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};

// Members initialise in declaration order: the manifest and font read resources, and the font load
// also writes to error, so both must stay declared above font.
struct Drawer {
    Resources resources = Resources::Default();
    AssetManifest manifest = AssetManifest::Load(resources);
    std::string error;
    std::optional<FontAtlas> font =
        FontAtlas::Load(resources, FontAtlas::DEFAULT_FONT, 32.0f, error);
    std::optional<CanvasDrawer> drawer;
    UiDrawList list;
    std::vector<Canvas*> canvases;

    Drawer() {
        // Without a font the drawer stays empty, and Build dereferences it unchecked, so callers
        // test drawer first.
        if (font)
            drawer.emplace(manifest, *font);
    }
    void Build(Engine& engine) {
        canvases.clear();
        Canvas::CollectRootCanvases(engine, canvases);
        for (const Canvas* canvas : canvases)
            drawer->Build(*canvas, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
};

void BM_OpenInventoryWith48Stacks(benchmark::State& state) {
    World world;
    Drawer draw;
    if (world.Window == nullptr || !draw.drawer) {
        state.SkipWithError("no world scene or no font");
        return;
    }
    for (auto _ : state) {
        world.Window->Open();
        world.GetEngine().Tick(FRAME);
        draw.Build(world.GetEngine());
        // Closing is kept off the clock, with 12 ticks (0.2 s of game time) before the next Open,
        // so each pass starts from a window closed for the same time.
        state.PauseTiming();
        world.Window->Close();
        for (int i = 0; i < 12; ++i)
            world.GetEngine().Tick(FRAME);
        state.ResumeTiming();
    }
    state.counters["vertices"] = static_cast<double>(draw.list.Vertices().size());
}
BENCHMARK(BM_OpenInventoryWith48Stacks)->Unit(benchmark::kMillisecond);

// One frame of the world scene with the window open and a finger resting on it, or dragging a
// stack across the grid and back.
void DragFrames(benchmark::State& state, bool isDragging) {
    World world;
    if (world.Window == nullptr) {
        state.SkipWithError("no world scene");
        return;
    }
    Engine& engine = world.GetEngine();
    world.Window->Open();
    // The window gets 0.2 s of game time after opening before the cell's position is read for the
    // finger.
    for (int i = 0; i < 12; ++i)
        engine.Tick(FRAME);
    const Vec2 from = world.CentreOf("UI/InventoryUI/Panel/Frame/Grid/Content/Cell0");
    auto& touches = engine.Touches().touches;
    // The press needs a tick of its own: the loop overwrites this touch, so the engine would
    // otherwise never see the Began phase.
    touches = {{0, TouchPhase::Began, from, Vec2(0.0f)}};
    engine.Tick(FRAME);
    Vec2 at = from;
    float step = 6.0f;
    for (auto _ : state) {
        if (isDragging) {
            // The turn comes one step past either end: with from.x at 0 the finger reaches 606,
            // then goes back to 600, and later reaches -6 before returning to 0.
            if (at.x > from.x + 600.0f || at.x < from.x)
                step = -step;
            at.x += step;
            // The delta is the step just applied, sign included, so it agrees with the change in
            // position.
            touches = {{0, TouchPhase::Moved, at, Vec2(step, 0.0f)}};
        } else {
            touches = {{0, TouchPhase::Stationary, at, Vec2(0.0f)}};
        }
        engine.Tick(FRAME);
    }
}

void BM_InventoryOpenIdleFrame(benchmark::State& state) {
    DragFrames(state, false);
}
BENCHMARK(BM_InventoryOpenIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_DragStackAcrossGridFrame(benchmark::State& state) {
    DragFrames(state, true);
}
BENCHMARK(BM_DragStackAcrossGridFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hm
BENCHMARK_MAIN();
