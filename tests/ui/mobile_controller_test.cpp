// The touch dispatcher in the real world scene: the joystick's all-or-nothing axes, taps,
// holds and triple taps on the look area, the HUD's own touches, windows over the world, and
// the jump and fly buttons.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/voxel/controllers/player_controller.h"
#include "touch_hud_fixture.h"

namespace hm {
namespace {

using test::TouchHudTest;

// Feeds raw touches and some key presses into the running scene and reads the result from the
// input state, the dispatcher and the player's height. A touch takes effect when the game steps,
// so tests step between the phases of a gesture. Taps, holds and triple taps differ only by time
// and distance, which is why the waits and offsets are chosen to fall on one side of a limit. Most
// gestures use a new finger number, so that none is taken for the continuation of an earlier one.
TEST_F(TouchHudTest, TheStickCountsOnlyOutsideItsDeadBandAndNeverTravelsPastItsRadius) {
    const MobileUIController& joystick = *mobile->Joystick();
    const Vec2 centre = Centre(MobileController::JOYSTICK);
    // The dead band is _radio, while the limit on the stick's travel checked below is radio().
    const float band = joystick._radio;
    struct Case {
        Vec2 push;
        float horizontal, vertical;
    };
    // Each axis is judged alone and is either 0 or a full 1: a push of 0.8 bands gives 0 and one
    // of 1.2 bands gives 1. The last case goes far beyond the radius on both axes, and both still
    // read 1, not the 0.7 of a normalised diagonal.
    const Case cases[] = {
        {{band * 0.8f, 0.0f}, 0.0f, 0.0f},          {{band * 1.2f, 0.0f}, 1.0f, 0.0f},
        {{-band * 1.2f, 0.0f}, -1.0f, 0.0f},        {{0.0f, band * 1.2f}, 0.0f, 1.0f},
        {{band * 30.0f, band * 30.0f}, 1.0f, 1.0f},
    };
    int finger = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.push.x) + ", " + std::to_string(c.push.y));
        game.Touch(TouchPhase::Began, finger, centre);
        game.Step();
        game.Touch(TouchPhase::Moved, finger, centre + c.push);
        game.Step();
        EXPECT_EQ(joystick.Horizontal(), c.horizontal);
        EXPECT_EQ(joystick.Vertical(), c.vertical);
        // The same values must also arrive in the game's input, where walking reads them.
        EXPECT_EQ(Input().horizontal, c.horizontal);
        EXPECT_EQ(Input().vertical, c.vertical);
        // The finger may be far away, but the stick's picture stays within the radius; the 0.01
        // allows for rounding.
        const Vec3 offset = joystick.StickPosition() - Vec3(centre, 0.0f);
        EXPECT_LE(glm::length(Vec2(offset)), joystick.radio() + 0.01f);
        game.Touch(TouchPhase::Ended, finger, centre + c.push);
        // The stick glides home and the walk stops.
        game.StepSeconds(1.5);
        EXPECT_EQ(Input().horizontal, 0.0f);
        EXPECT_EQ(Input().vertical, 0.0f);
        ++finger;
    }
}

TEST_F(TouchHudTest, AShortStillTapUsesAndALongerOneDoesNot) {
    struct Case {
        double seconds;
        float moved;
        bool isTap;
    };
    // Each refused case breaks one limit only: 0.3 s without moving is too long, and 20 px within
    // 0.1 s is too far. The accepted one stays under both, with 0.2 s and 10 px.
    const Case cases[] = {{0.2, 10.0f, true}, {0.3, 0.0f, false}, {0.1, 20.0f, false}};
    int finger = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, " + std::to_string(c.moved) + " px");
        game.Touch(TouchPhase::Began, finger, OPEN_WORLD);
        game.StepSeconds(c.seconds / 2.0);
        game.Touch(TouchPhase::Moved, finger, OPEN_WORLD + Vec2(c.moved, 0.0f));
        // Leaves out one frame because the step after the lift adds it again: for 0.2 s that is
        // 0.1, then 0.1 less a sixtieth, then the sixtieth.
        game.StepSeconds(c.seconds / 2.0 - 1.0 / 60.0);
        game.Touch(TouchPhase::Ended, finger, OPEN_WORLD + Vec2(c.moved, 0.0f));
        game.Step();
        EXPECT_EQ(Press(InputButton::Secondary), c.isTap ? ButtonPress::Down : ButtonPress::Up);
        // A tap presses both Secondary and AlternateAction, and a touch that is no tap presses
        // neither.
        EXPECT_EQ(Press(InputButton::AlternateAction) == ButtonPress::Down, c.isTap);
        game.StepSeconds(0.7); // past the triple tap's window
        ++finger;
    }
}

