// ChangePlayerController: the switch delay, what each view puts in place, the flying state, the
// crosshair and the delayed notice, and the two ways a player asks for a switch.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings_save_data.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "player/change_view_handler.h"
#include "views_scene.h"

namespace hm::test {
namespace {

bool Near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    return glm::length(a - b) <= tolerance;
}

float YawOf(const GameObject& go) {
    return go.GetTransform().EulerAngles().y;
}

// Measures the shorter way round, so angles on both sides of the wrap compare properly. For 350
// and 10 the difference is 340, which becomes 20; for 180 and -180 it is 360, which becomes 0.
float AngleBetween(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

using ChangePlayerControllerTest = ViewsScene;

TEST_F(ChangePlayerControllerTest, RequestsWithinTheDelayAfterASwitchOrTheStartAreRefused) {
    struct Case {
        const char* what;
        float firstAfterStart; // seconds after the scene started
        float secondAfterFirst;
        int expectedSwitches;
    };
    // The times bracket the delay: 0.25 seconds is refused and 0.55 accepted, after a switch as
    // well as after the start. In the last case both requests fall within the start's delay, so
    // neither counts.
    const std::vector<Case> cases{
        {"a double tap", 0.6f, 0.0f, 1},
        {"a second tap a quarter second on", 0.6f, 0.25f, 1},
        {"a second tap after the delay", 0.6f, 0.55f, 2},
        {"a tap right after the start", 0.25f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene restarts the delay that runs from the start. The subscription and the
        // first reading of the view must come after it, so that they belong to the new scene.
        Reload();
        int switches = 0;
        Subscription counter(change->OnChangePlayerController, [&] { ++switches; });
        bool view = change->IsFPSControllerActive();
        int flips = 0;
        StepSeconds(c.firstAfterStart);
        change->ChangeController();
        // Adds 1 if the request changed the view and 0 if it was refused.
        flips += change->IsFPSControllerActive() != view;
        // The second request needs a new baseline. Two accepted switches go from first person to
        // third and back, so compared with the very first view the second one would look like no
        // change.
        view = change->IsFPSControllerActive();
        StepSeconds(c.secondAfterFirst);
        change->ChangeController();
        flips += change->IsFPSControllerActive() != view;
        // The notice comes a tenth of a second after its switch, so the last one needs this time
        // to arrive before the count is checked.
        StepSeconds(0.2f);
        EXPECT_EQ(flips, c.expectedSwitches);
        EXPECT_EQ(switches, c.expectedSwitches) << "one notice per accepted switch";
    }
}

TEST_F(ChangePlayerControllerTest, EachViewPutsItsControllerCameraBodyAndShapesInPlace) {
    ASSERT_TRUE(change->IsFPSControllerActive());
    Rigidbody* rb = character->GetComponent<Rigidbody>();
    CharacterController* shape = character->GetComponent<CharacterController>();
    CapsuleCollider* capsule = character->GetComponent<CapsuleCollider>();
    GameObject* link = Find("Player/PlayerCharacter/CrounchLink");
    GameObject* eye = Find("Player/PlayerCharacter/CamTransFPS");
    GameObject* pivot = Find("Player/PlayerCharacter/CameraPivotTPS");
    GameObject* head = visual->GetTransform().Find("Head") != nullptr
                           ? &visual->GetTransform().Find("Head")->GetGameObject()
                           : nullptr;
    ASSERT_NE(head, nullptr);
    // A yaw other than zero shows that the camera really takes the body's direction and does not
    // just start at its default.
    character->GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});

    SwitchView();
    ASSERT_FALSE(change->IsFPSControllerActive());
    EXPECT_EQ(change->GetController(), tps);
    EXPECT_TRUE(tps->IsEnabled());
    EXPECT_FALSE(fps->IsEnabled());
    // In third person the body hangs under the link object of the character and moves with it.
    // First person detaches it again, as checked after the second switch.
    EXPECT_EQ(visual->GetTransform().Parent(), &link->GetTransform());
    EXPECT_TRUE(Near(visual->GetTransform().LocalPosition(), {0.0f, -0.9f, -0.15f}));
    EXPECT_TRUE(Near(visual->GetTransform().LocalEulerAngles(), Vec3(0.0f)));
    EXPECT_TRUE(bodyModel->IsMeshVisible);
    EXPECT_TRUE(bodyModel->IsHeadVisible);
    EXPECT_TRUE(head->ActiveSelf());
    EXPECT_FALSE(hands->GetComponent<BoxModel>()->IsMeshVisible) << "hands only in first person";
    EXPECT_EQ(camera->GetTransform().Parent(), &pivot->GetTransform());
    EXPECT_LT(AngleBetween(tps->CameraYaw(), 30.0f), 1e-3f) << "the camera starts behind the body";
    // The two shapes take turns: third person uses the capsule with gravity on the rigidbody,
    // first person the character controller with that gravity off. Both at once would give the
    // character two colliding shapes.
    EXPECT_FALSE(shape->IsEnabled());
    EXPECT_TRUE(capsule->IsEnabled());
    EXPECT_TRUE(rb->UseGravity);
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_FALSE(hands->IsEnabled());
    EXPECT_EQ(change->GetAnimator(), body);
    for (const Ref<Animator>& piece : armor->Pieces)
        EXPECT_EQ(piece->RuntimeController, "PlayerThirdPerson");

    // The orbit turned the camera; the first-person view faces where it looked.
    camera->GetTransform().SetPosition({2.0f, 3.0f, -4.0f});
    // The yaw of 75 differs from the body's 30, so the result shows which one won. On the switch
    // the yaw goes to the character, the tilt of 20 to the mouse look, and the camera's own offset
    // is dropped.
    camera->GetTransform().SetEulerAngles({20.0f, 75.0f, 0.0f});
    // Forgets the calls made by the first switch, so the list checked below holds just those made
    // on the way back to first person.
    armor->Calls.clear();
    SwitchView();
    ASSERT_TRUE(change->IsFPSControllerActive());
    EXPECT_EQ(change->GetController(), fps);
    EXPECT_TRUE(fps->IsEnabled());
    EXPECT_FALSE(tps->IsEnabled());
    EXPECT_EQ(visual->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(Near(visual->GetTransform().LocalPosition(), Vec3(0.0f)));
    // Compared through AngleBetween because a half turn may be reported as 180 or as -180.
    EXPECT_LT(AngleBetween(visual->GetTransform().LocalEulerAngles().y, 180.0f), 1e-3f);
    EXPECT_FALSE(bodyModel->IsMeshVisible);
    EXPECT_FALSE(bodyModel->IsHeadVisible);
    EXPECT_FALSE(head->ActiveSelf());
    EXPECT_EQ(armor->Calls, std::vector<std::string>{"HideHelm"});
    EXPECT_TRUE(hands->GetComponent<BoxModel>()->IsMeshVisible);
    EXPECT_LT(AngleBetween(YawOf(*character), 75.0f), 1e-3f);
    EXPECT_EQ(camera->GetTransform().Parent(), &eye->GetTransform());
    EXPECT_TRUE(Near(camera->GetTransform().LocalPosition(), Vec3(0.0f)));
    EXPECT_NEAR(fps->Pitch(), 20.0f, 1e-3f) << "the mouse look starts from the camera's tilt";
    EXPECT_TRUE(shape->IsEnabled());
    EXPECT_FALSE(capsule->IsEnabled());
    EXPECT_FALSE(rb->UseGravity);
    EXPECT_TRUE(hands->IsEnabled());
    EXPECT_FALSE(body->IsEnabled());
    EXPECT_EQ(change->GetAnimator(), hands);
    for (const Ref<Animator>& piece : armor->Pieces)
        EXPECT_EQ(piece->RuntimeController, "PlayerFirstPerson");
}

TEST_F(ChangePlayerControllerTest, FlyingCarriesOverToTheOtherViewBothWays) {
    for (bool isFlying : {true, false}) {
        SCOPED_TRACE(isFlying ? "flying" : "walking");
        Reload();
        // Fetched after Reload, since the body belongs to the scene that was just built.
        Rigidbody* rb = character->GetComponent<Rigidbody>();
        fps->SetFlying(isFlying);
        SwitchView();
        EXPECT_EQ(tps->IsFlying(), isFlying);
        EXPECT_EQ(rb->IsKinematic(), isFlying) << "a flying body must not fall on the way";
        // Flips the state while in third person, so the way back must read it from this
        // controller. Flying goes true, true, then false, false; a value remembered from the first
        // switch would fail.
        tps->SetFlying(!isFlying);
        SwitchView();
        EXPECT_EQ(fps->IsFlying(), !isFlying);
    }
}

TEST_F(ChangePlayerControllerTest, TheLookSensitivityComesFromTheSavedSettingsWhenThereAreAny) {
    tps->HorizontalSpeed = tps->VerticalSpeed = 1.5f;
    fps->MouseLook.XSensitivity = fps->MouseLook.YSensitivity = 1.5f;
    // Two switches visit third person and then first person again, so both controllers have had
    // the chance to overwrite their 1.5.
    SwitchView();
    SwitchView();
    EXPECT_EQ(tps->HorizontalSpeed, 1.5f) << "no settings yet: the controllers keep theirs";
    EXPECT_EQ(fps->MouseLook.XSensitivity, 1.5f);

    GameSave::SettingsData = std::make_shared<SettingsSaveData>();
    GameSave::SettingsData->Sensitivity = 6.5f;
    // A switch applies the saved value to the view being entered, so third person is checked after
    // this one and first person after the next.
    SwitchView();
    EXPECT_EQ(tps->HorizontalSpeed, 6.5f);
    EXPECT_EQ(tps->VerticalSpeed, 6.5f);
    SwitchView();
    EXPECT_EQ(fps->MouseLook.XSensitivity, 6.5f);
    EXPECT_EQ(fps->MouseLook.YSensitivity, 6.5f);
}

TEST_F(ChangePlayerControllerTest, OnlyTheFirstSwitchToThirdPersonHidesTheCrosshairAgainLater) {
    EXPECT_FALSE(crosshair->ActiveSelf()) << "hidden from the start";
    SwitchView();
    EXPECT_FALSE(crosshairTPS->ActiveSelf());
    // A finger on the look area shows it before the tenth of a second is over.
    Step();
    // Shown while the first switch's notice is still pending, which is what lets the test see that
    // notice hide it again.
    change->ChangeCrossairEnabledStatus(true);
    EXPECT_TRUE(crosshairTPS->ActiveSelf());
    // The extra frame makes sure the delay has run out, because the notice can only come on a
    // tick.
    StepSeconds(ChangePlayerController::CHANGED_NOTICE_DELAY + FRAME);
    EXPECT_FALSE(crosshairTPS->ActiveSelf()) << "the first switch hides it again";

    SwitchView();
    EXPECT_FALSE(crosshairTPS->ActiveSelf()) << "first person hides the other view's crosshair";
    SwitchView();
    Step();
    // The same steps as after the first switch to third person, but this time the crosshair must
    // survive the delay.
    change->ChangeCrossairEnabledStatus(true);
    StepSeconds(ChangePlayerController::CHANGED_NOTICE_DELAY + FRAME);
    EXPECT_TRUE(crosshairTPS->ActiveSelf()) << "later switches leave it to the player";
    EXPECT_FALSE(crosshair->ActiveSelf());
}

TEST_F(ChangePlayerControllerTest, TheNoticeComesATenthOfASecondAfterEachChangeOfView) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and are handed the
        // controller.
        void (*act)(ChangePlayerController&);
    };
    // The rows share one scene and depend on their order: the first leaves first person, the
    // second returns to it, and the preview row needs first person to be active.
    const std::vector<Case> cases{
        {"to third person", [](ChangePlayerController& c) { c.ChangeController(); }},
        {"back to first person", [](ChangePlayerController& c) { c.ChangeController(); }},
        {"the inventory preview ends",
         [](ChangePlayerController& c) { c.SetPlayerVisibleWhenFPSActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this wait the second row would be refused, as it follows the first by only half
        // a second of stepping.
        WaitOutDelay();
        std::vector<double> heardAt;
        Subscription listener(change->OnChangePlayerController,
                              [&] { heardAt.push_back(engine->GetTime().time); });
        const double actedAt = engine->GetTime().time;
        c.act(*change);
        EXPECT_TRUE(heardAt.empty()) << "not at once";
        StepSeconds(0.5f);
        ASSERT_EQ(heardAt.size(), 1u);
        // The time is checked from both sides. The lower limit gives way by 1e-6 for rounding, and
        // the upper one by a frame, because the notice falls on the first tick after the delay.
        EXPECT_GE(heardAt[0] - actedAt, ChangePlayerController::CHANGED_NOTICE_DELAY - 1e-6);
        EXPECT_LE(heardAt[0] - actedAt, ChangePlayerController::CHANGED_NOTICE_DELAY + FRAME);
    }
}

TEST_F(ChangePlayerControllerTest, TheInventoryPreviewShowsTheBodyAndPutsItAwayAgain) {
    // The axes start away from zero so that clearing them can be seen. Otherwise a player walking
    // as the window opens would keep walking.
    engine->Input().horizontal = 1.0f;
    engine->Input().vertical = -1.0f;
    change->SetPlayerVisibleWhenFPSActive(true);
    EXPECT_EQ(engine->Input().horizontal, 0.0f) << "the player stops while the window is open";
    EXPECT_EQ(engine->Input().vertical, 0.0f);
    EXPECT_TRUE(bodyModel->IsMeshVisible);
    EXPECT_EQ(visual->GetTransform().Parent(),
              &Find("Player/PlayerCharacter/CrounchLink")->GetTransform());
    change->SetPlayerVisibleWhenFPSActive(false);
    EXPECT_FALSE(bodyModel->IsMeshVisible);
    EXPECT_EQ(visual->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(change->IsFPSControllerActive()) << "the view itself stays";
}

TEST_F(ChangePlayerControllerTest, ALoadedThirdPersonWorldGetsItsControllerBackAfterTheDelay) {
    change->ChangeForTPSOnLoad();
    // Stops 0.1 seconds short of the delay, where first person must still be in control. The next
    // 0.2 seconds end 0.1 past it.
    StepSeconds(ChangePlayerController::TPS_ON_LOAD_DELAY - 0.1f);
    EXPECT_TRUE(fps->IsEnabled());
    StepSeconds(0.2f);
    EXPECT_TRUE(tps->IsEnabled());
    EXPECT_FALSE(fps->IsEnabled());
    // Enabling the controller is not enough: the shapes and gravity must change with it, as in an
    // ordinary switch.
    EXPECT_FALSE(character->GetComponent<CharacterController>()->IsEnabled());
    EXPECT_TRUE(character->GetComponent<CapsuleCollider>()->IsEnabled());
    EXPECT_TRUE(character->GetComponent<Rigidbody>()->UseGravity);
}

TEST_F(ChangePlayerControllerTest, TheViewKeySwitchesUnlessAWindowCoversTheWorld) {
    struct Case {
        const char* what;
        bool isUIOpen;
        bool expectFirstPerson;
    };
    const std::vector<Case> cases{{"no window", false, false}, {"a window open", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reload();
        // Past the start's delay, an open window is the one thing left that can refuse the key.
        WaitOutDelay();
        UIObserver::IsUIOpen = c.isUIOpen;
        // Written where the platform writes input: after the frame's advance of the buttons.
        Subscription press(engine->Phase(FramePhase::Input), [this](const Time& time) {
            engine->Input().Press(InputButton::ChangeView, static_cast<float>(time.time));
        });
        Step();
        // Ends the repeated press but sends no release, so the button stays down through the wait
        // below.
        press.Reset();
        EXPECT_EQ(change->IsFPSControllerActive(), c.expectFirstPerson);
        // Held down, the key does not switch again once the delay is over.
        WaitOutDelay();
        EXPECT_EQ(change->IsFPSControllerActive(), c.expectFirstPerson);
    }
}

TEST_F(ChangePlayerControllerTest, TheViewButtonTintsWhilePressedAndSwitchesOnRelease) {
    GameObject& button = engine->ActiveScene()->CreateObject("ChangeView");
    Image& image = button.AddComponent<Image>();
    constexpr Color NORMAL{1.0f, 1.0f, 1.0f, 1.0f};
    constexpr Color DOWN{0.5f, 0.5f, 0.5f, 1.0f};
    // Both references are left empty, so the handler has to use the image on its own object and
    // find the view switch in the scene.
    auto& handler = button.AddComponent<ChangeViewHandler>(Ref<ChangePlayerController>{},
                                                           Ref<Image>{}, NORMAL, DOWN);
    WaitOutDelay();
    const PointerEventData press{};
    handler.OnPointerDown(press);
    EXPECT_EQ(image.Tint, DOWN);
    EXPECT_TRUE(change->IsFPSControllerActive()) << "a press alone does not switch";
    handler.OnPointerUp(press);
    EXPECT_EQ(image.Tint, NORMAL);
    EXPECT_FALSE(change->IsFPSControllerActive()) << "found the scene's view switch itself";
    // No time passes between the taps, so the second falls within the delay and the view stays in
    // third person.
    handler.OnPointerDown(press);
    handler.OnPointerUp(press);
    EXPECT_FALSE(change->IsFPSControllerActive()) << "a quick second tap is refused";
}

} // namespace
} // namespace hm::test
