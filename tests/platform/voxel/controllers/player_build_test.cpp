// The secondary button's build by item category (voxel, torch, model, picture, general), the
// cases where it must refuse, and thrown items that fly, fall and come to rest.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/controllers/interactive_object.h"
#include "platform/voxel/world/item_drop.h"

namespace hm {
namespace {

using test::ControllerTest;
using test::GROUND;

// Puts a stack in the hand, aims the first-person look at a chosen face, taps the secondary button
// and compares the world, the recorded placements and the quantity left. BuildTest listens to the
// world's before-place event, so a test can tell that no placement was even announced. The look
// angles follow from the fixture's eye height and player position and must change with them.
// Several tests repeat the same tap after altering one condition, which shows that this condition
// caused the refusal. Thrown items are followed by WatchUntilRest, which steps the fixture and
// reports where the drop ended and whether it lies still.
constexpr float RAD_TO_DEG = 180.0f / 3.14159265f;
// Degrees below the horizon from the eye (1.6 above the feet) to the middle of the top face of
// the ground voxel two ahead.
const float LOOK_AT_GROUND_AHEAD = std::atan2(1.6f, 2.0f) * RAD_TO_DEG;

// A placed object that a tap uses.
class TestChest : public Component, public IInteractiveObject {};

struct Placement {
    IVec3 Voxel;
    int Rotation;
    DVec3 Position;
};

class BuildTest : public ControllerTest {
protected:
    BuildTest() {
        _beforePlace = Subscription(
            world->OnBeforePlace, [this](const VoxelKind& kind, int rotation, DVec3& position) {
                // The position arrives by reference and is only read here, so recording does not
                // shift the build. The cell is derived from it with VoxelPosition.
                placements.push_back({VoxelPosition(position), rotation, position});
                placedKinds.push_back(kind.name);
            });
        // Only the chest prefab gets an interactive component. The table's stays bare, and that
        // difference decides whether stone can be built on top of them.
        engine.Prefabs().Register("Models/Chest",
                                  [](GameObject& root) { root.AddComponent<TestChest>(); });
        engine.Prefabs().Register("Models/WoodenTable", [](GameObject&) {});
    }

    // An empty hand counts as 0, so a stack that is used up needs no special case.
    float Quantity() const {
        const ItemStack held = avatar->GetSelectedItem();
        return held.item != nullptr ? held.quantity : 0.0f;
    }

