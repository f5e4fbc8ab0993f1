// The input script: what each line means, what is refused, and how it replays into a frame.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/input_script.h"
#include "platform/engine/engine.h"

namespace hm {
namespace {

// Turns script text into timed events and replays them into an engine's input. The parsing tests
// check both halves of the result: a good script gives events sorted by time and an empty error, a
// bad one gives an error naming the line and no events. The loading test adds the checks made on
// the file before its text is parsed. The replay tests hand parsed events to an InputScriptPlayer,
// which applies them during the engine's Input phase, one tick at a time.
TEST(InputScriptParse, ReadsEveryActionInTimeOrder) {
    const auto parsed = ParseInputScript(R"(# a comment line
at 0.5 press primary
at 0.25 axes 0 1   # trailing comment
at 1 look -3.5 2
at 1 touch began 2 100 200
at 2 ui "Canvas/Main Menu/Play"
at 2 focus false
at 2 pause on
at 3 scene World
at 3 timescale 0
at 4 quit
at 5 ads closeearly
at 5 damage 7
)");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.events.size(), 12u);
    // The axes line is written second but its time of 0.25 puts it before the press at 0.5.
    EXPECT_EQ(parsed.events[0].action, ScriptAction::Axes);
    EXPECT_EQ(parsed.events[1].action, ScriptAction::Press);
    EXPECT_EQ(parsed.events[1].button, InputButton::Primary);
    // Events of equal time keep their written order: look and touch both stand at 1 and take
    // places 2 and 3, and the three events at 2 follow as places 4 to 6.
    EXPECT_FLOAT_EQ(parsed.events[2].x, -3.5f);
    EXPECT_EQ(parsed.events[3].phase, TouchPhase::Began);
    EXPECT_EQ(parsed.events[3].finger, 2);
    EXPECT_EQ(parsed.events[4].text, "Canvas/Main Menu/Play");
    EXPECT_FALSE(parsed.events[5].flag);
    EXPECT_TRUE(parsed.events[6].flag);
    EXPECT_EQ(parsed.events[7].text, "World");
    EXPECT_EQ(parsed.events[9].action, ScriptAction::Quit);
    EXPECT_EQ(parsed.events[10].action, ScriptAction::Ads);
    EXPECT_EQ(parsed.events[10].text, "closeearly");
    EXPECT_EQ(parsed.events[11].action, ScriptAction::Damage);
    EXPECT_FLOAT_EQ(parsed.events[11].x, 7.0f);
}

// A field takes any text, blanks and an empty one included; a choice takes an option number.
TEST(InputScriptParse, ReadsTypingIntoFieldsAndPickingInChoices) {
    const auto parsed = ParseInputScript(R"(at 1 ui "UI/Pop Up/NameField" type "My World"
at 1 ui NameField type ""
at 2 ui "UI/Pop Up/Mode" pick 3
at 3 ui type
)");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.events.size(), 4u);
    EXPECT_EQ(parsed.events[0].action, ScriptAction::UiType);
    EXPECT_EQ(parsed.events[0].text, "UI/Pop Up/NameField");
    EXPECT_EQ(parsed.events[0].value, "My World");
    // A quoted empty text counts as given and clears the field's value to "", whereas "type" with
    // nothing after it is refused as an error in the table of bad lines.
    EXPECT_EQ(parsed.events[1].value, "");
    EXPECT_EQ(parsed.events[2].action, ScriptAction::UiPick);
    EXPECT_EQ(parsed.events[2].option, 3);
    // With a single word after ui, that word is the widget's name; "type" acts as a keyword only
    // when a name stands before it.
    EXPECT_EQ(parsed.events[3].action, ScriptAction::Ui) << "a widget may be named 'type'";
    EXPECT_EQ(parsed.events[3].text, "type");
}

TEST(InputScriptParse, RefusesBadLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The numeric rows probe different limits. 1e39 is finite as a double but beyond the largest
    // float, about 3.4e38, while 1e30 fits a float and fails the range of 0 to 100. A finger of
    // 1.5 is refused rather than cut down to 1.
    const Case cases[] = {
        {"press primary", "line 1: expected 'at SECONDS ACTION ...'"},
        {"at -1 press primary", "line 1: expected 'at SECONDS ACTION ...'"},
        {"at x press primary", "line 1: expected 'at SECONDS ACTION ...'"},
        {"\nat 1 press jmp", "line 2: unknown button 'jmp'"},
        {"at 1 press", "line 1: press takes one button name"},
        {"at 1 axes 1", "line 1: axes takes two numbers from -1 to 1"},
        // Non-finite and absurd numbers never reach the game state.
        {"at nan press primary", "line 1: expected 'at SECONDS ACTION ...'"},
        {"at inf press primary", "line 1: expected 'at SECONDS ACTION ...'"},
        {"at 1e18 quit", "line 1: a script runs for at most 86400 seconds, not 1e18"},
        {"at 1 axes nan nan", "line 1: axes takes two numbers from -1 to 1"},
        {"at 1 axes inf 0", "line 1: axes takes two numbers from -1 to 1"},
        {"at 1 axes 1e39 0", "line 1: axes takes two numbers from -1 to 1"},
        {"at 1 look nan nan", "line 1: look takes two numbers from -10000 to 10000"},
        {"at 1 look inf 0", "line 1: look takes two numbers from -10000 to 10000"},
        {"at 1 touch began nan 1 1",
         "line 1: touch takes PHASE FINGER X Y (a finger from 0 to 31, pixels within 100000)"},
        {"at 1 touch began 1.5 1 1",
         "line 1: touch takes PHASE FINGER X Y (a finger from 0 to 31, pixels within 100000)"},
        {"at 1 touch began 0 inf 1",
         "line 1: touch takes PHASE FINGER X Y (a finger from 0 to 31, pixels within 100000)"},
        {"at 1 timescale nan", "line 1: timescale takes a number from 0 to 100"},
        {"at 1 timescale inf", "line 1: timescale takes a number from 0 to 100"},
        {"at 1 timescale 1e30", "line 1: timescale takes a number from 0 to 100"},
        {"at 1 touch wiggle 0 1 1", "line 1: unknown touch phase 'wiggle'"},
        {"at 1 ui \"open", "line 1: unclosed quote"},
        {"at 1 focus maybe", "line 1: focus takes true or false"},
        {"at 1 timescale -2", "line 1: timescale takes a number from 0 to 100"},
        {"at 1 dance", "line 1: unknown action 'dance'"},
        {"at 1 ui Field type", "line 1: ui takes a name, or a name and 'type TEXT' or 'pick N'"},
        {"at 1 ui Choice pick -1", "line 1: ui ... pick takes an option number from 0"},
        {"at 1 ui Choice pick 1.5", "line 1: ui ... pick takes an option number from 0"},
        {"at 1 ui \"\" type x", "line 1: ui takes a widget name before 'type'"},
        {"at 1 give Bow", "line 1: give takes an item title and a quantity above 0"},
        {"at 1 give Bow 0", "line 1: give takes an item title and a quantity above 0"},
        {"at 1 give Bow many", "line 1: give takes an item title and a quantity above 0"},
        {"at 1 ads maybe", "line 1: ads takes ready, notready, complete, closeearly or fail"},
        {"at 1 ads", "line 1: ads takes ready, notready, complete, closeearly or fail"},
        {"at 1 damage -3", "line 1: damage takes a number of points of at least 0"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseInputScript(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        // A refused script yields no events, so a caller cannot replay part of it by mistake.
        EXPECT_TRUE(parsed.events.empty()) << c.text;
    }
}

// The second line puts the comment directly after the closing quote, so a comment needs no blank
// before it.
TEST(InputScriptParse, AHashInsideQuotesIsText) {
    const auto parsed = ParseInputScript("at 0.5 ui \"a#b\" # note\nat 1 ui \"x y\"#tail\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.events.size(), 2u);
    EXPECT_EQ(parsed.events[0].text, "a#b");
    EXPECT_EQ(parsed.events[1].text, "x y");
}

// A script file is read whole before the run: anything that is not a regular file of bounded
// size would hang the start or pass as an empty script.
TEST(InputScriptLoad, OnlyABoundedRegularFileIsAScript) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("hm-script-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto big = folder / "big.txt";
    {
        std::ofstream out(big, std::ios::binary);
        const std::string line = "at 1 press primary\n";
        // One line is written for each n from 0 up to the limit, so the file ends 1 to 19 bytes
        // above it. With a limit of 100, n runs 0, 19, ... 95 and six lines of 19 bytes make 114.
        // The lines are valid in themselves, which leaves the size as the reason for refusal.
        for (std::size_t n = 0; n <= MAX_SCRIPT_BYTES; n += line.size())
            out << line;
    }
    const auto good = folder / "good.txt";
    std::ofstream(good) << "at 1 press primary\n";
    struct Case {
        std::string path;
        std::string error; // empty: the script reads
    };
    const Case cases[] = {
        {good.string(), ""},
        {folder.string(), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {big.string(), "a script holds at most"},
        {(folder / "missing.txt").string(), "cannot read script"},
    };
    for (const Case& c : cases) {
        const auto loaded = LoadInputScript(c.path);
        if (c.error.empty()) {
            EXPECT_EQ(loaded.error, "") << c.path;
            EXPECT_EQ(loaded.events.size(), 1u) << c.path;
        } else {
            // Part of the message is enough here, and the full one is printed when the part is not
            // found.
            EXPECT_NE(loaded.error.find(c.error), std::string::npos)
                << c.path << ": " << loaded.error;
            EXPECT_TRUE(loaded.events.empty()) << c.path;
        }
    }
    std::filesystem::remove_all(folder);
}

// Owns an engine and a player and connects them for one script. Run parses, subscribes and ticks
// the first frames; the test then ticks on and reads the engine's state in between. The engine is
// declared before the player, so it is destroyed after it.
class ScriptReplay : public ::testing::Test {
protected:
    void Run(const char* text, int frames) {
        auto parsed = ParseInputScript(text);
        ASSERT_EQ(parsed.error, "");
        player = std::make_unique<InputScriptPlayer>(engine, std::move(parsed.events));
        // The player acts inside the tick, in the Input phase, so a test sees an event's effect
        // once Tick returns. Call Run once per test, as token remembers a single subscription.
        token = engine.Phase(FramePhase::Input).Subscribe([this](const Time&) { player->Apply(); });
        for (int i = 0; i < frames; ++i)
            Tick();
    }
    // Ticks of 0.1 seconds match the script times: an event at 0.1 applies in the first tick, one
    // at 0.3 in the third.
    void Tick() { engine.Tick(0.1f); }
    // The callback uses the player through this, so it is removed before the members are
    // destroyed.
    ~ScriptReplay() override { engine.Phase(FramePhase::Input).Unsubscribe(token); }

    Engine engine;
    std::unique_ptr<InputScriptPlayer> player;
    EventToken token;
};

// Down and Up last one frame each. The press at 0.1 gives Down in frame 1 and Held in frame 2; the
// release at 0.3 gives Up in frame 3 and Idle in frame 4.
TEST_F(ScriptReplay, ButtonsAgeFromDownToHeldAndUpToIdle) {
    Run("at 0.1 press jump\nat 0.3 release jump", 1);
    EXPECT_EQ(engine.Input().Button(InputButton::Jump).press, ButtonPress::Down);
    Tick();
    EXPECT_EQ(engine.Input().Button(InputButton::Jump).press, ButtonPress::Held);
    Tick();
    EXPECT_EQ(engine.Input().Button(InputButton::Jump).press, ButtonPress::Up);
    Tick();
    EXPECT_EQ(engine.Input().Button(InputButton::Jump).press, ButtonPress::Idle);
}

// Look is a movement made within one frame and returns to 0 in the next; axes are a position and
// hold until changed.
TEST_F(ScriptReplay, LookLastsOneFrameWhileAxesStay) {
    Run("at 0.1 look 4 5\nat 0.1 axes 1 -1", 1);
    EXPECT_FLOAT_EQ(engine.Input().lookX, 4.0f);
    Tick();
    EXPECT_FLOAT_EQ(engine.Input().lookX, 0.0f);
    EXPECT_FLOAT_EQ(engine.Input().horizontal, 1.0f);
    EXPECT_FLOAT_EQ(engine.Input().vertical, -1.0f);
}

TEST_F(ScriptReplay, TouchesMoveStandStillAndLeaveAfterEnding) {
    Run("at 0.1 touch began 1 10 10\nat 0.2 touch moved 1 15 12\nat 0.4 touch ended 1 15 12", 1);
    // A reference, so the checks after later ticks read the engine's current list and not a copy.
    auto& touches = engine.Touches().touches;
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    Tick();
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    // The delta is the new position less the last one: (15, 12) - (10, 10) = (5, 2).
    EXPECT_EQ(touches[0].deltaPosition, Vec2(5.0f, 2.0f));
    Tick();
    // No event falls on 0.3, so the finger remains in the list, at rest and with no delta.
    EXPECT_EQ(touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(touches[0].deltaPosition, Vec2(0.0f));
    Tick();
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    // An ended touch stays for the frame that reports it and is gone one tick later.
    Tick();
    EXPECT_TRUE(touches.empty());
}

TEST_F(ScriptReplay, QuitAndTimeScaleApply) {
    Run("at 0.2 timescale 0.5\nat 0.3 quit", 2);
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 0.5f);
    EXPECT_FALSE(player->IsQuitRequested());
    // The quit at 0.3 arrives in the third tick although time now runs at half speed. A script
    // clock that followed timeScale would stand at 0.25 and miss it.
    Tick();
    EXPECT_TRUE(player->IsQuitRequested());
    EXPECT_TRUE(player->IsFinished());
}

} // namespace
} // namespace hm