TEST_F(TouchHudTest, AFingerHeldStillHitsUntilItLiftsAndOneThatDraggedNeverDoes) {
    game.Touch(TouchPhase::Began, 1, OPEN_WORLD);
    game.StepSeconds(0.4);
    EXPECT_FALSE(Input().IsPressed(InputButton::Primary)) << "not yet half a second";
    // Brings the hold to 0.6 s, so the two checks lie on either side of the half second.
    game.StepSeconds(0.2);
    EXPECT_TRUE(Input().IsPressed(InputButton::Primary));
    EXPECT_TRUE(mobile->IsCanBrokeBlocks());
    game.StepSeconds(1.0);
    EXPECT_TRUE(Input().IsPressed(InputButton::Primary)) << "held down on later frames";
    game.Touch(TouchPhase::Ended, 1, OPEN_WORLD);
    game.Step();
    EXPECT_EQ(Press(InputButton::Primary), ButtonPress::Up);
    game.Step();

    game.Touch(TouchPhase::Began, 2, OPEN_WORLD);
    game.StepSeconds(0.2);
    // Moves 16 px at 0.2 s, before the hold would count. The finger then rests for 1.5 s more, so
    // a hit could only come from forgetting that it had dragged.
    game.Touch(TouchPhase::Moved, 2, OPEN_WORLD + Vec2(0.0f, 16.0f));
    game.StepSeconds(1.5);
    EXPECT_FALSE(Input().IsPressed(InputButton::Primary));
    EXPECT_TRUE(mobile->IsDragged());
    game.Touch(TouchPhase::Ended, 2, OPEN_WORLD + Vec2(0.0f, 16.0f));
    game.Step();
}

TEST_F(TouchHudTest, TheThirdQuickTapActsAndADragInBetweenStartsTheCountAgain) {
    Tap(1, OPEN_WORLD);
    Tap(2, OPEN_WORLD);
    EXPECT_NE(Press(InputButton::Action), ButtonPress::Down);
    Tap(3, OPEN_WORLD);
    EXPECT_EQ(Press(InputButton::Action), ButtonPress::Down);
    // Lets the frame with the Action press pass, so the second round starts without it.
    game.Step();

    Tap(1, OPEN_WORLD);
    Tap(2, OPEN_WORLD);
    game.Touch(TouchPhase::Began, 3, OPEN_WORLD);
    game.Step();
    // 40 px is well past what a tap allows, so this touch is a drag and clears the two taps
    // counted before it.
    game.Touch(TouchPhase::Moved, 3, OPEN_WORLD + Vec2(40.0f, 0.0f));
    game.Step();
    game.Touch(TouchPhase::Ended, 3, OPEN_WORLD + Vec2(40.0f, 0.0f));
    game.Step();
    EXPECT_EQ(mobile->TapCount(), 0);
    // Had the drag not cleared the count, this would be the third tap and would press Action.
    Tap(4, OPEN_WORLD);
    EXPECT_NE(Press(InputButton::Action), ButtonPress::Down) << "one tap into a new count";
    EXPECT_EQ(mobile->TapCount(), 1);
}

TEST_F(TouchHudTest, ADragThatStartsOnTheHudNeverTurnsTheCamera) {
    int finger = 1;
    // The list needs one element type throughout, so the plain literal is wrapped to match the
    // string_view constants.
    for (std::string_view name : {MobileController::PAUSE_BUTTON, std::string_view("InventoryB"),
                                  MobileController::JOYSTICK, MobileController::QUICK_PANEL}) {
        SCOPED_TRACE(std::string(name));
        const Vec2 start = Centre(name);
        game.Touch(TouchPhase::Began, finger, start);
        game.Step();
        // Slides off the button towards the middle of the screen, fast enough to look.
        const Vec2 step = (OPEN_WORLD - start) / 6.0f;
        // Six of these steps reach the open world's point and the last two go a third of the way
        // beyond it, so the finger is checked on the world as well as on the HUD.
        for (int i = 1; i <= 8; ++i) {
            game.Touch(TouchPhase::Moved, finger, start + step * static_cast<float>(i));
            game.Step();
            EXPECT_EQ(Input().lookX, 0.0f);
            EXPECT_EQ(Input().lookY, 0.0f);
        }
        // Longer than the half second after which a finger resting on the world would hit.
        game.StepSeconds(0.7);
        EXPECT_FALSE(Input().IsPressed(InputButton::Primary)) << "nor hits";
        game.Touch(TouchPhase::Ended, finger, start + step * 8.0f);
        game.StepSeconds(1.0);
        ++finger;
    }
    // The same drag begun on the world does turn it.
    game.Touch(TouchPhase::Began, finger, OPEN_WORLD);
    game.Step();
    game.Touch(TouchPhase::Moved, finger, OPEN_WORLD + Vec2(60.0f, 0.0f));
    game.Step();
    // Shows that a drag does turn the view in this setup; without it the zero checks above would
    // also pass if looking never worked.
    EXPECT_GT(Input().lookX, 0.0f);
}

