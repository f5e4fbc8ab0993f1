// The headless runner's flags: good ones parse, bad ones are named in the message.
#include <gtest/gtest.h>

#include "app/sim_options.h"

namespace hm {
namespace {

// The flags come as separate name and value strings, with --dump as a bare switch. --frames is
// left out because it excludes --seconds, a rule the refusal table in the next test pins down.
TEST(SimOptions, ParsesEveryFlag) {
    std::string error;
    const auto o =
        ParseSimOptions({"--data-dir", "/tmp/d", "--seconds", "2.5", "--dt", "0.02", "--script",
                         "s.txt", "--scene", "World", "--seed", "7", "--dump"},
                        error);
    ASSERT_TRUE(o) << error;
    // These reads go through o, so the ASSERT above must come first: it ends the test with the
    // parser's message before an empty result could be dereferenced.
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_DOUBLE_EQ(o->dt, 0.02);
    EXPECT_EQ(o->scriptPath, "s.txt");
    EXPECT_EQ(o->scene, "World");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_TRUE(o->dump);
    // A length given in seconds leaves frames empty; the parser does not turn 2.5 seconds at a
    // step of 0.02 into a frame count of 125 here.
    EXPECT_FALSE(o->frames);
}

TEST(SimOptions, RefusesBadFlagsWithAClearMessage) {
    // One row pairs an argument list with the complete message it must produce, so rewording a
    // message in the parser means changing its row too.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Several rows sit just past a limit: 0 frames, a 201-byte world name against 200, a seed of
    // 2147483648 against 2147483647. The frame limit of 864000000 equals the longest run, 86400
    // seconds, at the smallest step, 0.0001. The doubled --generator shows that a good first value
    // does not hide a bad second one.
    const Case cases[] = {
        {{"--frame", "3"}, "unknown flag '--frame'"},
        {{"--frames"}, "flag --frames needs a value"},
        {{"--frames", "-1"}, "--frames takes a whole number from 1 to 864000000, not '-1'"},
        {{"--frames", "2x"}, "--frames takes a whole number from 1 to 864000000, not '2x'"},
        {{"--frames", "0"}, "--frames takes a whole number from 1 to 864000000, not '0'"},
        {{"--seconds", "nan"}, "--seconds takes a number from 0 to 86400, not 'nan'"},
        {{"--seconds", "1e300"}, "--seconds takes a number from 0 to 86400, not '1e300'"},
        {{"--seconds", "0.001"},
         "--seconds is shorter than one frame of --dt: the run would play no frame"},
        {{"--dt", "0"}, "--dt takes a number of seconds from 0.0001 to 1, not '0'"},
        {{"--seconds", "3", "--dt", "1e-300"},
         "--dt takes a number of seconds from 0.0001 to 1, not '1e-300'"},
        {{"--world", std::string(201, 'w')},
         "--world '" + std::string(201, 'w') +
             "' is too long: its file name would pass 200 bytes (an unsafe character takes "
             "three)"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--frames", "1", "--seconds", "1"}, "give --frames or --seconds, not both"},
        {{"--world", "W", "--generator", "Flat", "--generator", "Bogus"},
         "--generator takes Standart, Island, Flat, Winter or Mountains, not 'Bogus'"},
        {{"--world", "W", "--world-seed", "-3"},
         "--world-seed takes a whole number from 0 to 2147483647, not '-3'"},
        {{"--world", "W", "--world-seed", "2147483648"},
         "--world-seed takes a whole number from 0 to 2147483647, not '2147483648'"},
        {{"--world-seed", "2"}, "--generator, --mode, --world-seed and --save need --world NAME"},
        {{"--world", "W", "--scene", "MainMenu"},
         "--world plays in the World scene (or from Loading), not 'MainMenu'"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row keeps one row's message from satisfying the next.
        std::string error;
        EXPECT_FALSE(ParseSimOptions(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

// A world played from the loading screen, as the client plays it, with its own seed.
TEST(SimOptions, AWorldCanStartFromTheLoadingScreenWithItsSeed) {
    std::string error;
    // An explicit --scene is kept beside --world, provided it is one that a world can be played
    // from; the table above refuses MainMenu.
    const auto o = ParseSimOptions(
        {"--world", "W", "--scene", "Loading", "--world-seed", "2", "--generator", "Flat"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "Loading");
    EXPECT_EQ(o->worldSeed, 2);
    // With --world alone the scene becomes World and worldSeed stays empty. Since 0 is an accepted
    // seed, a missing seed has to be told apart from a zero one.
    const auto plain = ParseSimOptions({"--world", "W"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->scene, "World");
    EXPECT_FALSE(plain->worldSeed);
}

// The usage is prose, so it is the one place that spells the names by hand.
TEST(SimOptions, TheUsageNamesEveryGeneratorAndMode) {
    const std::string usage = SimUsage();
    // Walking the name tables makes this fail as soon as a generator is added there and the usage
    // text does not mention it.
    for (const auto& generator : WORLD_GENERATOR_TYPE_NAMES)
        EXPECT_NE(usage.find(generator.Name), std::string::npos) << generator.Name;
    for (const auto& mode : GAME_MODE_NAMES)
        EXPECT_NE(usage.find(mode.Name), std::string::npos) << mode.Name;
}

} // namespace
} // namespace hm
