// The draw range changed from High (8 chunks) to Low (4) and back in the real world scene,
// frames paced at 60 per second of wall time so that game time is the time a player waits:
// how long the renderer takes to stand again at 8, and how many chunks were meshed again
// although their mesh never left and their voxels never changed (which should be none).
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>
#include <tuple>

#include <benchmark/benchmark.h>

#include "app/client/world_presenter.h"
#include "app/game_runtime.h"
#include "core/game_installer.h"
#include "platform/engine/engine.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/chunk_mesh_store.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/world/voxel_world.h"
#include "settings/settings_changer.h"

namespace hm {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int LOW = 0;
constexpr int HIGH = 2;

using Key = std::tuple<int, int, int>;

class CountingStore final : public ChunkMeshStore {
public:
    void Upload(const ChunkCoord& c, const ChunkMesh&) override {
        ++Uploads[{c.x, c.y, c.z}];
        Held.insert({c.x, c.y, c.z});
    }
    void Remove(const ChunkCoord& c) override {
        Held.erase({c.x, c.y, c.z});
        Left.insert({c.x, c.y, c.z});
    }
    void SetFaceLinks(const ChunkCoord&, ChunkFaceLinks) override {}
    void SetOriginPivot(const DVec3&) override {}
    void Clear() override { Held.clear(); }

    std::map<Key, int> Uploads;
    std::set<Key> Held;
    std::set<Key> Left; // removed at least once since the last reset
};

struct Scene {
    GameRuntime Runtime;
    WorkerPool::Group Pool;
    CountingStore Store;
    WorldPresenter Presenter;
    std::chrono::steady_clock::time_point Next = std::chrono::steady_clock::now();

    static RuntimeOptions Options() {
        RuntimeOptions o;
        o.memoryStore = true;
        o.dataDir = (std::filesystem::temp_directory_path() / "hm-draw-range-bench").string();
        return o;
    }
    Scene()
        : Runtime(Options()), Pool(Runtime.Workers()),
          Presenter(Pool, Store,
                    std::make_shared<MeshKindTable>(MeshKindTable::FromCatalogue(
                        *VoxelCatalogue::Load(Runtime.GetResources()),
                        AssetManifest::Load(Runtime.GetResources())))) {}

    VoxelWorld* World() { return VoxelWorld::Of(Runtime.GetEngine().ActiveScene()); }
    DVec3 Viewer() {
        VoxelWorld* world = World();
        const GameObject* player = world ? world->PlayerObject.Get() : nullptr;
        if (player == nullptr)
            return {0.5, 80.0, 0.5};
        return world->ToWorldPosition(player->GetTransform().Position()) + DVec3(0.0, 1.6, 0.0);
    }
    // One client frame: the game's tick, then the presenter with the client's budget.
    void Frame(bool isStarting) {
        Runtime.GetEngine().Tick(FRAME);
        VoxelWorld* world = World();
        const PresenterBudget budget = isStarting ? PresenterBudget{96, 128} : PresenterBudget{};
        Presenter.Present(world, Viewer(), world ? world->VisibleDistance : 4, budget);
        Next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(Next);
    }
    bool IsSettled() {
        VoxelWorld* world = World();
        if (world == nullptr)
            return false;
        const auto r = Presenter.ReadinessAround(Viewer(), world->VisibleDistance);
        return r.Needed > 0 && r.Ready == r.Needed && Presenter.Stats().InFlight == 0;
    }
    // Frames until settled and then `calm` more; returns the game seconds to settle.
    double Settle(bool isStarting, int calm, double limitSeconds) {
        const double start = Runtime.GetEngine().GetTime().time;
        double settledAt = -1.0;
        while (Runtime.GetEngine().GetTime().time - start < limitSeconds) {
            Frame(isStarting);
            if (settledAt < 0.0 && IsSettled())
                settledAt = Runtime.GetEngine().GetTime().time - start;
            if (settledAt >= 0.0 && --calm <= 0)
                break;
        }
        return settledAt;
    }
};

void BM_DrawRangeHighToLowAndBack(benchmark::State& state) {
    for (auto _ : state) {
        Scene s;
        s.Runtime.GetEngine().LoadScene("World");
        SettingsChanger* changer = nullptr;
        for (int i = 0; i < 10 && changer == nullptr; ++i) {
            s.Frame(true);
            changer = GameInstaller::Link<SettingsChanger>().Get();
        }
        if (changer == nullptr) {
            state.SkipWithError("the world scene has no settings changer");
            return;
        }
        changer->ChangeDrawRange(HIGH);
        // The world stands at 8 and the streamer has nothing left to load.
        s.Settle(true, 180, 60.0);
        const std::set<Key> before = s.Store.Held;
        const std::map<Key, int> uploadsBefore = s.Store.Uploads;
        s.Store.Left.clear();

        changer->ChangeDrawRange(LOW);
        const double toLow = s.Settle(false, 60, 10.0);
        changer->ChangeDrawRange(HIGH);
        const double backToHigh = s.Settle(false, 60, 10.0);

        int needless = 0;
        int kept = 0;
        for (const Key& key : before) {
            if (s.Store.Left.count(key) != 0)
                continue;
            ++kept;
            const auto now = s.Store.Uploads.find(key);
            const auto then = uploadsBefore.find(key);
            needless += now->second - (then == uploadsBefore.end() ? 0 : then->second);
        }
        state.counters["settle_at_4_s"] = toLow;
        state.counters["settle_back_at_8_s"] = backToHigh;
        state.counters["meshed_needlessly"] = needless;
        state.counters["kept_meshes"] = kept;
        state.counters["dropped_then_meshed_again"] = static_cast<double>(before.size()) - kept;
    }
}
BENCHMARK(BM_DrawRangeHighToLowAndBack)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