    std::vector<Placement> placements;
    std::vector<std::string> placedKinds;

private:
    Subscription _beforePlace;
};

// Yaw is in degrees, with 0 facing +z and 90 facing +x. Rotation counts quarter turns, so 270
// degrees gives 3.
struct YawCase {
    float Yaw;
    IVec3 Cell;
    int Rotation;
};

class PlaceByYawTest : public BuildTest, public ::testing::WithParamInterface<YawCase> {};

TEST_P(PlaceByYawTest, PlacesTheVoxelOnTheFaceTurnedByThePlayersYaw) {
    const YawCase& c = GetParam();
    Hold("Stone", 5.0f);
    // The eye is at height 21.6 and z 0.5. Dropping 1.6 over 2 voxels, the ray meets height 20 at
    // z 2.5, the middle of the top of ground voxel 2, so the stone goes into the cell above it.
    fps->SetLookAngles(c.Yaw, LOOK_AT_GROUND_AHEAD);
    Tap(InputButton::Secondary);
    EXPECT_EQ(KindAt(c.Cell).name, "Stone");
    EXPECT_EQ(world->GetVoxelAt(c.Cell).Rotation(), c.Rotation);
    ASSERT_EQ(placements.size(), 1u) << "the before-place event";
    EXPECT_EQ(placements[0].Voxel, c.Cell);
    EXPECT_EQ(placements[0].Rotation, c.Rotation);
    EXPECT_EQ(Quantity(), 4.0f) << "one unit used";
}

// Cells behind the player are found by rounding down: two voxels back from 0.5 is -1.5, which lies
// in voxel -2.
INSTANTIATE_TEST_SUITE_P(Yaws, PlaceByYawTest,
                         ::testing::Values(YawCase{0.0f, {0, GROUND, 2}, 0},
                                           YawCase{90.0f, {2, GROUND, 0}, 1},
                                           YawCase{180.0f, {0, GROUND, -2}, 2},
                                           YawCase{270.0f, {-2, GROUND, 0}, 3}));

TEST_F(BuildTest, RefusesWithoutAnItemInsideThePlayerAndBeyondReach) {
    fps->SetLookAngles(0.0f, LOOK_AT_GROUND_AHEAD);
    Tap(InputButton::Secondary);
    EXPECT_TRUE(placements.empty()) << "nothing in hand";

    Hold("Stone", 5.0f);
    fps->SetLookAngles(0.0f, 90.0f); // straight down: the free cell is where the player stands
    Tap(InputButton::Secondary);
    EXPECT_TRUE(world->GetVoxelAt({0, GROUND, 0}).IsEmpty());
    fps->SetLookAngles(0.0f, 0.0f); // the horizon: no voxel within reach
    Tap(InputButton::Secondary);
    EXPECT_FALSE(fps->IsCrosshairOnBlock());
    EXPECT_TRUE(placements.empty());
    EXPECT_EQ(Quantity(), 5.0f);

    // Turned on last, because build mode leaves the quantity alone and the check for 5 above could
    // then no longer tell a refusal from a build.
    world->IsBuildMode = true;
    fps->SetLookAngles(0.0f, LOOK_AT_GROUND_AHEAD);
    Tap(InputButton::Secondary);
    EXPECT_EQ(KindAt({0, GROUND, 2}).name, "Stone");
    EXPECT_EQ(Quantity(), 5.0f) << "build mode uses nothing up";
}

TEST_F(BuildTest, TorchAttachesToFloorsAndWallsButNotCeilings) {
    Hold("Torch", 3.0f);
    // A ceiling voxel above and ahead of the eye.
    Fill({0, GROUND + 3, 2}, {0, GROUND + 3, 2}, "Stone");
    // A negative angle looks up. The ceiling's lower face is at height 23, which is 1.4 above the
    // eye at 21.6.
    fps->SetLookAngles(0.0f, -std::atan2(1.4f, 2.0f) * RAD_TO_DEG);
    Step();
    // Confirms the aim first; a look that missed the ceiling would leave the quantity at 3 as
    // well.
    ASSERT_EQ(fps->GetCrosshairHit().normal, IVec3(0, -1, 0));
    Tap(InputButton::Secondary);
    EXPECT_EQ(Quantity(), 3.0f);

    fps->SetLookAngles(0.0f, LOOK_AT_GROUND_AHEAD);
    Tap(InputButton::Secondary);
    const IVec3 cell(0, GROUND, 2);
    const WorldChunk* chunk = world->GetChunk(ChunkOfVoxel(cell));
    ASSERT_NE(chunk, nullptr);
    ASSERT_EQ(chunk->LightSources.size(), 1u);
    EXPECT_EQ(chunk->LightSources[0].VoxelIndex, LocalIndexOfVoxel(cell));
    EXPECT_EQ(chunk->LightSources[0].Item, &Item("Torch"));
    // The torch's own cell carries the item's full light intensity.
    EXPECT_EQ(world->GetVoxelAt(cell).TorchLight(), Item("Torch").lightIntensity);
    EXPECT_EQ(Quantity(), 2.0f);
}

TEST_F(BuildTest, ModelsNeedAllTheirCellsAndInteractiveObjectsAreNotBuiltOn) {
    // The door is two voxels tall: a stone where its top would go refuses it.
    Fill({0, GROUND + 1, 2}, {0, GROUND + 1, 2}, "Stone");
    Hold("Door", 2.0f);
    // The ray enters z 2 at height 20.4, so it passes under the stone at 21 and still meets the
    // ground. The refusal therefore comes from the door's upper cell, not from a different target.
    fps->SetLookAngles(0.0f, LOOK_AT_GROUND_AHEAD);
    Tap(InputButton::Secondary);
    EXPECT_TRUE(world->GetVoxelAt({0, GROUND, 2}).IsEmpty());
    Clear({0, GROUND + 1, 2}, {0, GROUND + 1, 2});
    // Same aim and same stack as the refused tap; only the stone is gone.
    Tap(InputButton::Secondary);
    EXPECT_EQ(KindAt({0, GROUND, 2}).name, "Door");
    EXPECT_EQ(Quantity(), 1.0f);

    // A chest, whose model object is a use target, two to the right.
    Hold("Chest", 1.0f);
    fps->SetLookAngles(90.0f, LOOK_AT_GROUND_AHEAD);
    Tap(InputButton::Secondary);
    const IVec3 chestCell(2, GROUND, 0);
    ASSERT_EQ(KindAt(chestCell).name, "Chest");
    WorldChunk* chunk = world->GetChunk(ChunkOfVoxel(chestCell));
    // The use component sits on the model object, so the object has to exist for the next check to
    // mean anything.
    ASSERT_NE(world->GetModelObject(*chunk, LocalIndexOfVoxel(chestCell)), nullptr);

    // Tapping the chest's top with stone in hand builds nothing on it.
    Hold("Stone", 5.0f);
    // The chest's top is at height 21, only 0.6 below the eye, so the angle is flatter than the
    // one for the ground.
    fps->SetLookAngles(90.0f, std::atan2(0.6f, 2.0f) * RAD_TO_DEG);
    Step();
    ASSERT_EQ(fps->GetCrosshairHit().voxel, chestCell);
    Tap(InputButton::Secondary);
    EXPECT_TRUE(world->GetVoxelAt(chestCell + IVec3(0, 1, 0)).IsEmpty());
    EXPECT_EQ(Quantity(), 5.0f);

    // A table is furniture, not a use target: stone goes on it.
    Hold("WoodenTable", 1.0f);
    fps->SetLookAngles(270.0f, LOOK_AT_GROUND_AHEAD);
    Tap(InputButton::Secondary);
    const IVec3 tableCell(-2, GROUND, 0);
    ASSERT_EQ(KindAt(tableCell).name, "WoodenTable");
    Hold("Stone", 5.0f);
    // The same angle as for the chest, so the missing use component is what lets this build
    // through.
    fps->SetLookAngles(270.0f, std::atan2(0.6f, 2.0f) * RAD_TO_DEG);
    Tap(InputButton::Secondary);
    EXPECT_EQ(KindAt(tableCell + IVec3(0, 1, 0)).name, "Stone");
}

TEST_F(BuildTest, AnInteractiveObjectsColliderInFrontOfTheVoxelBlocksTheBuild) {
    // A fire standing off any cell: its collider is on a child, its use on the parent.
    GameObject& fire = engine.ActiveScene()->CreateObject("Fire");
    fire.AddComponent<TestChest>();
    GameObject& flames = engine.ActiveScene()->CreateObject("Flames");
    flames.GetTransform().SetParent(&fire.GetTransform(), false);
    flames.AddComponent<BoxCollider>().SetSize(Vec3(0.5f));
    // At z 2 the ray is at height 20.4, so it runs through the centre of the half-voxel box before
    // it can reach the ground.
    fire.GetTransform().SetPosition({0.5f, GROUND + 0.4f, 2.0f});
    Hold("Stone", 5.0f);
    fps->SetLookAngles(0.0f, LOOK_AT_GROUND_AHEAD);
    Tap(InputButton::Secondary);
    EXPECT_TRUE(placements.empty());

    fire.GetTransform().SetPosition({4.5f, GROUND + 0.4f, 2.0f});
    Tap(InputButton::Secondary);
    EXPECT_EQ(KindAt({0, GROUND, 2}).name, "Stone") << "out of the way, the build goes on";
}

TEST_F(BuildTest, PicturesHangOnWallsOnly) {
    Hold("PictureLandscape", 2.0f);
    fps->SetLookAngles(0.0f, LOOK_AT_GROUND_AHEAD);
    Tap(InputButton::Secondary);
    EXPECT_TRUE(placements.empty()) << "not on the floor";

    Fill({-1, GROUND, 3}, {1, GROUND + 3, 3}, "Stone");
    fps->SetLookAngles(0.0f, 0.0f);
    Tap(InputButton::Secondary);
    // The eye at 21.6 looks level into row 21 and meets the wall's near face at z 3, so the
    // picture takes the free cell in front of it, at z 2.
    const IVec3 cell(0, GROUND + 1, 2);
    EXPECT_EQ(KindAt(cell).name, "PictureLandscape");
    EXPECT_EQ(world->GetVoxelAt(cell).Rotation(), 0) << "facing the player";
    EXPECT_EQ(Quantity(), 1.0f);

    // On a wall to the side, turned towards that side.
    Fill({3, GROUND, -1}, {3, GROUND + 3, 1}, "Stone");
    fps->SetLookAngles(90.0f, 0.0f);
    Tap(InputButton::Secondary);
    EXPECT_EQ(KindAt({2, GROUND + 1, 0}).name, "PictureLandscape");
    EXPECT_EQ(world->GetVoxelAt({2, GROUND + 1, 0}).Rotation(), 1);
}

// Where a drop is after it has flown, fallen and rested.
struct Flight {
    Vec3 Landed;
    // Also requires that the drop was once higher than where it rests, so one that never left its
    // resting height does not count.
    bool IsAtRest;
};

// Samples the height every 0.1 s for 2 s, then compares positions half a second apart. The drop
// must stay alive for these 2.5 s, since it is held by reference.
Flight WatchUntilRest(ItemDrop& drop, const std::function<void(float)>& step) {
    // Starts from the spawn height, so a drop that only falls passes the height test too.
    float highest = drop.GetTransform().Position().y;
    for (int i = 0; i < 20; ++i) {
        step(0.1f);
        highest = std::max(highest, drop.GetTransform().Position().y);
    }
    const Vec3 before = drop.GetTransform().Position();
    step(0.5f);
    const Vec3 after = drop.GetTransform().Position();
    const Rigidbody* body = drop.GetComponent<Rigidbody>();
    // A drop without a body is judged by its position alone; with one, its velocity must have died
    // down as well.
    const bool isStill = glm::length(after - before) < 1e-4f &&
                         (body == nullptr || glm::length(body->Velocity()) < 1e-3f);
    return {after, isStill && highest > before.y};
}

TEST_F(BuildTest, GeneralItemsAreThrownAlongTheLookAndComeToRestOnTheGround) {
    Hold("Stick", 3.0f);
    // Ten degrees above the horizon, so the stick starts out rising.
    fps->SetLookAngles(0.0f, -10.0f);
    Tap(InputButton::Secondary);
    const std::vector<ItemDrop*> drops = runtime->Drops();
    ASSERT_EQ(drops.size(), 1u);
    ItemDrop& drop = *drops[0];
    EXPECT_EQ(drop.Stack.item, &Item("Stick"));
    EXPECT_EQ(drop.Stack.quantity, 1.0f);
    EXPECT_EQ(Quantity(), 2.0f);
    EXPECT_GT(drop.GetTransform().Position().z, Feet().z + test::PLAYER_RADIUS)
        << "out of the body";

    const Flight flight = WatchUntilRest(drop, [this](float s) { StepSeconds(s); });
    EXPECT_TRUE(flight.IsAtRest) << "rose, fell and stopped";
    // The feet are at z 0.5, so the stick has to land beyond z 2.5.
    EXPECT_GT(flight.Landed.z, Feet().z + 2.0f) << "thrown forward";
    EXPECT_NEAR(flight.Landed.x, Feet().x, 0.05f);
    EXPECT_GT(flight.Landed.y, GROUND);
    EXPECT_LT(flight.Landed.y, GROUND + 0.5f) << "lying on the ground";
    EXPECT_FALSE(drop.IsPickedUp()) << "too far from the player to be taken back";
}

TEST_F(BuildTest, CraftedItemsAreThrownFromThePlayerAlongItsForward) {
    fps->SetLookAngles(90.0f, 60.0f); // the look points down; the body still faces +x
    Step();
    // Called directly, with nothing put in the hand first; all three units leave as a single drop.
    ItemDrop* drop = fps->ThrowCraftedItem(Item("Coal"), 3.0f);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->Stack.quantity, 3.0f);
    const Vec3 start = drop->GetTransform().Position();
    EXPECT_GT(start.x, Feet().x + test::PLAYER_RADIUS);
    // Facing +x, the throw must not shift the start along z.
    EXPECT_NEAR(start.z, Feet().z, 1e-3f);
    const Flight flight = WatchUntilRest(*drop, [this](float s) { StepSeconds(s); });
    EXPECT_TRUE(flight.IsAtRest);
    EXPECT_GT(flight.Landed.x, start.x);
    EXPECT_LT(flight.Landed.y, GROUND + 0.5f);
}

} // namespace
} // namespace hm
