// The physics hold: a body over terrain that is not built yet waits kinematic until its chunk is
// rendered; with no chunk at all, or a body already kinematic, nothing is held.
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/world/live_world_fixture.h"
#include "worlds/save_data_only.h"

namespace hm {
namespace {

using test::LiveWorld;
using test::TempFolder;

// Places a crate with a collider, a rigid body and a SaveDataOnly in a live world, steps it, and
// compares the body's kinematic flag with the hold's own flag. Held carries plain pointers out of
// the build callback, used only while the test's LiveWorld exists. The chunk's IsRendered is set
// by hand, so the moment of release is exact.
struct Held {
    Rigidbody* Body = nullptr;
    SaveDataOnly* Hold = nullptr;
};

Held Place(LiveWorld& w, const DVec3& where, bool isKinematic) {
    Held held;
    w.GetEngine().BuildDeferred([&] {
        GameObject& object = w.World->GetScene().CreateObject("Crate");
        object.GetTransform().SetPosition(w.World->ToScenePosition(where));
        object.AddComponent<BoxCollider>();
        held.Body = &object.AddComponent<Rigidbody>();
        // Set before SaveDataOnly is added, so the hold meets the body in the state the caller
        // asked for.
        held.Body->SetKinematic(isKinematic);
        held.Hold = &object.AddComponent<SaveDataOnly>();
    });
    return held;
}

TEST(SaveDataOnlyTest, HoldsOverAnUnrenderedChunkUntilItIsRendered) {
    TempFolder folder;
    LiveWorld w(folder.Path());
    const DVec3 above{4.5, w.World->GetTerrainHeight(4, 4) + 3.0, 4.5};
    WorldChunk* chunk = w.World->GetChunk(above);
    ASSERT_NE(chunk, nullptr);
    // Without this the kinematic check below could not be put down to an unrendered chunk.
    ASSERT_FALSE(chunk->IsRendered);
    const Held held = Place(w, above, false);
    w.Step(3);
    EXPECT_TRUE(held.Body->IsKinematic());
    EXPECT_TRUE(held.Hold->IsHolding());
    chunk->IsRendered = true;
    w.Step();
    EXPECT_FALSE(held.Body->IsKinematic());
    EXPECT_FALSE(held.Hold->IsHolding());
}

TEST(SaveDataOnlyTest, LetsGoAtOnceWithoutAChunkAndLeavesKinematicBodiesAlone) {
    TempFolder folder;
    LiveWorld w(folder.Path());
    // The case relies on x = 90000.5 lying where the world has no chunk.
    const Held nowhere = Place(w, {90000.5, 100.0, 4.5}, false);
    const DVec3 above{4.5, w.World->GetTerrainHeight(4, 4) + 3.0, 4.5};
    const Held kinematic = Place(w, above, true);
    w.Step();
    EXPECT_FALSE(nowhere.Body->IsKinematic());
    EXPECT_FALSE(nowhere.Hold->IsHolding());
    EXPECT_TRUE(kinematic.Body->IsKinematic());
    EXPECT_FALSE(kinematic.Hold->IsHolding());
    // Rendering is what ends a hold; here there was none, so it must not turn the body dynamic.
    w.World->GetChunk(above)->IsRendered = true;
    w.Step(2);
    EXPECT_TRUE(kinematic.Body->IsKinematic()) << "a body that was kinematic stays so";
}

} // namespace
} // namespace hm
