// Keyboard, mouse and fingers into the engine's input state and touches: the state the game
// reads must look the same whichever device wrote it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/client/desktop_input.h"
#include "app/client/touch_input.h"

namespace hm {
namespace {

// Hand-made SDL events, and the calls a browser page would make, are fed to two sources whose
// output is then checked. DesktopInput writes axes, look and buttons into an InputState, while
// TouchInputSource writes a list of touches into a TouchInput. Those results appear when a Frame
// applies them, so most checks concern the edge one frame brings: just begun, held or moved, just
// ended. Quick-slot hooks and client commands answer at once, without a Frame. The event builders
// zero the whole event first, so fields they do not set read as 0.
SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

// Positions are in window units with y down. The default `which` of 0 stands for an ordinary
// mouse; SDL_TOUCH_MOUSEID marks the mouse events SDL synthesizes from real touches.
SDL_Event MouseButton(int x, int y, bool down, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y down. The touch device is
// the same for every event built here, so only the finger id tells two fingers apart.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// One engine frame as the engine runs it: the state advances, then the devices write.
void Frame(DesktopInput& desktop, InputState& input, float now = 0.0f) {
    // Advancing first lets last frame's edges age before new ones are written; the other way
    // round, a press written now would be aged before the test could see it.
    input.Advance();
    desktop.Apply(input, now);
}

TEST(DesktopInput, KeysMoveAndPressLikeAnyOtherController) {
    DesktopInput desktop;
    InputState input;
    desktop.HandleEvent(Key(SDL_SCANCODE_W, true));
    desktop.HandleEvent(Key(SDL_SCANCODE_A, true));
    desktop.HandleEvent(Key(SDL_SCANCODE_SPACE, true));
    Frame(desktop, input, 1.5f);
    EXPECT_FLOAT_EQ(input.vertical, 1.0f);
    EXPECT_FLOAT_EQ(input.horizontal, -1.0f);
    EXPECT_TRUE(input.IsDown(InputButton::Jump));
    EXPECT_FLOAT_EQ(input.Button(InputButton::Jump).pressStartTime, 1.5f);
    // No event arrives, yet space is still down, so the press moves on to Held by itself.
    Frame(desktop, input);
    EXPECT_EQ(input.Button(InputButton::Jump).press, ButtonPress::Held);
    desktop.HandleEvent(Key(SDL_SCANCODE_SPACE, false));
    // A stays down on purpose: only the vertical axis is expected to return to 0.
    desktop.HandleEvent(Key(SDL_SCANCODE_W, false));
    Frame(desktop, input);
    EXPECT_TRUE(input.IsUp(InputButton::Jump));
    EXPECT_FLOAT_EQ(input.vertical, 0.0f);

    const struct {
        SDL_Scancode Key;
        InputButton Button;
    } MAPPED[] = {{SDL_SCANCODE_LSHIFT, InputButton::Run},
                  {SDL_SCANCODE_E, InputButton::Inventory},
                  {SDL_SCANCODE_F5, InputButton::ChangeView},
                  {SDL_SCANCODE_ESCAPE, InputButton::Pause},
                  // Climbing and sinking while flying; space would end the flight.
                  {SDL_SCANCODE_R, InputButton::Up},
                  {SDL_SCANCODE_PAGEUP, InputButton::Up},
                  {SDL_SCANCODE_PAGEDOWN, InputButton::Down},
                  {SDL_SCANCODE_C, InputButton::Down}};
    // Each key is released, with a frame of its own, before the next is pressed. R and Page Up
    // share a button, so without that the second check could pass on the first key's press.
    for (const auto& m : MAPPED) {
        desktop.HandleEvent(Key(m.Key, true));
        Frame(desktop, input);
        EXPECT_TRUE(input.IsDown(m.Button)) << static_cast<int>(m.Button);
        desktop.HandleEvent(Key(m.Key, false));
        Frame(desktop, input);
    }
}

// The browser reports keys by name, not as SDL events; the state it writes must be the same.
TEST(DesktopInput, PageKeysWriteWhatTheSameSdlKeysWrite) {
    DesktopInput sdl, page;
    InputState fromSdl, fromPage;
    sdl.HandleEvent(Key(SDL_SCANCODE_D, true));
    sdl.HandleEvent(Key(SDL_SCANCODE_S, true));
    sdl.HandleEvent(Key(SDL_SCANCODE_E, true));
    page.SetMoveKey(DesktopInput::MoveKey::Right, true);
    page.SetMoveKey(DesktopInput::MoveKey::Back, true);
    page.SetButton(InputButton::Inventory, true);
    // Only the page gets a look, so it is checked against plain numbers and not against the SDL
    // state.
    page.AddLook(3.0f, -2.0f);
    Frame(sdl, fromSdl, 2.0f);
    Frame(page, fromPage, 2.0f);
    EXPECT_FLOAT_EQ(fromPage.horizontal, fromSdl.horizontal);
    EXPECT_FLOAT_EQ(fromPage.vertical, fromSdl.vertical);
    EXPECT_TRUE(fromPage.IsDown(InputButton::Inventory));
    EXPECT_FLOAT_EQ(fromPage.lookX, 3.0f);
    EXPECT_FLOAT_EQ(fromPage.lookY, -2.0f);

    // S and its page twin Back stay held, so the vertical axis must remain -1 while the horizontal
    // one returns to 0.
    sdl.HandleEvent(Key(SDL_SCANCODE_D, false));
    page.SetMoveKey(DesktopInput::MoveKey::Right, false);
    page.SetButton(InputButton::Inventory, false);
    Frame(sdl, fromSdl);
    Frame(page, fromPage);
    EXPECT_FLOAT_EQ(fromPage.horizontal, 0.0f);
    EXPECT_FLOAT_EQ(fromPage.vertical, -1.0f);
    EXPECT_FALSE(fromPage.IsDown(InputButton::Inventory));
    EXPECT_FLOAT_EQ(fromPage.lookX, 0.0f) << "a look lasts one frame";

    int chosen = -1;
    page.SetQuickSlotHook([&chosen](int slot) { chosen = slot; });
    page.ChooseQuickSlot(4);
    EXPECT_EQ(chosen, 4);
}

TEST(DesktopInput, UntouchedKeysLeaveScriptedAxesAndLookAlone) {
    DesktopInput desktop;
    InputState input;
    input.horizontal = 0.5f;
    input.lookX = 3.0f;
    // This frame runs Advance as well as Apply, so neither may clear values set beforehand when
    // the device has had no input.
    Frame(desktop, input);
    EXPECT_FLOAT_EQ(input.horizontal, 0.5f);
    EXPECT_FLOAT_EQ(input.lookX, 3.0f);
}

TEST(DesktopInput, EachWheelStepIsOnePressAndClientKeysAreCommands) {
    DesktopInput desktop;
    InputState input;
    // A wheel has no release event, so one step must supply its own: Down, Up and Idle on three
    // successive frames.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    desktop.HandleEvent(wheel);
    Frame(desktop, input);
    EXPECT_TRUE(input.IsDown(InputButton::NextItem));
    Frame(desktop, input);
    EXPECT_TRUE(input.IsUp(InputButton::NextItem));
    Frame(desktop, input);
    EXPECT_EQ(input.Button(InputButton::NextItem).press, ButtonPress::Idle);

    int chosen = -1;
    desktop.SetQuickSlotHook([&](int slot) { chosen = slot; });
    desktop.HandleEvent(Key(SDL_SCANCODE_3, true));
    // Slots count from 0, so the key labelled 3 chooses slot 2.
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(desktop.HandleEvent(Key(SDL_SCANCODE_F3, true)), ClientCommand::ToggleDebugOverlay);
    EXPECT_EQ(desktop.HandleEvent(Key(SDL_SCANCODE_F11, true)), ClientCommand::ToggleFullscreen);
    // Escape is also mapped to the Pause button, so one event both feeds the state and returns a
    // command.
    EXPECT_EQ(desktop.HandleEvent(Key(SDL_SCANCODE_ESCAPE, true)), ClientCommand::ReleasePointer);
}

TEST(DesktopInput, MouseButtonsAreHitAndUseOnlyWhileThePointerIsCaptured) {
    DesktopInput desktop;
    InputState input;
    desktop.HandleEvent(MouseButton(5, 5, true));
    Frame(desktop, input);
    EXPECT_FALSE(input.IsPressed(InputButton::Primary)) << "an uncaptured mouse is a finger";
    desktop.SetPointerCaptured(true);
    // The button is pressed again because the press made before the capture was not taken as a
    // hit.
    desktop.HandleEvent(MouseButton(5, 5, true));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 20;
    motion.motion.yrel = 10;
    desktop.HandleEvent(motion);
    Frame(desktop, input);
    EXPECT_TRUE(input.IsDown(InputButton::Primary));
    EXPECT_FLOAT_EQ(input.lookX, 20 * DesktopInput::LOOK_PER_PIXEL);
    EXPECT_FLOAT_EQ(input.lookY, -10 * DesktopInput::LOOK_PER_PIXEL) << "mouse down looks down";
    Frame(desktop, input);
    EXPECT_FLOAT_EQ(input.lookX, 0.0f) << "look deltas last one frame";
    // Letting the pointer go (Escape, focus lost) lets go of the held button too.
    desktop.SetPointerCaptured(false);
    // No button-up event is sent; the release must come from the lost capture, and still shows as
    // an Up edge.
    Frame(desktop, input);
    EXPECT_TRUE(input.IsUp(InputButton::Primary));
}

class TouchSourceTest : public ::testing::Test {
protected:
    // The screen is 2000 x 1000 pixels and the window 1000 x 500 units, so one mouse unit is two
    // pixels.
    TouchSourceTest() { source.SetScreen({2000, 1000}, {1000, 500}); }
    // Hides the free Frame above. Nothing advances the touches separately, so Apply itself turns
    // Began into Stationary and drops ended touches.
    void Frame() { source.Apply(touches, input); }

    TouchInputSource source;
    TouchInput touches;
    InputState input;
};

TEST_F(TouchSourceTest, TheMouseIsOneFingerInPixelsWithYUp) {
    // Mouse (100, 50) doubles to (200, 100) pixels, and turning y up gives 1000 - 100 = 900.
    source.HandleEvent(MouseButton(100, 50, true));
    Frame();
    ASSERT_EQ(touches.touches.size(), 1u);
    EXPECT_EQ(touches.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(touches.touches[0].position.x, 200.0f);
    EXPECT_FLOAT_EQ(touches.touches[0].position.y, 900.0f);
    EXPECT_EQ(touches.screenSize, Vec2(2000.0f, 1000.0f));
    Frame();
    EXPECT_EQ(touches.touches[0].phase, TouchPhase::Stationary);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // Ten window units to the right are a delta of 20 pixels.
    motion.motion.x = 110;
    motion.motion.y = 50;
    source.HandleEvent(motion);
    Frame();
    EXPECT_EQ(touches.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(touches.touches[0].deltaPosition.x, 20.0f);
    source.HandleEvent(MouseButton(110, 50, false));
    Frame();
    EXPECT_EQ(touches.touches[0].phase, TouchPhase::Ended);
    // An ended touch stays listed for the one frame that reports it and is gone on the next.
    Frame();
    EXPECT_TRUE(touches.touches.empty());
    // Copies SDL makes of real fingers are not a second finger.
    source.HandleEvent(MouseButton(1, 1, true, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_TRUE(touches.touches.empty());
}

TEST_F(TouchSourceTest, FingersGetTheSmallestFreeIdAndLeaveOtherSourcesAlone) {
    touches.touches.push_back({40, TouchPhase::Moved, {1.0f, 1.0f}, {1.0f, 0.0f}}); // a script's
    // x is 0.25 * 2000 = 500; the ids 0 and 1 are handed out in order of arrival, whatever SDL's
    // own ids are.
    source.HandleEvent(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f));
    source.HandleEvent(Finger(SDL_FINGERDOWN, 1002, 0.75f, 0.5f));
    Frame();
    ASSERT_EQ(touches.touches.size(), 3u);
    EXPECT_EQ(touches.touches[1].fingerId, 0);
    EXPECT_EQ(touches.touches[2].fingerId, 1);
    EXPECT_FLOAT_EQ(touches.touches[1].position.x, 500.0f);
    EXPECT_FLOAT_EQ(touches.touches[2].position.y, 500.0f);
    EXPECT_EQ(touches.touches[0].phase, TouchPhase::Moved) << "not this source's finger";

    source.HandleEvent(Finger(SDL_FINGERUP, 1001, 0.25f, 0.5f));
    Frame();
    // The frame before this reported the first finger as Ended, which frees id 0; the finger still
    // down keeps id 1. Here y is 1000 - 0.1 * 1000 = 900.
    source.HandleEvent(Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.1f));
    Frame();
    const Touch* reused = touches.Find(0);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->phase, TouchPhase::Began) << "id 0 is free again once its finger left";
    EXPECT_FLOAT_EQ(reused->position.y, 900.0f);

    // Both fingers still down are cancelled without any finger-up event.
    source.CancelAll();
    Frame();
    EXPECT_EQ(touches.Find(0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(touches.Find(1)->phase, TouchPhase::Canceled);
}

// The browser's touch identifiers and SDL's fingers are different devices: the same number from
// each is two fingers, and a page finger ends or is cancelled as the page says.
TEST_F(TouchSourceTest, PageFingersAreFingersOfTheirOwnDevice) {
    source.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // Takes id 1, as SDL's finger 5 already holds id 0; 900000 then gets id 2.
    source.FingerDown(5, {300.0f, 200.0f});
    source.FingerDown(900000, {10.0f, 20.0f});
    Frame();
    ASSERT_EQ(touches.touches.size(), 3u);
    EXPECT_EQ(touches.Find(1)->position, Vec2(300.0f, 200.0f)) << "pixels as given, y up";
    EXPECT_EQ(touches.Find(2)->phase, TouchPhase::Began);

    source.FingerMove(5, {320.0f, 200.0f});
    // The last argument chooses the final phase: true gives Canceled, false gives Ended.
    source.FingerUp(900000, {10.0f, 20.0f}, true);
    Frame();
    EXPECT_EQ(touches.Find(0)->phase, TouchPhase::Stationary) << "SDL's finger 5 did not move";
    EXPECT_EQ(touches.Find(1)->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(touches.Find(1)->deltaPosition.x, 20.0f);
    EXPECT_EQ(touches.Find(2)->phase, TouchPhase::Canceled);

    source.FingerUp(5, {320.0f, 200.0f}, false);
    Frame();
    EXPECT_EQ(touches.Find(1)->phase, TouchPhase::Ended);
    Frame();
    // Both page fingers have been reported and dropped, leaving SDL's finger, which was never
    // lifted.
    EXPECT_EQ(touches.touches.size(), 1u);
    EXPECT_EQ(source.ActiveFingers(), 1u);
}

} // namespace
} // namespace hm
