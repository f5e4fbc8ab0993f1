// Doors in the real world scene: placed two cells high, the quarter-turn swing and its
// reversal, the double tap that opens them, and a shut door that stops the player.
#include <gtest/gtest.h>

#include "player/door.h"
#include "player/tools_world.h"

namespace hm {
namespace {

class DoorTest : public test::ToolsWorld {
protected:
    // A door built by the player on the ground cell it looks down at, one ahead along +z.
    Door* BuildDoor() {
        Hold("Door");
        // Looking down at the ground cell in front.
        fps->SetLookAngles(0.0f, 45.0f);
        game.Step(2);
        game.Press(InputButton::Secondary);
        game.Step();
        game.Release(InputButton::Secondary);
        game.Step();
        fps->SetLookAngles(0.0f, 0.0f);
        game.Step();
        return FindDoor();
    }
    Door* FindDoor() {
        std::vector<Door*> doors;
        game.ActiveScene().FindAllComponents(doors);
        return doors.size() == 1 ? doors.front() : nullptr;
    }
    DVec3 Feet() { return TheWorld().ToWorldPosition(player->GetTransform().Position()); }
};

TEST_F(DoorTest, ADoorSwingsAQuarterTurnInPointSixSecondsAndTurnsBackFromWhereItIs) {
    StandAt(0, 0);
    Door* door = BuildDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->CurrentAngle(), 0.0f);

    door->Action();
    game.StepSeconds(0.3);
    EXPECT_TRUE(door->IsRotating());
    EXPECT_NEAR(door->CurrentAngle(), 45.0f, 3.0f);
    game.StepSeconds(0.35);
    EXPECT_FALSE(door->IsRotating());
    EXPECT_TRUE(door->IsOpen());
    EXPECT_EQ(door->CurrentAngle(), 90.0f);

    door->Action();
    game.StepSeconds(0.2);
    const float halfway = door->CurrentAngle();
    EXPECT_NEAR(halfway, 60.0f, 3.0f);
    door->Action();
    game.StepSeconds(0.1);
    EXPECT_GT(door->CurrentAngle(), halfway) << "a second use turns it back where it was";
    game.StepSeconds(0.5);
    EXPECT_EQ(door->CurrentAngle(), 90.0f);
}

TEST_F(DoorTest, APlacedDoorIsTwoCellsHighAndAShutOneStopsThePlayer) {
    StandAt(0, -2);
    Door* door = BuildDoor();
    ASSERT_NE(door, nullptr);
    const DVec3 hinge = TheWorld().ToWorldPosition(door->GetTransform().Position());
    const int doorZ = static_cast<int>(std::floor(hinge.z));
    EXPECT_FALSE(IsEmpty({0, ground, doorZ}));
    EXPECT_TRUE(IsEmpty({0, ground + 1, doorZ})) << "the leaf fills the cell above";

    game.SetAxes(0.0f, 1.0f);
    game.StepSeconds(2.0);
    EXPECT_LT(Feet().z, hinge.z) << "a shut door is a wall";

    door->Action();
    game.StepSeconds(2.0);
    EXPECT_GT(Feet().z, doorZ + 1.5) << "an open one lets the player through";
    game.SetAxes(0.0f, 0.0f);
}

TEST_F(DoorTest, TheDoubleTapOpensTheDoorInFrontOnlyWithinReach) {
    StandAt(0, -1);
    Door* door = BuildDoor();
    ASSERT_NE(door, nullptr);
    game.Press(InputButton::Action);
    game.Step();
    game.Release(InputButton::Action);
    game.StepSeconds(0.7);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_EQ(door->CurrentAngle(), 90.0f);

    door->Action();
    game.StepSeconds(0.7);
    StandAt(0, -8);
    game.Press(InputButton::Action);
    game.Step();
    game.Release(InputButton::Action);
    game.StepSeconds(0.7);
    EXPECT_FALSE(door->IsOpen()) << "beyond the hit range the tap reaches nothing";
}

} // namespace
} // namespace hm
