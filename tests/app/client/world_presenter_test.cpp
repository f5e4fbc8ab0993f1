// The presenter against a store that records what reaches it (no GL): meshes arrive and flag
// their chunks rendered, empty chunks never go to a worker, an edit replaces a mesh without
// removing it first, a new neighbour re-meshes the border, and chunks that are unloaded,
// hidden or left behind leave the store, also when the kept square reuses their slots.
#include <chrono>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/world_presenter.h"
#include "platform/engine/worker_pool.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/chunk_mesh_store.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {
namespace {

constexpr std::uint16_t STONE = 1;
constexpr int DISTANCE = 2;

using Key = std::tuple<int, int, int>;
Key KeyOf(const ChunkCoord& c) {
    return {c.x, c.y, c.z};
}

// The one-voxel faces a part covers, however many of them share a merged quad.
std::size_t FacesOf(const MeshPart& part) {
    std::size_t faces = 0;
    for (std::size_t q = 0; q < part.QuadCount(); ++q) {
        Vec3 low = part.Vertices[q * 4].Position(), high = low;
        for (std::size_t k = 1; k < 4; ++k) {
            low = glm::min(low, part.Vertices[q * 4 + k].Position());
            high = glm::max(high, part.Vertices[q * 4 + k].Position());
        }
        const Vec3 size = glm::max(glm::round(high - low), Vec3(1.0f));
        faces += static_cast<std::size_t>(size.x * size.y * size.z);
    }
    return faces;
}

class RecordingStore final : public ChunkMeshStore {
public:
    void Upload(const ChunkCoord& coord, const ChunkMesh& mesh) override {
        Events.push_back({'U', KeyOf(coord)});
        if (mesh.IsEmpty())
            Meshes.erase(KeyOf(coord));
        else
            Meshes[KeyOf(coord)] = FacesOf(mesh.Opaque);
    }
    void Remove(const ChunkCoord& coord) override {
        Events.push_back({'R', KeyOf(coord)});
        Meshes.erase(KeyOf(coord));
    }
    void SetFaceLinks(const ChunkCoord& coord, ChunkFaceLinks links) override {
        Links[KeyOf(coord)] = links;
    }
    void SetOriginPivot(const DVec3&) override {}
    void Clear() override {
        Meshes.clear();
        Links.clear();
    }

    int Count(char what, const ChunkCoord& coord) const {
        int n = 0;
        for (const auto& [kind, key] : Events)
            n += kind == what && key == KeyOf(coord) ? 1 : 0;
        return n;
    }
    ChunkFaceLinks LinksOf(const ChunkCoord& coord) const {
        const auto found = Links.find(KeyOf(coord));
        return found == Links.end() ? ChunkFaceLinks::All() : found->second;
    }

    std::vector<std::pair<char, Key>> Events;
    std::map<Key, std::size_t> Meshes; // opaque faces per chunk on the "GPU"
    std::map<Key, ChunkFaceLinks> Links;
};

class WorldPresenterTest : public ::testing::Test {
protected:
    WorldPresenterTest() {
        auto catalogue = std::make_shared<VoxelCatalogue>();
        VoxelKind stone;
        stone.name = stone.title = "Stone";
        stone.Opacity = 15;
        stone.RenderType = VoxelRenderType::Opaque;
        stone.Textures = {"stone", "stone", "stone"};
        const VoxelKind& added = catalogue->AddKind(stone);
        AssetManifest manifest;
        manifest.Faces = {"stone"};
        kinds =
            std::make_shared<MeshKindTable>(MeshKindTable::FromKinds({nullptr, &added}, manifest));
        world = std::make_unique<VoxelWorld>(catalogue);
        presenter = std::make_unique<WorldPresenter>(pool, store, kinds);
    }

