// Fishing in the real world scene: ten held seconds to a bite and 0.7 more to the salmon, a
// release that gives nothing, and the warnings for standing in water or aiming at land.
#include <string>

#include <gtest/gtest.h>

#include "platform/loc/localization.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "player/fishing.h"
#include "player/tools_world.h"

namespace hm {
namespace {

class FishingTest : public test::ToolsWorld {
protected:
    void SetUp() override {
        ToolsWorld::SetUp();
        fishing = player->GetComponent<Fishing>();
        ASSERT_NE(fishing, nullptr);
        // A pond two deep whose surface is level with the ground, from two cells ahead.
        for (int x = -3; x <= 3; ++x)
            for (int z = 2; z <= 8; ++z)
                for (int y = ground - 2; y < ground; ++y)
                    TheWorld().SetVoxelKind({x, y, z}, Kind("Water"));
        Hold("FishingRod");
    }
    std::string Text(std::string_view term) { return game.Runtime().GetLocalization().Get(term); }
    void Hold(std::string_view title) { ToolsWorld::Hold(title); }
    void HoldButton(double seconds) {
        game.Press(InputButton::Primary);
        game.StepSeconds(seconds);
    }
    void LetGo() {
        game.Release(InputButton::Primary);
        game.Step();
    }

    Fishing* fishing = nullptr;
};

TEST_F(FishingTest, TenHeldSecondsHookAFishAndPointSevenMoreLandASalmon) {
    StandAt(0, 0, 30.0f);
    HoldButton(9.8);
    EXPECT_TRUE(fishing->IsFishingStart());
    EXPECT_FALSE(fishing->IsFishingComplete());
    EXPECT_TRUE(fps->Crosshair->ActiveSelf()) << "its fill counts the wait down";
    game.StepSeconds(0.6);
    EXPECT_TRUE(fishing->IsFishingComplete()) << "the fish bit";
    EXPECT_EQ(Carried("CatchSalmon"), 0.0f);
    game.StepSeconds(0.9);
    EXPECT_EQ(Carried("CatchSalmon"), 1.0f);
    EXPECT_TRUE(HasMessage(Text("Salmon") + " +1"));
    EXPECT_FALSE(fishing->IsFishingComplete()) << "the next cast starts afresh";
    EXPECT_FALSE(fps->Crosshair->ActiveSelf());
    LetGo();
}

TEST_F(FishingTest, LettingGoBeforeTheBiteGivesNothingAndTheNextPressWaitsTenSecondsAgain) {
    StandAt(0, 0, 30.0f);
    HoldButton(9.0);
    LetGo();
    EXPECT_FALSE(fishing->IsFishingStart());
    game.StepSeconds(2.0);
    EXPECT_EQ(Carried("CatchSalmon"), 0.0f);

    HoldButton(0.1);
    EXPECT_TRUE(fishing->IsFishingStart());
    EXPECT_NEAR(fishing->CurrentTime(), Fishing::FISHING_TIME, 0.2f);
    game.StepSeconds(10.2);
    EXPECT_TRUE(fishing->IsFishingComplete());
    LetGo();
    game.StepSeconds(1.0);
    EXPECT_EQ(Carried("CatchSalmon"), 0.0f) << "let go between the bite and the catch";
}

TEST_F(FishingTest, TheThirdPersonViewFishesThroughItsCrosshair) {
    StandAt(0, 1);
    game.Press(InputButton::ChangeView);
    game.Step();
    game.Release(InputButton::ChangeView);
    game.StepSeconds(0.6);
    auto* tps = player->GetComponent<ThirdPersonController>();
    ASSERT_TRUE(tps->IsEnabled());
    // The crosshair looks through water to the floor, which must lie within its reach.
    tps->ReachDistance = 8.0f;
    tps->SetCameraAngle(0.0f);
    tps->SetCameraPitch(35.0f);
    // The third-person crosshair aims through the pointer; it rests mid-screen.
    const Vec2 screen = game.GetEngine().Touches().screenSize;
    game.GetEngine().Input().screenPosition = Vec3(screen * 0.5f, 0.0f);
    game.Step(2);
    ASSERT_EQ(tps->GetCrosshairHit().voxel.y, ground - 3) << "on the floor under the water";
    const IVec3 floor = tps->GetCrosshairHit().voxel;
    // Ten seconds to the bite, 0.7 more to the catch, counted at the presses' pace.
    HoldButton(11.5);
    LetGo();
    EXPECT_EQ(Carried("CatchSalmon"), 1.0f);
    EXPECT_FALSE(IsEmpty(floor)) << "holding the rod digs nothing";
    EXPECT_EQ(TheWorld().GetVoxelAt(floor).Damage, 0);
}

TEST_F(FishingTest, StandingInWaterOrAimingAtLandWarnsAndNeverStarts) {
    struct Case {
        const char* name;
        int x, z;
        float yaw, pitch;
        std::string_view term;
    };
    const Case cases[] = {
        {"in the pond", 0, 4, 0.0f, 30.0f, Fishing::IN_WATER_TERM},
        {"at the ground behind", 0, 0, 180.0f, 30.0f, Fishing::NO_WATER_TERM},
        {"at the sky", 0, 0, 0.0f, -80.0f, Fishing::NO_WATER_TERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandAt(c.x, c.z);
        fps->SetLookAngles(c.yaw, c.pitch);
        game.Step();
        HoldButton(1.2);
        EXPECT_FALSE(fishing->IsFishingStart());
        EXPECT_TRUE(HasMessage(Text(c.term)));
        LetGo();
    }
}

} // namespace
} // namespace hm
