// Changing the living world: damage through its event, breaking with drops and light, placing
// voxels, models and torches, picking items up, throwing them, and the floating origin.
#include <cmath>

#include "live_world_fixture.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/world/item_drop.h"
#include "platform/voxel/world/voxel_model.h"

namespace hm {
namespace {

using test::LiveWorld;
using test::LiveWorldOptions;
using test::TempFolder;

// Edits a running world through its public calls and checks voxels, events, light, drops and scene
// objects together. Tests find a surface cell with OpenGround, act on it, and step frames where
// healing, pick-up, physics or the origin shift need time. Voxel cells are in world space while
// transforms are in scene space, so positions are converted between the two. The folder is
// declared before the world because the world's constructor uses its path, and it therefore also
// outlives the world.
class LiveWorldEditTest : public ::testing::Test {
protected:
    LiveWorldEditTest() : w(folder.Path()) {}

    // The drops of the world lying in the voxel's cell or just above it.
    std::vector<ItemDrop*> DropsNear(const IVec3& voxel) {
        std::vector<ItemDrop*> near;
        for (ItemDrop* drop : w.Runtime->Drops()) {
            const DVec3 p = w.World->ToWorldPosition(drop->GetTransform().Position());
            // Measured from the cell's centre, so a drop that has sunk or slid a little still
            // counts, and so does one from a directly adjacent cell.
            if (glm::length(p - (DVec3(voxel) + DVec3(0.5))) < 2.0)
                near.push_back(drop);
        }
        return near;
    }
    // Moves the player far from the spot, so nothing is picked up meanwhile.
    void PlayerAway() { w.Player->GetTransform().SetPosition({40.0f, 200.0f, 40.0f}); }

