// The two views in the real world scene: the view key takes the camera behind the visible body,
// walking there drives the body's animation, and the key brings the eyes back after the delay.
#include <gtest/gtest.h>

#include "core/game_installer.h"
#include "items/slots_manager.h"
#include "platform/anim/animator.h"
#include "platform/engine/transform.h"
#include "platform/model/box_model.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "player/change_player_controller.h"
#include "player/fill_crosshair.h"
#include "worlds/world_harness.h"

namespace hm {
namespace {

// Switches between the first-person and third-person views in a running world and checks that
// camera, controllers, body model and crosshairs agree. SetUp enters the world, finds the switcher
// through the installer's link, and takes the player and camera from the world itself. Tests then
// act as a player would, through the view key and movement axes, and read the state after stepping
// frames. The last test changes the avatar's selection and armour slots instead, and follows them
// to the models.
class WorldViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnterWorld(game, {});
        // Checked before the world is used below. A fatal failure here ends SetUp, and the test
        // body is then not run.
        ASSERT_NE(VoxelWorld::Of(game.GetEngine().ActiveScene()), nullptr);
        change = GameInstaller::Link<ChangePlayerController>().Get();
        ASSERT_NE(change, nullptr);
        player = test::World(game).PlayerObject.Get();
        camera = test::World(game).MainCamera.Get();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(camera, nullptr);
        fps = player->GetComponent<FirstPersonController>();
        tps = player->GetComponent<ThirdPersonController>();
        ASSERT_NE(tps, nullptr);
        ASSERT_NE(change->GetPlayerVisualObject(), nullptr);
        // The body model sits on the object the switcher hands out, so that object has to be
        // checked first.
        bodyModel = change->GetPlayerVisualObject()->GetComponent<BoxModel>();
        ASSERT_NE(bodyModel, nullptr);
        // Settled on the ground and past the switch delay of the start.
        game.StepSeconds(0.6);
    }

    // Holds the key down for one frame, then releases it and runs three more, so callers look at
    // the view four frames after the press. Whether the switch was accepted is left for the caller
    // to check.
    void PressViewKey() {
        game.Press(InputButton::ChangeView);
        game.Step();
        game.Release(InputButton::ChangeView);
        game.Step(3);
    }

    test::GameHarness game;
    // This and the pointers below are borrowed from the scene and filled in by SetUp; the fixture
    // deletes none of them.
    ChangePlayerController* change = nullptr;
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    FirstPersonController* fps = nullptr;
    ThirdPersonController* tps = nullptr;
    BoxModel* bodyModel = nullptr;
};

TEST_F(WorldViewsTest, TheSceneNamesTheCrosshairsAndHandsThemToTheControllers) {
    Scene& scene = game.ActiveScene();
    GameObject* crosshair = scene.FindByPath("UI/Crosshair");
    GameObject* crosshairTPS = scene.FindByPath("UI/CrosshairTPS");
    GameObject* fill = scene.FindByPath("UI/Crosshair/FillCrosshair");
    ASSERT_NE(crosshair, nullptr);
    ASSERT_NE(crosshairTPS, nullptr);
    ASSERT_NE(fill, nullptr);
    // Compares identity: each controller must hold the very object found by path, not merely some
    // crosshair.
    EXPECT_EQ(fps->Crosshair.Get(), crosshair);
    EXPECT_EQ(tps->Crosshair.Get(), crosshairTPS);
    EXPECT_NE(fill->GetComponent<FillCrosshair>(), nullptr);
    EXPECT_FALSE(crosshair->ActiveSelf()) << "shown only by a finger on the look area";
    EXPECT_FALSE(crosshairTPS->ActiveSelf());
    // At zero scale the fill has no size, so it starts out invisible even when its parent is
    // shown.
    EXPECT_EQ(fill->GetTransform().LocalScale(), Vec3(0.0f));
}