    // Stone up to height `fill` (0..16) within the chunk, empty above.
    WorldChunk* Insert(const ChunkCoord& coord, int fill) {
        auto voxels = std::make_unique<ChunkVoxels>();
        for (int i = 0; i < CHUNK_VOLUME; ++i)
            voxels->Voxels[static_cast<std::size_t>(i)].Kind = IndexY(i) < fill ? STONE : 0;
        return world->InsertLoadedChunk(coord, std::move(voxels));
    }

    // Frames until `done` holds; the workers mesh in real time, so this waits in real time.
    void PresentUntil(const std::function<bool()>& done, const char* what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do {
            presenter->Present(world.get(), viewer, DISTANCE, PresenterBudget{});
        } while (!done() && std::chrono::steady_clock::now() < deadline);
        ASSERT_TRUE(done()) << what;
    }
    void PresentUntilRendered(const std::vector<WorldChunk*>& chunks) {
        PresentUntil(
            [&] {
                for (const WorldChunk* c : chunks)
                    if (!c->IsRendered || c->IsDirty)
                        return false;
                return presenter->Stats().InFlight == 0;
            },
            "every chunk rendered");
    }

    WorkerPool workers{2};
    WorkerPool::Group pool{workers};
    RecordingStore store;
    std::shared_ptr<MeshKindTable> kinds;
    std::unique_ptr<VoxelWorld> world;
    std::unique_ptr<WorldPresenter> presenter;
    DVec3 viewer{8.0, 20.0, 8.0};
};

TEST_F(WorldPresenterTest, MeshesReachTheStoreWithTheirLinksAndEmptyChunksNeverGoToAWorker) {
    const ChunkCoord ground{0, 0, 0}, air{0, 1, 0};
    WorldChunk* g = Insert(ground, 8);
    WorldChunk* a = Insert(air, 0);
    PresentUntilRendered({g, a});
    EXPECT_EQ(store.Count('U', ground), 1);
    EXPECT_EQ(store.Count('U', air), 0) << "nothing but empty voxels is never meshed";
    EXPECT_EQ(store.Meshes.count(KeyOf(air)), 0u);
    EXPECT_GT(store.Meshes[KeyOf(ground)], 0u);
    EXPECT_EQ(presenter->Stats().Resident, 2);
    // Half rock: the open upper half joins the sides and the top, never the bottom.
    const ChunkFaceLinks links = store.LinksOf(ground);
    EXPECT_TRUE(links.IsLinked(ChunkFace::NegX, ChunkFace::PosY));
    EXPECT_TRUE(links.IsLinked(ChunkFace::NegX, ChunkFace::PosX));
    EXPECT_FALSE(links.IsLinked(ChunkFace::NegY, ChunkFace::PosY));
    EXPECT_TRUE(store.LinksOf(air).IsAll());
}

TEST_F(WorldPresenterTest, AWorldReplacedWhileItsMeshesAreBeingMadeShowsOnlyItsOwn) {
    const ChunkCoord coord{0, 0, 0};
    Insert(coord, 16);
    presenter->Present(world.get(), viewer, DISTANCE, PresenterBudget{}); // a job in flight
    // A new world, perhaps where the old one stood, with a lower floor in the same chunk.
    const auto catalogue = world->SharedCatalogue();
    world.reset();
    world = std::make_unique<VoxelWorld>(catalogue);
    WorldChunk* low = Insert(coord, 4);
    PresentUntilRendered({low});
    // Alone in its world every face of the chunk's block shows: a 16 x 16 x 4 slab.
    EXPECT_EQ(store.Meshes[KeyOf(coord)], 2u * 256u + 4u * 16u * 4u);
}

TEST_F(WorldPresenterTest, AnEditReplacesTheMeshWithoutRemovingItFirst) {
    const ChunkCoord ground{0, 0, 0};
    WorldChunk* g = Insert(ground, 8);
    PresentUntilRendered({g});
    const std::size_t quads = store.Meshes[KeyOf(ground)];
    store.Events.clear();
    ASSERT_TRUE(world->SetVoxelKind(IVec3(4, 8, 4), STONE));
    ASSERT_TRUE(g->IsDirty);
    PresentUntilRendered({g});
    EXPECT_EQ(store.Count('U', ground), 1);
    EXPECT_EQ(store.Count('R', ground), 0) << "the old mesh stays until the new one is up";
    EXPECT_EQ(store.Meshes[KeyOf(ground)], quads + 4) << "a block on the floor adds four sides";
}

TEST_F(WorldPresenterTest, ANeighbourArrivingMeshesTheBorderAgain) {
    const ChunkCoord ground{0, 0, 0};
    WorldChunk* g = Insert(ground, 8);
    PresentUntilRendered({g});
    const std::size_t alone = store.Meshes[KeyOf(ground)];
    WorldChunk* n = Insert(ChunkCoord{1, 0, 0}, 8);
    PresentUntilRendered({g, n});
    EXPECT_GE(store.Count('U', ground), 2);
    EXPECT_LT(store.Meshes[KeyOf(ground)], alone) << "the side facing the neighbour's rock went";
}

TEST_F(WorldPresenterTest, ChunksUnloadedHiddenOrLeftBehindLeaveTheStore) {
    const ChunkCoord coord{0, 0, 0};
    const struct {
        const char* Name;
        std::function<void()> Change;
        bool IsStillLoaded;
    } cases[] = {
        {"unloaded", [&] { world->RemoveChunk(coord); }, false},
        {"hidden", [&] { world->GetChunk(coord)->IsHidden = true; }, true},
        // The kept square reaches one column past the visible distance.
        {"left two columns past the visible distance",
         [&] { viewer.x += CHUNK_SIZE * (DISTANCE + 2); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        viewer = {8.0, 20.0, 8.0};
        if (world->GetChunk(coord) != nullptr)
            world->RemoveChunk(coord);
        WorldChunk* g = Insert(coord, 8);
        PresentUntilRendered({g});
        store.Events.clear();
        c.Change();
        presenter->Present(world.get(), viewer, DISTANCE, PresenterBudget{});
        EXPECT_EQ(store.Count('R', coord), 1);
        EXPECT_EQ(store.Meshes.count(KeyOf(coord)), 0u);
        EXPECT_EQ(presenter->Stats().Resident, 0);
        if (c.IsStillLoaded) {
            EXPECT_FALSE(world->GetChunk(coord)->IsRendered);
        }
    }
}

TEST_F(WorldPresenterTest, TheKeptSquareFollowsTheViewerAndReusesSlotsSafely) {
    // One column past the visible distance the mesh stays; two chunks a kept square's width
    // apart share a slot, and walking from one to the other swaps them cleanly.
    const int width = 2 * (DISTANCE + 1) + 1;
    const ChunkCoord near{0, 0, 0}, far{width, 0, 0};
    WorldChunk* a = Insert(near, 8);
    WorldChunk* b = Insert(far, 8);
    PresentUntilRendered({a});
    EXPECT_FALSE(b->IsRendered) << "beyond the visible distance";

    viewer.x += CHUNK_SIZE * (DISTANCE + 1);
    presenter->Present(world.get(), viewer, DISTANCE, PresenterBudget{});
    EXPECT_EQ(store.Count('R', near), 0) << "inside the margin the mesh is kept";
    EXPECT_TRUE(a->IsRendered);

    viewer.x = far.x * CHUNK_SIZE + 8.0;
    PresentUntilRendered({b});
    EXPECT_EQ(store.Count('R', near), 1);
    EXPECT_FALSE(a->IsRendered);
    EXPECT_EQ(store.Meshes.count(KeyOf(near)), 0u);
    EXPECT_EQ(store.Meshes.count(KeyOf(far)), 1u);
    EXPECT_EQ(presenter->Stats().Resident, 1);

    viewer.x = 8.0;
    PresentUntilRendered({a});
    EXPECT_EQ(store.Meshes.count(KeyOf(far)), 0u);
    EXPECT_EQ(store.Count('U', near), 2) << "meshed again on the way back";
}

} // namespace
} // namespace hm