    TempFolder folder;
    LiveWorld w;
};

TEST_F(LiveWorldEditTest, DamageGoesThroughTheEventAndBreaksAtTheKindsResistance) {
    PlayerAway();
    const IVec3 target = w.OpenGround(5, 5);
    const VoxelKind& kind = w.World->GetVoxelKind(target);
    // With 3 points or more, the halved hit further down can't break the voxel unless the handler
    // doubles it.
    ASSERT_GT(kind.ResistancePoints, 2);
    std::vector<int> offered;
    int doubled = 0;
    w.World->OnVoxelDamaged.Subscribe([&](WorldChunk& chunk, int index, int& damage) {
        EXPECT_EQ(VoxelOfChunkIndex(chunk.Coord(), index), target);
        // Recorded before the doubling, so the list holds the damage as the caller gave it.
        offered.push_back(damage);
        // The post-decrement makes the doubling work once. An unarmed call leaves -1 behind, so
        // each use sets the counter to 1 again.
        if (doubled-- > 0)
            damage *= 2;
    });
    int destroyed = 0;
    w.World->OnVoxelDestroyed.Subscribe([&](WorldChunk&, int, const VoxelKind& was) {
        ++destroyed;
        EXPECT_EQ(&was, &kind);
    });

    EXPECT_FALSE(w.World->DamageVoxel(target, 1));
    EXPECT_EQ(w.World->GetVoxelAt(target).Damage, 1);
    EXPECT_TRUE(w.World->GetChunk(DVec3(target))->IsModified);
    // Twice zero is still zero, but the event is raised and uses up the doubling.
    doubled = 1;
    EXPECT_FALSE(w.World->DamageVoxel(target, 0)) << "a zero hit changes nothing";
    EXPECT_EQ(w.World->GetVoxelAt(target).Damage, 1);
    // The handler's change of the damage is what the voxel takes: a hit of half the rest,
    // doubled, breaks it.
    doubled = 1;
    const int rest = kind.ResistancePoints - 1;
    // With 6 resistance points, 5 remain after the first hit. The hit is (5 + 1) / 2 = 3, which
    // alone falls short, and doubled to 6 it breaks the voxel.
    EXPECT_TRUE(w.World->DamageVoxel(target, (rest + 1) / 2));
    EXPECT_EQ(offered, (std::vector<int>{1, 0, (rest + 1) / 2}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(w.World->GetVoxelAt(target).IsEmpty());
    // Its item lies where it was, the kind's drop in the kind's quantity.
    const std::vector<ItemDrop*> drops = DropsNear(target);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->Stack.item, kind.Drop);
    EXPECT_FLOAT_EQ(drops[0]->Stack.quantity, kind.DropQuantity);
    // Sunlight now reaches the cell that was ground.
    EXPECT_EQ(w.World->GetVoxelAt(target).SunLight(), LIGHT_MAX);
    EXPECT_EQ(w.World->GetVoxelAt(target - IVec3(0, 1, 0)).SunLight(), 0) << "still under ground";

    const IVec3 bedrock{5, 0, 5};
    // The handler above expects only the target, so damage to the bottom layer must be turned away
    // before the event is raised.
    EXPECT_FALSE(w.World->DamageVoxel(bedrock, 10000));
    EXPECT_FALSE(w.World->GetVoxelAt(bedrock).IsEmpty());
}

TEST_F(LiveWorldEditTest, RecoverableDamageHealsAfterTheDelayAndOrdinaryDamageStays) {
    PlayerAway();
    const IVec3 healing = w.OpenGround(6, 6);
    const IVec3 cracked = w.OpenGround(7, 6);
    w.World->DamageVoxel(healing, 1, true);
    w.World->DamageVoxel(cracked, 1, false);
    w.StepSeconds(VoxelWorldRuntime::RECOVERY_DELAY * 0.5f);
    // Damage from both hits adds up, so the voxel stands at 2 from here.
    w.World->DamageVoxel(healing, 1, true); // a new hit restarts the delay
    w.StepSeconds(VoxelWorldRuntime::RECOVERY_DELAY * 0.75f);
    // This is 1.25 delays after the first hit but 0.75 after the second. A delay counted from the
    // first hit would have healed it by now.
    EXPECT_EQ(w.World->GetVoxelAt(healing).Damage, 2);
    // Brings the time since the second hit to 1.25 delays, and the whole damage goes at once
    // rather than a point per hit.
    w.StepSeconds(VoxelWorldRuntime::RECOVERY_DELAY * 0.5f);
    EXPECT_EQ(w.World->GetVoxelAt(healing).Damage, 0);
    EXPECT_EQ(w.World->GetVoxelAt(cracked).Damage, 1);
}

TEST_F(LiveWorldEditTest, SphereDamageBreaksWhatItReachesWithAttenuation) {
    PlayerAway();
    // Three cells below the surface, so that the sphere has solid ground on its sides.
    const IVec3 centre = w.OpenGround(8, 8) - IVec3(0, 3, 0);
    const DVec3 origin = DVec3(centre) + DVec3(0.5);
    // Without attenuation every voxel within the radius breaks; with it, the rim survives.
    const int broken =
        w.World->DamageVoxelsInSphere(origin, 1000, 2.0f, true, true, false, false, false);
    EXPECT_GT(broken, 0);
    EXPECT_TRUE(w.World->GetVoxelAt(centre).IsEmpty());
    // The centre of this cell is exactly 2.0 from the origin, the same as the first radius, where
    // attenuation leaves no damage.
    const IVec3 rim = centre + IVec3(2, 0, 0);
    EXPECT_FALSE(w.World->GetVoxelAt(rim).IsEmpty()) << "attenuated to nothing at the radius";
    const int more =
        w.World->DamageVoxelsInSphere(origin, 1000, 2.5f, false, false, false, false, false);
    EXPECT_GT(more, 0);
    EXPECT_TRUE(w.World->GetVoxelAt(rim).IsEmpty());
}

TEST_F(LiveWorldEditTest, PlacingTakesFreeCellsOnlyAndTheBeforePlaceEventSeesIt) {
    PlayerAway();
    const IVec3 ground = w.OpenGround(2, 9);
    const IVec3 above = ground + IVec3(0, 1, 0);
    const VoxelKind& planks = w.Kind("OakPlanks");
    int events = 0;
    // The token is kept because this handler accepts a single cell and rotation, and would fail on
    // the later placement in the sky.
    const EventToken listener =
        w.World->OnBeforePlace.Subscribe([&](const VoxelKind& kind, int rotation, DVec3& position) {
            ++events;
            EXPECT_EQ(&kind, &planks);
            EXPECT_EQ(rotation, 3);
            // The event passes the cell's lower corner, not its centre.
            EXPECT_EQ(position, DVec3(above));
        });
    EXPECT_FALSE(w.World->PlaceVoxel(ground, planks, 0)) << "the ground is taken";
    // An occupied cell is refused before listeners hear of it.
    EXPECT_EQ(events, 0);
    // A yaw of -90 degrees is the same as 270, which makes three quarter turns.
    EXPECT_TRUE(w.World->PlaceVoxel(above, planks, VoxelWorld::RotationFromYaw(-90.0f)));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(w.World->GetVoxelAt(above).Kind, planks.Index);
    EXPECT_EQ(w.World->GetVoxelAt(above).Rotation(), 3);
    w.World->OnBeforePlace.Unsubscribe(listener);
    EXPECT_EQ(VoxelWorld::RotationFromYaw(0.0f), 0);
    EXPECT_EQ(VoxelWorld::RotationFromYaw(91.0f), 1);
    EXPECT_EQ(VoxelWorld::RotationFromYaw(180.0f), 2);
    // -450 is -5 quarter turns, and wrapped into 0 to 3 that is 3. A plain C++ remainder would
    // give -1.
    EXPECT_EQ(VoxelWorld::RotationFromYaw(-450.0f), 3);
    // High in the sky the chunk is made for the placement.
    const IVec3 sky{2, WORLD_HEIGHT - 2, 9};
    EXPECT_TRUE(w.World->PlaceVoxel(sky, planks, 0));
    EXPECT_FALSE(w.World->PlaceVoxel({2, WORLD_HEIGHT, 9}, planks, 0));
}

TEST_F(LiveWorldEditTest, ModelVoxelsGetTheirTemplateObjectWhichFollowsTheVoxel) {
    PlayerAway();
    int built = 0;
    // Registered before the placement, which builds the model from this template. The counter
    // shows that one placement builds it once.
    w.GetEngine().Prefabs().Register("Models/Chest", [&](GameObject&) { ++built; });
    const IVec3 cell = w.OpenGround(4, 12) + IVec3(0, 1, 0);
    w.World->OnBeforePlace.Subscribe([](const VoxelKind&, int, DVec3& position) {
        position.y -= 0.45; // furniture on a carpet sits lower
    });
    ASSERT_TRUE(w.World->PlaceVoxel(cell, w.Kind("Chest"), 1));
    EXPECT_EQ(built, 1);
    WorldChunk* chunk = w.World->GetChunk(DVec3(cell));
    const int index = LocalIndexOfVoxel(cell);
    GameObject* model = w.World->GetModelObject(*chunk, index);
    ASSERT_NE(model, nullptr);
    const VoxelModel* link = model->GetComponent<VoxelModel>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Voxel, cell);
    EXPECT_EQ(link->Kind, &w.Kind("Chest"));
    // The model stands at the middle of the cell's floor, and the handler's shift of -0.45 is
    // added to that. The voxel itself stays in its cell.
    const Vec3 expected = w.World->ToScenePosition(DVec3(cell) + DVec3(0.5, -0.45, 0.5));
    EXPECT_NEAR(glm::length(model->GetTransform().Position() - expected), 0.0f, 1e-4f);
    EXPECT_NEAR(model->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    // A voxel with a model uses that object as its placeholder, even when the call asks for one to
    // be created.
    EXPECT_EQ(w.World->GetPlaceholder(*chunk, index, true), model);

    // A reference is needed here, since the raw pointer can't show that the object has been
    // destroyed.
    const Ref<GameObject> alive(model);
    ASSERT_TRUE(w.World->DestroyVoxel(cell));
    w.Step();
    EXPECT_TRUE(alive.IsEmpty());
    EXPECT_EQ(w.World->GetModelObject(*chunk, index), nullptr);
}

TEST_F(LiveWorldEditTest, TorchesLightTheirSurroundingsAndGoBackToTheirItem) {
    PlayerAway();
    // A closed room under the ground, so only the torch can light it.
    const IVec3 cell = w.OpenGround(10, 2) - IVec3(0, 6, 0);
    // Both cells are dug without drops. Their items would lie within the 2.0 reach of DropsNear
    // and spoil the count of one at the end.
    ASSERT_TRUE(w.World->DestroyVoxel(cell, false));
    ASSERT_TRUE(w.World->DestroyVoxel(cell + IVec3(1, 0, 0), false));
    EXPECT_EQ(w.World->GetVoxelAt(cell + IVec3(1, 0, 0)).TorchLight(), 0);
    const ItemDefinition& torch = w.Item("Torch");
    ASSERT_TRUE(w.World->PlaceTorch(cell, torch));
    EXPECT_FALSE(w.World->PlaceTorch(cell, torch)) << "one torch per cell";
    EXPECT_EQ(w.World->GetVoxelAt(cell).TorchLight(), torch.lightIntensity);
    // Torch light loses one level per cell, so the neighbour has one less than the torch's own
    // cell.
    EXPECT_EQ(w.World->GetVoxelAt(cell + IVec3(1, 0, 0)).TorchLight(), torch.lightIntensity - 1);
    ASSERT_TRUE(w.World->RemoveTorch(cell));
    // Removing the torch must also take back the light it had spread, not just the light in its
    // own cell.
    EXPECT_EQ(w.World->GetVoxelAt(cell + IVec3(1, 0, 0)).TorchLight(), 0);
    const std::vector<ItemDrop*> drops = DropsNear(cell);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->Stack.item, &torch);
}

TEST_F(LiveWorldEditTest, TheSpawnedItemIsPickedUpOnApproachOnlyWhenTheListHasRoom) {
    PlayerAway();
    const IVec3 spot = w.OpenGround(12, 12) + IVec3(0, 1, 0);
    ItemDrop* drop = w.World->SpawnItem("Stick", DVec3(spot) + DVec3(0.5, 0.2, 0.5), 3.0f);
    ASSERT_NE(drop, nullptr);
    // An unknown name or a zero quantity gives null, so callers have to check the result.
    EXPECT_EQ(w.World->SpawnItem("NoSuchItem", DVec3(spot), 1.0f), nullptr);
    EXPECT_EQ(w.World->SpawnItem("Stick", DVec3(spot), 0.0f), nullptr);
    const Ref<ItemDrop> alive(drop);

    // A full list of other items refuses it, and the drop stays where it lies.
    const ItemDefinition& stone = w.Item("Stone");
    // Full stacks of another item take every slot, leaving neither a free slot nor a stack the
    // sticks could join.
    for (int i = 0; i < PlayerAvatar::MAX_INVENTORY_CAPACITY; ++i)
        w.Avatar->AddNewItem(&stone, stone.MaxQuantity);
    // The player comes only after the list is full, or the sticks would be picked up at once.
    w.Player->GetTransform().SetPosition(
        w.World->ToScenePosition(DVec3(spot) + DVec3(0.5, 0.0, 0.5)));
    w.StepSeconds(1.0f);
    EXPECT_FALSE(alive.IsEmpty());

    // Frees one slot while the player is still standing at the drop, so the pick-up needs no new
    // approach.
    w.Avatar->RemoveItem(0);
    w.Step(2);
    EXPECT_TRUE(alive.IsEmpty());
    EXPECT_FLOAT_EQ(w.Avatar->GetItemQuantity(&w.Item("Stick")), 3.0f);
}

TEST_F(LiveWorldEditTest, AThrownItemFallsAndComesToRestOnTheGround) {
    PlayerAway();
    const IVec3 ground = w.OpenGround(14, 3);
    // ThrowItem starts from a scene position, unlike SpawnItem, which is given a world position.
    const Vec3 from = w.World->ToScenePosition(DVec3(ground) + DVec3(0.5, 4.0, 0.5));
    ItemDrop* drop = w.World->ThrowItem(w.Item("Stick"), 1.0f, from, {1.0f, 0.0f, 0.0f});
    ASSERT_NE(drop, nullptr);
    EXPECT_FLOAT_EQ(drop->PickUpDelay, ItemDrop::THROWN_PICK_UP_DELAY);
    w.StepSeconds(4.0f);
    Rigidbody* body = drop->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    const DVec3 rest = w.World->ToWorldPosition(drop->GetTransform().Position());
    EXPECT_GT(rest.x, ground.x + 0.5) << "it flew along the throw";
    // Uses the column where the item came to rest, which may differ in height from the one it was
    // thrown over. Water is left out.
    const int height = w.World->GetTerrainHeight(rest, false);
    // If the top ground voxel is at y = 62, the height is 63 and the item's centre rests near
    // 63.15.
    EXPECT_NEAR(rest.y, height + 0.15, 0.05) << "resting on the ground, half its size above it";
}

TEST(LiveWorldOriginTest, TheOriginMovesUnderAFarPlayerAndWorldPositionsStay) {
    TempFolder folder;
    LiveWorld w(folder.Path());
    const DVec3 far{700.5, 90.0, -650.25};
    w.Player->GetTransform().SetPosition(w.World->ToScenePosition(far));
    GameObject& marker = w.World->GetScene().CreateObject("Marker");
    const DVec3 markerWorld{690.0, 70.0, -640.0};
    marker.GetTransform().SetPosition(w.World->ToScenePosition(markerWorld));
    Vec3 heard(0.0f);
    w.Runtime->OnOriginShifted.Subscribe([&](const Vec3& shift) { heard = shift; });
    w.Step();
    // The shift is made of whole chunks: 700.5 / 16 rounds to 44, giving -704, and -650.25 / 16
    // rounds to -41, giving 656. Height isn't shifted.
    EXPECT_EQ(heard, Vec3(-704.0f, 0.0f, 656.0f));
    EXPECT_EQ(w.World->GetOriginPivot(), DVec3(-704.0, 0.0, 656.0));
    const Vec3 scene = w.Player->GetTransform().Position();
    // The player ends at x = 700.5 - 704 = -3.5 and z = -650.25 + 656 = 5.75, within half a chunk
    // of the scene's origin.
    EXPECT_LE(std::fabs(scene.x), 8.0f);
    EXPECT_LE(std::fabs(scene.z), 8.0f);
    // Exact comparison works because these quarter and half fractions are represented exactly in a
    // float.
    EXPECT_EQ(w.World->ToWorldPosition(scene), far);
    // A plain object has to move with the origin as well: the marker goes to x = -14 and z = 16 in
    // the scene and keeps its world position.
    EXPECT_EQ(w.World->ToWorldPosition(marker.GetTransform().Position()), markerWorld);
    w.Step();
    EXPECT_EQ(w.World->GetOriginPivot(), DVec3(-704.0, 0.0, 656.0)) << "no shift while near";
}

} // namespace
} // namespace hm