TEST_F(TouchHudTest, WhileAWindowIsOpenNoTouchCountsAndTheLastStateStays) {
    const Vec2 centre = Centre(MobileController::JOYSTICK);
    game.Touch(TouchPhase::Began, 1, centre);
    game.Step();
    game.Touch(TouchPhase::Moved, 1, centre + Vec2(0.0f, 80.0f));
    game.Step();
    // The stick must be up before the window opens, or the later check that the value stays would
    // prove nothing.
    ASSERT_EQ(Input().vertical, 1.0f);

    // Sets the flag directly, since it alone tells the dispatcher that a window is open.
    UIObserver::IsUIOpen = true;
    game.Touch(TouchPhase::Ended, 1, centre + Vec2(0.0f, 80.0f));
    game.Touch(TouchPhase::Began, 2, OPEN_WORLD);
    game.StepSeconds(1.0);
    // The finger on the stick has already lifted, yet the axis keeps its value because touches are
    // not handled while the flag is set.
    EXPECT_EQ(Input().vertical, 1.0f);
    EXPECT_FALSE(Input().IsPressed(InputButton::Primary)) << "a held finger does not hit";
    EXPECT_EQ(mobile->LookFinger(), -1);
    // The second finger lifts before the flag is cleared, so no touch is still down when the
    // dispatcher starts listening again.
    game.Touch(TouchPhase::Ended, 2, OPEN_WORLD);
    game.Step();
    UIObserver::IsUIOpen = false;
}

TEST_F(TouchHudTest, JumpWorksOnlyOutsideFlyModeAndTheFlyButtonFliesOnlyWithAnAllowance) {
    Enter(GameMode::CreativeMode);
    PlayerController* controller = mobile->GetScene().FindFirstActiveComponent<PlayerController>();
    ASSERT_NE(controller, nullptr);
    const auto saved = GameSave::FlyData;
    struct Case {
        bool timed, unlimited;
        bool flies;
    };
    // The one without an allowance last: it opens the offer of more time, which takes the HUD.
    const Case cases[] = {
        {true, false, true},
        {false, true, true},
        {false, false, false},
    };
    int finger = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timed ? "timed" : "") + (c.unlimited ? "unlimited" : ""));
        GameSave::FlyData->IsTimeFlyOn = c.timed;
        GameSave::FlyData->IsUnlimitedFlyOn = c.unlimited;
        // Calls the button's handler directly and reads the press at once, without a step in
        // between.
        mobile->JumpB();
        EXPECT_EQ(Press(InputButton::Jump), ButtonPress::Down) << "walking, jump jumps";
        // Gives the jump time to end, so the fly button is tapped by a player back on the ground.
        game.StepSeconds(1.5);
        Tap(finger++, Centre(MobileController::FLY_BUTTON));
        EXPECT_EQ(mobile->GetFlyMode(), c.flies);
        EXPECT_EQ(controller->IsFlying(), c.flies);
        // Without an allowance fly mode never began, so there is nothing to check in the air or to
        // switch off.
        if (!c.flies)
            continue;
        mobile->JumpB();
        EXPECT_NE(Press(InputButton::Jump), ButtonPress::Down) << "flying, jump does nothing";
        // The second tap ends fly mode, so the next case starts walking again, as its jump check
        // needs.
        Tap(finger++, Centre(MobileController::FLY_BUTTON));
        EXPECT_FALSE(mobile->GetFlyMode());
    }
    GameSave::FlyData = saved;
}