TEST_F(WorldViewsTest, TheViewKeyShowsTheBodyFromBehindAndBringsTheEyesBackAfterTheDelay) {
    // The start state is pinned down first; otherwise a press that did nothing could look like a
    // switch.
    ASSERT_TRUE(change->IsFPSControllerActive());
    EXPECT_FALSE(bodyModel->IsMeshVisible);

    PressViewKey();
    ASSERT_FALSE(change->IsFPSControllerActive());
    EXPECT_TRUE(tps->IsEnabled());
    EXPECT_FALSE(fps->IsEnabled());
    EXPECT_TRUE(bodyModel->IsMeshVisible);
    const Vec3 fromPivot = camera->GetTransform().Position() - tps->Pivot();
    const Vec3 facing = player->GetTransform().Forward();
    // Forward has length one, so the dot product is the camera's offset along the facing
    // direction. A camera 3 behind and 1 above the pivot gives -3, and anything from -1 up fails.
    EXPECT_LT(glm::dot(fromPivot, facing), -1.0f) << "the camera stands behind the body";
    EXPECT_NEAR(glm::length(fromPivot), tps->CurrentCameraDistance(), 1e-3f);
    // A dot product above 0.5 between two directions means they are less than 60 degrees apart,
    // which leaves room for a tilted camera.
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), facing), 0.5f) << "looking at its back";

    // Walking in this view drives the body's animation through the third-person reports.
    game.SetAxes(0.0f, 1.0f);
    game.StepSeconds(0.5);
    // The axes are released without a step, so the animator read below still shows the values from
    // the last walking frame.
    game.SetAxes(0.0f, 0.0f);
    const Animator* bodyAnimator = change->GetAnimator();
    ASSERT_NE(bodyAnimator, nullptr);
    EXPECT_GT(bodyAnimator->GetFloat("Forward"), 0.3f);
    EXPECT_TRUE(bodyAnimator->GetBool("OnGround"));

    // Together with the half second of walking, this puts about a second between the two presses,
    // clear of the switch delay.
    game.StepSeconds(0.5);
    PressViewKey();
    ASSERT_TRUE(change->IsFPSControllerActive());
    EXPECT_TRUE(fps->IsEnabled());
    EXPECT_FALSE(tps->IsEnabled());
    EXPECT_FALSE(bodyModel->IsMeshVisible);
    // The eyes are expected 1.6 above the player's position, which is at the feet.
    const Vec3 eye = player->GetTransform().Position() + Vec3(0.0f, 1.6f, 0.0f);
    EXPECT_LT(glm::length(camera->GetTransform().Position() - eye), 1e-3f) << "back at the eyes";
}

TEST_F(WorldViewsTest, ASecondPressWithinHalfASecondIsRefused) {
    PressViewKey();
    ASSERT_FALSE(change->IsFPSControllerActive());
    // With the few frames of the key presses added, this still falls short of the half second, so
    // the second press comes too early.
    game.StepSeconds(0.2);
    PressViewKey();
    // Had the press been taken, the view would be back in first person; both the switcher and the
    // controller must show that nothing changed.
    EXPECT_FALSE(change->IsFPSControllerActive());
    EXPECT_TRUE(tps->IsEnabled());
}

TEST_F(WorldViewsTest, TheModelsHoldTheSelectedItemAndWearTheArmourOfTheSlots) {
    PlayerAvatar* avatar = player->GetComponent<PlayerAvatar>();
    SlotsManager* slots = player->GetComponent<SlotsManager>();
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(slots, nullptr);
    // The hands are a child of the camera, and the lookup is tested for null before its object is
    // used.
    BoxModel* hands =
        camera->GetTransform().Find("PlayerHands") != nullptr
            ? camera->GetTransform().Find("PlayerHands")->GetGameObject().GetComponent<BoxModel>()
            : nullptr;
    ASSERT_NE(hands, nullptr);
    EXPECT_TRUE(hands->IsViewModel) << "the hands never dip into a wall";
    EXPECT_FALSE(bodyModel->IsViewModel);
    const ItemDefinition* pickaxe = avatar->Catalogue()->FindItem("PickaxeIron");
    const ItemDefinition* helmet = avatar->Catalogue()->FindItem("HelmetGold");
    ASSERT_NE(pickaxe, nullptr);
    ASSERT_NE(helmet, nullptr);

    // Emptying the list first makes the positions predictable: the pickaxe becomes stack 0 and the
    // helmet stack 1, the indexes used below.
    slots->ClearInventory();
    ASSERT_TRUE(avatar->AddInventoryItem(pickaxe, 1.0f, true));
    ASSERT_TRUE(avatar->AddInventoryItem(helmet, 1.0f, true));
    ASSERT_TRUE(avatar->SetSelectedItem(0));
    // The armour column: armour, helm, pants, boots; the helmet is the list's second stack.
    slots->SetArmorIndexesOnLoad({-1, 1, -1, -1});
    // The models are read only after a frame has run with the new selection and armour.
    game.Step();
    EXPECT_EQ(hands->HeldItem, pickaxe);
    // Both views must show the same item, so that switching between them does not change what the
    // player seems to hold.
    EXPECT_EQ(bodyModel->HeldItem, pickaxe);
    EXPECT_EQ(bodyModel->Armor[static_cast<std::size_t>(ArmorSlot::Helm)], "HelmetGold");
    EXPECT_EQ(bodyModel->Armor[static_cast<std::size_t>(ArmorSlot::Armor)], "");

    avatar->UnSelectItem();
    // An index of -1 leaves a slot without a stack. The pickaxe and helmet are still carried, so
    // the checks below show that the models follow selection and slots, not mere possession.
    slots->SetArmorIndexesOnLoad({-1, -1, -1, -1});
    game.Step();
    EXPECT_EQ(hands->HeldItem, nullptr);
    EXPECT_EQ(bodyModel->HeldItem, nullptr);
    EXPECT_EQ(bodyModel->Armor[static_cast<std::size_t>(ArmorSlot::Helm)], "");
}

} // namespace
} // namespace hm
