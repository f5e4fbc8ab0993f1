// The voxel world as a collision source: kinds decide solidity, the floating origin moves the
// grid, and a body comes to rest on real voxel terrain.
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_collision_source.h"

namespace hm {
namespace {

constexpr std::uint16_t STONE = 1;
constexpr std::uint16_t WATER = 2;

std::shared_ptr<const VoxelCatalogue> StoneAndWater() {
    auto catalogue = std::make_shared<VoxelCatalogue>();
    VoxelKind stone;
    stone.name = "Stone";
    catalogue->AddKind(stone);
    VoxelKind water;
    water.name = "Water";
    water.RenderType = VoxelRenderType::Water;
    water.IsSolid = false;
    catalogue->AddKind(water);
    return catalogue;
}

class VoxelWorldCollisionSourceTest : public ::testing::Test {
protected:
    VoxelWorldCollisionSourceTest() : world(StoneAndWater()) {
        world.InsertLoadedChunk({0, 0, 0}, std::make_unique<ChunkVoxels>());
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z)
                world.SetVoxelKind({x, 2, z}, STONE, 0, false);
        }
        world.SetVoxelKind({4, 3, 4}, WATER, 0, false);
    }

    VoxelWorld world;
    VoxelWorldCollisionSource source{world};
};

TEST_F(VoxelWorldCollisionSourceTest, SolidityComesFromTheKind) {
    EXPECT_TRUE(source.IsSolid(4, 2, 4));
    EXPECT_FALSE(source.IsSolid(4, 3, 4)) << "water";
    EXPECT_FALSE(source.IsSolid(4, 4, 4)) << "air";
    EXPECT_FALSE(source.IsSolid(40, 2, 4)) << "no chunk loaded there";
}

// Only chunk (0, 0, 0) is in memory; with no generator every height of the world counts.
TEST_F(VoxelWorldCollisionSourceTest, ARegionIsReadyWhenEveryChunkItTouchesIsInMemory) {
    struct Case {
        IVec3 lo;
        IVec3 hi;
        bool ready;
    };
    const Case cases[] = {
        {{0, 0, 0}, {15, 15, 15}, true},
        {{2, 1, 2}, {4, 5, 4}, true},
        {{2, 1, 2}, {4, 16, 4}, false},  // reaches chunk y 1
        {{-1, 1, 2}, {4, 5, 4}, false},  // reaches chunk x -1
        {{40, 1, 2}, {41, 5, 4}, false}, // nothing there
        {{2, -9, 2}, {4, -1, 4}, true},  // below the world: never made, so known
        {{2, WORLD_HEIGHT, 2}, {4, WORLD_HEIGHT + 5, 4}, true}, // above it
    };
    for (const Case& c : cases)
        EXPECT_EQ(source.IsRegionReady(c.lo, c.hi), c.ready)
            << c.lo.x << "," << c.lo.y << "," << c.lo.z << " .. " << c.hi.x << "," << c.hi.y << ","
            << c.hi.z;
}

TEST_F(VoxelWorldCollisionSourceTest, BodyRestsOnTerrainShiftedByThePivot) {
    world.SetOriginPivot({-8.0, 0.0, -8.0}); // scene (-4, y, -4) is world (4, y, 4): the water
    EXPECT_EQ(source.GridOrigin(), DVec3(-8.0, 0.0, -8.0));
    EXPECT_EQ(world.ToWorldPosition({-4.0f, 3.0f, -4.0f}), DVec3(4.0, 3.0, 4.0));

    Engine engine;
    PhysicsWorld physics(engine);
    physics.SetVoxelSource(&source);
    GameObject& crate = engine.PersistentScene().CreateObject("crate");
    // Without the pivot it would hang over unloaded ground and fall for ever.
    crate.GetTransform().SetPosition({-3.5f, 6.0f, -3.5f});
    crate.AddComponent<BoxCollider>().SetSize(Vec3(0.5f));
    auto& body = crate.AddComponent<Rigidbody>();
    for (int i = 0; i < 100; ++i)
        engine.Tick(engine.GetTime().fixedDeltaTime);
    EXPECT_NEAR(crate.GetTransform().Position().y, 3.25f, 1e-4f)
        << "through the water onto the stone layer's top";
    EXPECT_TRUE(body.IsGrounded());
}

} // namespace
} // namespace hm
