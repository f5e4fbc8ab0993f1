// Wall torches in the real world scene: a torch leans from the wall it was hung on even with
// another wall beside it, keeps that across a save and a load, and falls when its wall goes.
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/transform.h"
#include "platform/voxel/world/item_drop.h"
#include "worlds/world_harness.h"

namespace hm {
namespace {

class WallTorchTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnterWorld(game, choice);
        ASSERT_TRUE(World().IsInitialised());
        // Past the new world's first save.
        game.StepSeconds(0.2);
        torch = World().Catalogue().FindItem("Torch");
        stone = World().Catalogue().FindKind("Stone");
        ASSERT_NE(torch, nullptr);
        ASSERT_NE(stone, nullptr);
        // A cell in the air between two walls, one on each side along x.
        cell = IVec3(6, World().GetTerrainHeight(6, 2) + 3, 2);
        for (const IVec3& side : {IVec3(1, 0, 0), IVec3(-1, 0, 0)})
            ASSERT_TRUE(World().SetVoxelKind(cell + side, stone->Index));
    }
    VoxelWorld& World() { return test::World(game); }
    // Where the torch's foot sits from the middle of its cell's floor.
    Vec3 Foot() {
        const VoxelLocation at = World().GetVoxelIndex(cell);
        const GameObject* object =
            at.chunk != nullptr ? World().GetModelObject(*at.chunk, at.voxelIndex) : nullptr;
        EXPECT_NE(object, nullptr);
        if (object == nullptr)
            return Vec3(0.0f);
        return object->GetTransform().Position() -
               World().ToScenePosition(DVec3(cell) + DVec3(0.5, 0.0, 0.5));
    }
    bool HasTorch() {
        const VoxelLocation at = World().GetVoxelIndex(cell);
        for (const LightSource& light : at.chunk->LightSources)
            if (light.VoxelIndex == at.voxelIndex)
                return true;
        return false;
    }

    test::GameHarness game;
    test::WorldChoice choice;
    const ItemDefinition* torch = nullptr;
    const VoxelKind* stone = nullptr;
    IVec3 cell{0};
};

TEST_F(WallTorchTest, ATorchLeansFromTheWallItWasHungOnAndKeepsItAcrossALoad) {
    ASSERT_TRUE(World().PlaceTorch(cell, *torch, IVec3(-1, 0, 0)));
    EXPECT_LT(Foot().x, -0.3f) << "against the -x wall, though +x is solid too";

    ASSERT_TRUE(World().SaveGame());
    choice.IsNeedLoadGame = true;
    test::EnterWorld(game, choice);
    game.StepSeconds(0.2);
    ASSERT_TRUE(World().IsSavedFileLoaded());
    ASSERT_TRUE(HasTorch());
    EXPECT_LT(Foot().x, -0.3f);
}

TEST_F(WallTorchTest, ATorchFallsWithTheWallItHangsOnAndNotWithAnother) {
    ASSERT_TRUE(World().PlaceTorch(cell, *torch, IVec3(-1, 0, 0)));
    ASSERT_TRUE(World().DestroyVoxel(cell + IVec3(1, 0, 0), false));
    EXPECT_TRUE(HasTorch()) << "the other wall was not holding it";
    ASSERT_TRUE(World().DestroyVoxel(cell + IVec3(-1, 0, 0), false));
    EXPECT_FALSE(HasTorch());
    game.Step();
    std::vector<ItemDrop*> drops;
    game.ActiveScene().FindAllComponents(drops);
    int torches = 0;
    for (const ItemDrop* drop : drops)
        torches += drop->Stack.item == torch;
    EXPECT_EQ(torches, 1) << "it drops as its item";

    // One standing on a floor falls with the floor.
    const IVec3 floor = cell + IVec3(0, -1, 0);
    ASSERT_TRUE(World().SetVoxelKind(floor, stone->Index));
    ASSERT_TRUE(World().PlaceTorch(cell, *torch));
    ASSERT_TRUE(World().DestroyVoxel(floor, false));
    EXPECT_FALSE(HasTorch());
}

} // namespace
} // namespace hm
