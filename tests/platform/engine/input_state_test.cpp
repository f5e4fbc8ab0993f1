// InputState: presses age by one step each frame.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/input_state.h"

namespace hm::test {
namespace {

struct AgeCase {
    ButtonPress before;
    ButtonPress after;
};

// Lets GoogleTest print a failing case as two enum numbers instead of raw bytes.
void PrintTo(const AgeCase& c, std::ostream* os) {
    *os << static_cast<int>(c.before) << "->" << static_cast<int>(c.after);
}

class InputStateAdvance : public ::testing::TestWithParam<AgeCase> {};

// Sets two buttons to the same state to show that Advance() handles more than one, and leaves
// Primary alone to show that an idle button stays idle.
TEST_P(InputStateAdvance, MovesEachPressOneStep) {
    InputState input;
    input.Button(InputButton::Jump).press = GetParam().before;
    input.Button(InputButton::Action).press = GetParam().before;
    input.Advance();
    EXPECT_EQ(input.Button(InputButton::Jump).press, GetParam().after);
    EXPECT_EQ(input.Button(InputButton::Action).press, GetParam().after);
    EXPECT_EQ(input.Button(InputButton::Primary).press, ButtonPress::Idle);
}

// Down and Up last for a single step, while Held and Idle stay as they are until a press or
// release.
INSTANTIATE_TEST_SUITE_P(Input, InputStateAdvance,
                         ::testing::Values(AgeCase{ButtonPress::Down, ButtonPress::Held},
                                           AgeCase{ButtonPress::Up, ButtonPress::Idle},
                                           AgeCase{ButtonPress::Held, ButtonPress::Held},
                                           AgeCase{ButtonPress::Idle, ButtonPress::Idle}));

TEST(InputStateTest, PressAndReleaseGoThroughEveryState) {
    InputState input;
    // Press() takes effect without waiting for Advance(): the button counts as both down and
    // pressed, and the given time is stored.
    input.Press(InputButton::Jump, 1.5f);
    EXPECT_TRUE(input.IsDown(InputButton::Jump));
    EXPECT_TRUE(input.IsPressed(InputButton::Jump));
    EXPECT_FLOAT_EQ(input.Button(InputButton::Jump).pressStartTime, 1.5f);
    input.Advance();
    EXPECT_FALSE(input.IsDown(InputButton::Jump));
    EXPECT_TRUE(input.IsPressed(InputButton::Jump));
    // Release() moves Held to Up at once, and only the next Advance() turns Up into Idle.
    input.Release(InputButton::Jump);
    EXPECT_TRUE(input.IsUp(InputButton::Jump));
    EXPECT_FALSE(input.IsPressed(InputButton::Jump));
    input.Advance();
    EXPECT_EQ(input.Button(InputButton::Jump).press, ButtonPress::Idle);
}

TEST(InputStateTest, TheEngineAgesPressesAtTheStartOfEachFrame) {
    Engine engine;
    ButtonPress seenInInput = ButtonPress::Idle;
    engine.Phase(FramePhase::Input).Subscribe([&](const Time&) {
        seenInInput = engine.Input().Button(InputButton::Jump).press;
    });
    // Pressed between frames. Tick() ages the press before it runs the Input phase, so the
    // subscriber sees Held, not Down.
    engine.Input().Press(InputButton::Jump, 0.0f);
    engine.Tick(0.02f);
    EXPECT_EQ(seenInInput, ButtonPress::Held);
}

} // namespace
} // namespace hm::test
