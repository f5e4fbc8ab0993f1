// Objects hung on a wall in the real world scene: the chunk's record goes with the object,
// and the object and its item go with the wall.
#include <gtest/gtest.h>

#include "platform/voxel/world/item_drop.h"
#include "player/tools_world.h"
#include "player/wall_object_removal.h"

namespace hm {
namespace {

class WallObjectTest : public test::ToolsWorld {
protected:
    // A hung object on the wall voxel, recorded in the wall's chunk.
    GameObject& Hang(const IVec3& wall) {
        TheWorld().SetVoxelKind(wall, Kind("Stone"));
        WorldChunk* owner = TheWorld().GetChunk(DVec3(wall));
        GameObject& object = game.ActiveScene().CreateObject("Painting");
        WallObjectRemoval& removal = object.AddComponent<WallObjectRemoval>();
        removal.env = TheWorld();
        removal.chunk = *owner;
        WallObject record;
        record.PoolName = "Painting";
        record.HungObject = object;
        record.VoxelIndex = LocalIndexOfVoxel(wall);
        record.MyItemDefinition = Item("PictureLandscape");
        TheWorld().AttachWallObject(*owner, record);
        chunk = owner;
        return object;
    }
    std::size_t Hung() { return chunk->WallObjects.size(); }
    int DropsOf(const ItemDefinition* item) {
        std::vector<ItemDrop*> drops;
        game.ActiveScene().FindAllComponents(drops);
        int count = 0;
        for (const ItemDrop* drop : drops)
            count += drop->Stack.item == item;
        return count;
    }

    WorldChunk* chunk = nullptr;
};

TEST_F(WallObjectTest, TheRecordGoesWhenTheObjectIsPutAwayOrDestroyed) {
    GameObject& first = Hang({2, ground + 1, 5});
    GameObject& second = Hang({3, ground + 1, 5});
    ASSERT_EQ(Hung(), 2u);
    first.SetActive(false);
    EXPECT_EQ(Hung(), 1u);
    game.GetEngine().Destroy(second);
    game.Step();
    EXPECT_EQ(Hung(), 0u);
}

TEST_F(WallObjectTest, BreakingTheWallTakesTheObjectAndDropsItsItemOnce) {
    const IVec3 wall{2, ground + 1, 5};
    const Ref<GameObject> object(Hang(wall));
    ASSERT_TRUE(TheWorld().DestroyVoxel(wall, true));
    game.Step();
    EXPECT_TRUE(object.IsEmpty());
    EXPECT_EQ(Hung(), 0u);
    EXPECT_EQ(DropsOf(Item("PictureLandscape")), 1);
}

} // namespace
} // namespace hm
