// Systems found by type: one slot each, and a replaced system that goes away later leaves its
// successor in place.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace hm {
namespace {

// Checks that systems are looked up by their C++ type and come back as the address of the very
// object registered, first on the engine and then on a scene, whose systems are kept separately.
// The two empty structs hold no data and serve only as distinct types to look up.
struct Physics {};
struct Navigation {};

TEST(SystemRegistryTest, EachTypeHasOneSlotThatOnlyItsHolderEmpties) {
    Engine engine;
    EXPECT_EQ(engine.System<Physics>(), nullptr);

    Physics first;
    Navigation nav;
    engine.RegisterSystem(first);
    engine.RegisterSystem(nav);
    EXPECT_EQ(engine.System<Physics>(), &first);
    EXPECT_EQ(engine.System<Navigation>(), &nav);

    Physics second;
    engine.RegisterSystem(second);
    EXPECT_EQ(engine.System<Physics>(), &second);
    // Unregistering names the object, not just the type, so a late call for the replaced one must
    // not empty the slot.
    engine.UnregisterSystem(first);
    EXPECT_EQ(engine.System<Physics>(), &second) << "the replaced system no longer owns the slot";

    engine.UnregisterSystem(second);
    EXPECT_EQ(engine.System<Physics>(), nullptr);
    EXPECT_EQ(engine.System<Navigation>(), &nav);
}

TEST(SystemRegistryTest, ScenesKeepTheirOwnSystemsApartFromTheEngine) {
    Engine engine;
    engine.RegisterScene("World", [](Scene&) {});
    engine.LoadScene("World");
    engine.Tick(0.02f);
    Physics scenePhysics;
    engine.ActiveScene()->RegisterSystem(scenePhysics);
    EXPECT_EQ(engine.ActiveScene()->System<Physics>(), &scenePhysics);
    EXPECT_EQ(engine.System<Physics>(), nullptr);
    EXPECT_EQ(engine.PersistentScene().System<Physics>(), nullptr);
}

} // namespace
} // namespace hm
