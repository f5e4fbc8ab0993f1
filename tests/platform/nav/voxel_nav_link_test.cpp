// The voxel world adapter: solid kinds and water as the surface sees them, edits reported to
// nav, chunks becoming ready, and the origin pivot.
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/nav/nav_world.h"
#include "platform/nav/voxel_nav_link.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {
namespace {

// Puts small stone chunks into a VoxelWorld, hands them to nav through a VoxelNavLink, and checks
// the answers of the surface, a path and a position sample. Inserting a chunk does not make it
// ready in nav; that takes BuildAllChunks or OnChunkReady. A later voxel edit is reported with
// OnVoxelChanged and shows after the next nav step.
constexpr std::uint16_t STONE = 1;
constexpr std::uint16_t WATER = 2;
constexpr std::uint16_t FLOWER = 3;

std::shared_ptr<const VoxelCatalogue> MakeCatalogue() {
    auto catalogue = std::make_shared<VoxelCatalogue>();
    auto add = [&](const char* name, VoxelRenderType render, bool solid) {
        VoxelKind kind;
        kind.name = name;
        kind.title = name;
        kind.RenderType = render;
        kind.IsSolid = solid;
        catalogue->AddKind(kind);
    };
    // AddKind is given no number, so STONE, WATER and FLOWER (1, 2, 3) rely on this order of adds.
    add("Stone", VoxelRenderType::Opaque, true);
    add("Water", VoxelRenderType::Water, false);
    add("Flower", VoxelRenderType::Cutout, false);
    return catalogue;
}

// Stone below y 4 in every column of the chunk.
std::unique_ptr<ChunkVoxels> GroundChunk() {
    auto voxels = std::make_unique<ChunkVoxels>();
    for (int y = 0; y < 4; ++y)
        for (int z = 0; z < CHUNK_SIZE; ++z)
            for (int x = 0; x < CHUNK_SIZE; ++x)
                voxels->At(x, y, z).Kind = STONE;
    return voxels;
}

class VoxelNavLinkTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: nav needs the engine, and link
    // needs both voxels and nav, so link must stay last.
    Engine engine;
    VoxelWorld voxels{MakeCatalogue()};
    NavWorld nav{engine};
    VoxelNavLink link{voxels, nav};
};

TEST_F(VoxelNavLinkTest, ChunksBecomeReadyWithFloorsOnSolidKindsOutOfWater) {
    voxels.InsertLoadedChunk({0, 0, 0}, GroundChunk());
    voxels.InsertLoadedChunk({1, 0, 0}, GroundChunk());
    voxels.SetVoxelKind({3, 4, 3}, FLOWER);
    voxels.SetVoxelKind({5, 4, 3}, WATER);
    // Changes only the water level and keeps the voxel's kind, so this cell is wet without being
    // of the WATER kind.
    Voxel wet = voxels.GetVoxelAt({6, 4, 3});
    wet.SetWaterLevel(3);
    voxels.SetVoxel({6, 4, 3}, wet);
    EXPECT_FALSE(link.IsChunkReady(ChunkCoord{0, 0, 0}));

    link.BuildAllChunks();
    EXPECT_TRUE(link.IsChunkReady(*voxels.GetChunk(ChunkCoord{0, 0, 0})));
    EXPECT_TRUE(link.IsChunkReady(ChunkCoord{1, 0, 0}));
    EXPECT_FALSE(link.IsChunkReady(ChunkCoord{2, 0, 0}));
    const NavSurface& surface = nav.Surface();
    EXPECT_TRUE(surface.IsWalkable({2, 4, 3}, 2));
    EXPECT_TRUE(surface.IsWalkable({3, 4, 3}, 2)) << "flowers are not solid";
    EXPECT_FALSE(surface.IsWalkable({5, 4, 3}, 2)) << "water kind";
    EXPECT_FALSE(surface.IsWalkable({6, 4, 3}, 2)) << "water level";
    EXPECT_TRUE(surface.IsWalkable({20, 4, 3}, 2)) << "read across the chunk border";

    NavPath path;
    // The route has to cross the chunk border at x = 16, and z = 8.5 keeps it clear of the water
    // cells at z = 3.
    ASSERT_TRUE(nav.CalculatePath({1.5f, 4.0f, 8.5f}, {28.5f, 4.0f, 8.5f}, path));
    EXPECT_EQ(path.Status, NavPathStatus::Complete);
}

TEST_F(VoxelNavLinkTest, EditsAndRemovalsReachTheSurface) {
    voxels.InsertLoadedChunk({0, 0, 0}, GroundChunk());
    link.OnChunkReady({0, 0, 0});
    voxels.SetVoxelKind({4, 4, 4}, STONE);
    link.OnVoxelChanged({4, 4, 4});
    EXPECT_TRUE(nav.Surface().IsWalkable({4, 4, 4}, 2)) << "until the next step";
    // A step of zero seconds is enough to rebuild the edited chunk. The new block fills the old
    // floor cell at y 4, so the floor moves up to y 5.
    nav.Step(0.0f);
    EXPECT_FALSE(nav.Surface().IsWalkable({4, 4, 4}, 2));
    EXPECT_TRUE(nav.Surface().IsWalkable({4, 5, 4}, 2));

    link.OnChunkRemoved({0, 0, 0});
    EXPECT_FALSE(link.IsChunkReady(ChunkCoord{0, 0, 0}));
}

TEST_F(VoxelNavLinkTest, ScenePositionsFollowTheOriginPivot) {
    voxels.InsertLoadedChunk({0, 0, 0}, GroundChunk());
    link.BuildAllChunks();
    // The pivot moves after the build and nothing is rebuilt: the hit must still name voxel cell
    // (7, 4, 7), while its position comes back in scene space.
    voxels.SetOriginPivot({100.0, 0.0, -50.0});
    const Vec3 scene = voxels.ToScenePosition({7.5, 4.0, 7.5});
    NavHit hit;
    ASSERT_TRUE(nav.SamplePosition(scene + Vec3(0.0f, 0.5f, 0.0f), hit, 1.0f));
    EXPECT_EQ(hit.Cell, IVec3(7, 4, 7));
    EXPECT_FLOAT_EQ(hit.Position.x, scene.x);
    EXPECT_FLOAT_EQ(hit.Position.z, scene.z);
    EXPECT_TRUE(nav.IsChunkReady(nav.ChunkAt(scene)));
}

} // namespace
} // namespace hm