TEST_F(TouchHudTest, TheJumpButtonJumpsByTouchAndFlyUpClimbsOnlyWhileHeld) {
    PlayerController* controller = mobile->GetScene().FindFirstActiveComponent<PlayerController>();
    ASSERT_NE(controller, nullptr);
    // The standing height, against which the jump is measured; it has to be read before the tap.
    const float ground = controller->GetTransform().Position().y;
    Tap(1, Centre(MobileController::JUMP_BUTTON));
    game.StepSeconds(0.15);
    EXPECT_GT(controller->GetTransform().Position().y, ground + 0.3f);
    // Waits for the landing before the game mode changes.
    game.StepSeconds(1.5);

    Enter(GameMode::CreativeMode);
    // Looked up again after the mode change instead of trusting the pointer from before it.
    controller = mobile->GetScene().FindFirstActiveComponent<PlayerController>();
    ASSERT_NE(controller, nullptr);
    Tap(9, Centre(MobileController::FLY_BUTTON));
    ASSERT_TRUE(controller->IsFlying());
    const Vec2 up = Centre(MobileController::FLY_UP_BUTTON);
    game.Touch(TouchPhase::Began, 2, up);
    game.Step();
    // Read once the finger is already down, so only the climb of the following half second counts.
    const float before = controller->GetTransform().Position().y;
    game.StepSeconds(0.5);
    EXPECT_TRUE(Input().IsPressed(InputButton::Up));
    EXPECT_GT(controller->GetTransform().Position().y, before + 1.0f);
    game.Touch(TouchPhase::Ended, 2, up);
    game.Step(2);
    EXPECT_FALSE(Input().IsPressed(InputButton::Up)) << "the climb stops with the finger";
    const float stopped = controller->GetTransform().Position().y;
    game.StepSeconds(0.5);
    // In fly mode the player hovers after the button is released, so the height neither rises nor
    // falls.
    EXPECT_NEAR(controller->GetTransform().Position().y, stopped, 0.01f);
}

TEST_F(TouchHudTest, KeyboardAxesAndLookAreLeftAloneWhileNoFingerTouches) {
    game.SetAxes(0.0f, 1.0f);
    // Many frames pass here; a dispatcher that wrote its idle zero in any of them would wipe out
    // the keyboard's axis.
    game.StepSeconds(0.5);
    EXPECT_EQ(Input().vertical, 1.0f);
    game.SetAxes(0.0f, 0.0f);
    game.Step();
    EXPECT_EQ(Input().vertical, 0.0f);
}

} // namespace
} // namespace hm

namespace hm {
namespace {

using test::TouchHudTest;

TEST_F(TouchHudTest, TheFlyKeyAsksForFlyModeAndLiftsNobodyInSurvival) {
    // Finds the controller anew on each call, since the mode changes in between, and counts a
    // missing one as not flying.
    auto flying = [&] {
        const PlayerController* c = game.ActiveScene().FindFirstActiveComponent<PlayerController>();
        return c != nullptr && c->IsFlying();
    };
    game.Press(InputButton::Fly);
    game.Step();
    game.Release(InputButton::Fly);
    game.Step();
    EXPECT_FALSE(flying()) << "survival worlds do not fly";
    EXPECT_FALSE(mobile->GetFlyMode());

    Enter(GameMode::CreativeMode);
    game.Press(InputButton::Fly);
    game.Step();
    game.Release(InputButton::Fly);
    game.Step();
    EXPECT_TRUE(mobile->GetFlyMode());
    EXPECT_TRUE(flying());
    // The climb button is checked too, because fly mode by key must bring up the same HUD as the
    // fly button does.
    EXPECT_TRUE(Object(MobileController::FLY_UP_BUTTON).ActiveSelf());
    game.Press(InputButton::Fly);
    game.Step();
    game.Release(InputButton::Fly);
    game.Step(2);
    EXPECT_FALSE(mobile->GetFlyMode());
    EXPECT_FALSE(flying()) << "a second press lands";
}

} // namespace
} // namespace hm

namespace hm {
namespace {

using test::TouchHudTest;

TEST_F(TouchHudTest, ASecondFingerOnTheJoystickNeitherTakesNorFreesTheStick) {
    const Vec2 centre = Centre(MobileController::JOYSTICK);
    game.Touch(TouchPhase::Began, 1, centre);
    game.Step();
    game.Touch(TouchPhase::Moved, 1, centre + Vec2(0.0f, 80.0f));
    game.Step();
    ASSERT_EQ(Input().vertical, 1.0f);
    // The offset lies down and to the left, so a stick that followed this finger would lose its
    // upward push.
    game.Touch(TouchPhase::Began, 2, centre + Vec2(-30.0f, -30.0f));
    game.Step();
    game.Touch(TouchPhase::Ended, 2, centre + Vec2(-30.0f, -30.0f));
    // A full second gives a wrongly freed stick time to glide home and show it in the axis.
    game.StepSeconds(1.0);
    EXPECT_EQ(Input().vertical, 1.0f) << "the first finger still holds the stick up";
    // The stick still belongs to the finger that took it first, by its number.
    EXPECT_EQ(mobile->Joystick()->HoldingPointer(), 1);
    game.Touch(TouchPhase::Ended, 1, centre + Vec2(0.0f, 80.0f));
    game.StepSeconds(1.5);
    EXPECT_EQ(Input().vertical, 0.0f);
}

} // namespace
} // namespace hm
