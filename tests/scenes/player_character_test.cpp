// The world scene's player driven by its first-person controller through the real game: walking
// over the flat world's ground, and breaking the voxel under the crosshair to pick up its drop.
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "scenes/voxel_world_section.h"
#include "worlds/world_harness.h"

namespace hm {
namespace {

class PlayerCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnterWorld(game, {});
        ASSERT_NE(VoxelWorld::Of(game.GetEngine().ActiveScene()), nullptr);
        ASSERT_TRUE(test::World(game).IsInitialised());
        player = test::World(game).PlayerObject.Get();
        ASSERT_NE(player, nullptr);
        controller = player->GetComponent<FirstPersonController>();
        ASSERT_NE(controller, nullptr);
        avatar = player->GetComponent<PlayerAvatar>();
        ASSERT_NE(avatar, nullptr);
        // Settle onto the ground.
        game.StepSeconds(0.5);
    }

    DVec3 Feet() { return test::World(game).ToWorldPosition(player->GetTransform().Position()); }
    double GroundUnder(const DVec3& feet) {
        return static_cast<double>(test::World(game).GetTerrainHeight(feet));
    }
    float CarriedQuantity() const {
        float total = 0.0f;
        for (const ItemStack& stack : avatar->GetPlayerItems())
            if (stack.item != nullptr)
                total += stack.quantity;
        return total;
    }

    test::GameHarness game;
    GameObject* player = nullptr;
    FirstPersonController* controller = nullptr;
    PlayerAvatar* avatar = nullptr;
};

TEST_F(PlayerCharacterTest, ThePlayerStandsOnTheTerrainAndWalksForwardOverIt) {
    EXPECT_EQ(player->GetTransform().Parent()->GetGameObject().Name(), "Player");
    EXPECT_EQ(player->Name(), PLAYER_CHARACTER_OBJECT);
    const DVec3 start = Feet();
    EXPECT_NEAR(start.y, GroundUnder(start), 0.05) << "placed on the ground, not inside it";

    game.SetAxes(0.0f, 1.0f);
    for (int second = 0; second < 2; ++second) {
        game.StepSeconds(1.0);
        const DVec3 feet = Feet();
        EXPECT_GE(feet.y, GroundUnder(feet) - 0.05) << "never sinks into the ground";
        EXPECT_LT(feet.y, GroundUnder(feet) + 0.5) << "walks on it, does not rise";
    }
    game.SetAxes(0.0f, 0.0f);
    const DVec3 end = Feet();
    // Walking speed for two seconds, less the start-up.
    EXPECT_GT(std::hypot(end.x - start.x, end.z - start.z), 4.0);

    // Stopped: the player stays where it is.
    game.StepSeconds(0.5);
    const DVec3 rest = Feet();
    game.StepSeconds(0.5);
    EXPECT_NEAR(std::hypot(Feet().x - rest.x, Feet().z - rest.z), 0.0, 1e-3);
}

TEST_F(PlayerCharacterTest, HoldingPrimaryOnTheGroundBreaksTheVoxelAndItsDropIsPickedUp) {
    // Look down at the ground just in front of the feet.
    game.Look(0.0f, -60.0f / controller->MouseLook.YSensitivity);
    game.Step();
    EXPECT_NEAR(controller->Pitch(), 60.0f, 1e-3);
    ASSERT_TRUE(controller->IsCrosshairOnBlock());
    const int groundTop = static_cast<int>(GroundUnder(Feet())) - 1;
    const float carried = CarriedQuantity();

    // A plant on the ground stops the ray first; the hits clear it, then reach the ground.
    game.Press(InputButton::Primary);
    std::optional<IVec3> target;
    for (int i = 0; i < 20 * 60; ++i) {
        game.Step();
        if (!target && controller->IsCrosshairOnBlock() &&
            controller->GetCrosshairHit().voxel.y == groundTop)
            target = controller->GetCrosshairHit().voxel;
        if (target && test::World(game).GetVoxelAt(*target).Kind == 0)
            break;
    }
    game.Release(InputButton::Primary);
    ASSERT_TRUE(target) << "the crosshair reached the ground's top voxel";
    ASSERT_EQ(test::World(game).GetVoxelAt(*target).Kind, 0) << "the voxel breaks under the hits";

    for (int i = 0; i < 5 * 60 && CarriedQuantity() <= carried; ++i)
        game.Step();
    EXPECT_GT(CarriedQuantity(), carried) << "the dropped item reached the avatar's items";
}

} // namespace
} // namespace hm
