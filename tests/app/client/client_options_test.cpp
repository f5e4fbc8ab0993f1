// The client's flags: what each accepts, and that every mistake is named instead of ignored.
#include <utility>

#include <gtest/gtest.h>

#include "app/client/client_loop.h"
#include "app/client/client_options.h"

namespace hm {
namespace {

// Runs ParseClientOptions on argument lists without a program name and checks both of its results:
// the options, which are empty on failure, and the error text. The accepting tests read the parsed
// fields, and the rejecting one looks for a telling fragment in the message. Two further tests
// check the helpers beside the parser: the usage text against the name tables, and the fog
// distance for a given number of chunks. Each test calls the functions directly, with no window or
// world needed.
TEST(ClientOptions, AcceptsEveryFlag) {
    std::string error;
    const auto o = ParseClientOptions({"--data-dir",
                                       "/tmp/d",
                                       "--world",
                                       "My World",
                                       "--generator",
                                       "Winter",
                                       "--mode",
                                       "CreativeMode",
                                       "--world-seed",
                                       "2147483647",
                                       "--width",
                                       "800",
                                       "--height",
                                       "600",
                                       "--fullscreen",
                                       "--script",
                                       "s.txt",
                                       "--screenshot",
                                       "shot.png",
                                       "--at",
                                       "2.5",
                                       "--quit-after",
                                       "3",
                                       "--visible-distance",
                                       "8",
                                       "--fixed-dt",
                                       "0.02",
                                       "--dump",
                                       "state.json"},
                                      error);
    // Stops the test here on failure, since every line below dereferences o; the parser's message
    // is printed as the reason.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->worldName, "My World");
    EXPECT_EQ(o->generator, WorldGeneratorType::Winter);
    EXPECT_EQ(o->mode, GameMode::CreativeMode);
    // The largest 32-bit signed value, so this is the upper edge of the accepted range; the
    // rejection table holds the next number, 2147483648.
    EXPECT_EQ(o->worldSeed, 2147483647);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 600);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->scriptPath, "s.txt");
    ASSERT_EQ(o->screenshots.size(), 1u);
    EXPECT_EQ(o->screenshots[0].path, "shot.png");
    EXPECT_DOUBLE_EQ(o->screenshots[0].at, 2.5);
    // Presence is asserted before the value is read, because dereferencing an empty optional is
    // undefined.
    ASSERT_TRUE(o->quitAfter);
    EXPECT_DOUBLE_EQ(*o->quitAfter, 3.0);
    EXPECT_EQ(o->visibleDistance, 8);
    ASSERT_TRUE(o->fixedDt);
    EXPECT_DOUBLE_EQ(*o->fixedDt, 0.02);
    EXPECT_EQ(o->dumpPath, "state.json");
}

TEST(ClientOptions, DefaultsPlayTheStandardSurvivalWorld) {
    std::string error;
    const auto o = ParseClientOptions({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->generator, WorldGeneratorType::Standart);
    EXPECT_EQ(o->mode, GameMode::SurvivalMode);
    // For quitAfter and fixedDt this checks that no value is present at all, which differs from a
    // value of zero.
    EXPECT_FALSE(o->quitAfter);
    EXPECT_FALSE(o->fixedDt) << "the real clock unless asked";
    EXPECT_FALSE(o->worldSeed) << "the menu's seed unless asked";
    EXPECT_TRUE(o->screenshots.empty());
    EXPECT_TRUE(o->dumpPath.empty());
}

TEST(ClientOptions, PairsTheKthScreenshotWithTheKthTime) {
    using Shots = std::vector<std::pair<std::string, double>>;
    // Each row gives the arguments and the expected path and time pairs, in order. The second and
    // fourth rows show that the flags need not alternate: the first file takes the first time even
    // when "--at" comes before it or when both files come first.
    const struct {
        std::vector<std::string> Args;
        Shots Expected;
    } CASES[] = {
        {{"--screenshot", "a.png"}, {{"a.png", 0.0}}}, // a lone file is the first frame's
        {{"--at", "2", "--screenshot", "a.png"}, {{"a.png", 2.0}}},
        {{"--screenshot", "a.png", "--at", "1", "--screenshot", "b.png", "--at", "4"},
         {{"a.png", 1.0}, {"b.png", 4.0}}},
        {{"--screenshot", "a.png", "--screenshot", "b.png", "--at", "1", "--at", "4"},
         {{"a.png", 1.0}, {"b.png", 4.0}}},
        // Kept as given, not sorted: each is written when its own time comes.
        {{"--screenshot", "late.png", "--at", "5", "--screenshot", "early.png", "--at", "1"},
         {{"late.png", 5.0}, {"early.png", 1.0}}},
    };
    for (const auto& c : CASES) {
        std::string error;
        const auto o = ParseClientOptions(c.Args, error);
        // Asserting inside the loop ends the whole test at the first row that fails to parse, so
        // later rows are not tried.
        ASSERT_TRUE(o) << c.Args[0] << ": " << error;
        // Copied into plain pairs so one comparison covers count, order, paths and times, and a
        // mismatch prints both lists.
        Shots got;
        for (const ClientScreenshot& shot : o->screenshots)
            got.emplace_back(shot.path, shot.at);
        // Reading Args[1] relies on each row having at least two arguments; a one-argument row
        // added here would read past the end.
        EXPECT_EQ(got, c.Expected) << c.Args[0] << " " << c.Args[1];
    }
}

TEST(ClientOptions, RejectsMistakesWithAMessageNamingThem) {
    // Message is a fragment that must appear somewhere in the error, so the wording around it can
    // change freely. Most fragments hold the flag, the rejected value in quotes or the accepted
    // range, the parts a user needs to correct the command. Rows with a lone flag, such as
    // "--script", cover a value missing at the end of the line.
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } CASES[] = {
        {{"--generator", "Standard"}, "'Standard'"}, // the game's own spelling is Standart
        {{"--mode", "Survival"}, "SurvivalMode or CreativeMode"},
        {{"--width", "12"}, "--width"},
        {{"--height", "720px"}, "'720px'"},
        {{"--quit-after", "-1"}, "--quit-after"},
        {{"--at", "nan"}, "--at"},
        {{"--at", "2"}, "--at needs --screenshot"},
        {{"--world", ""}, "--world needs"},
        {{"--script"}, "needs a value"},
        {{"--visible-distance", "40"}, "2 to 16"},
        {{"--frames", "3"}, "unknown flag '--frames'"},
        {{"--screenshot", "a.png", "--at", "1", "--screenshot", "b.png"}, "2 files and 1 times"},
        {{"--screenshot", "a.png", "--at", "1", "--at", "2"}, "go in pairs"},
        {{"--screenshot", "a.png", "--at", "1", "--screenshot", "a.png", "--at", "2"},
         "a.png is given twice"},
        {{"--fixed-dt", "0"}, "--fixed-dt takes"},
        {{"--fixed-dt", "0.5"}, "at most 1/3"}, // the engine would clamp it
        {{"--fixed-dt", "1/60"}, "'1/60'"},
        {{"--world-seed", "-1"}, "--world-seed takes a whole number from 0"},
        {{"--world-seed", "2147483648"}, "'2147483648'"},
        {{"--dump"}, "needs a value"},
        {{"--dump", ""}, "--dump needs a non-empty value"},
    };
    // Only Args[0] goes into the failure text, because some rows have a single argument.
    for (const auto& c : CASES) {
        // A fresh string for each row, so a message left by an earlier row cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(ParseClientOptions(c.Args, error)) << c.Args[0];
        // find returns npos when the fragment is absent, so not equal means found; the next check
        // uses equal to require that no line break is present.
        EXPECT_NE(error.find(c.Message), std::string::npos) << c.Args[0] << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

// The usage is prose, so it is the one place that spells the names by hand.
TEST(ClientOptions, TheUsageNamesEveryGeneratorAndMode) {
    // The names come from the same tables the loops walk, so adding a generator or mode without
    // mentioning it in the usage fails here.
    const std::string usage = ClientUsage();
    for (const auto& generator : WORLD_GENERATOR_TYPE_NAMES)
        EXPECT_NE(usage.find(generator.Name), std::string::npos) << generator.Name;
    for (const auto& mode : GAME_MODE_NAMES)
        EXPECT_NE(usage.find(mode.Name), std::string::npos) << mode.Name;
}

// The renderer culls past the fog, so a distance asked for on the command line brings a fog
// that reaches it: the draw levels' own pairs, 15 units a chunk elsewhere, and never nearer than
// the lowest level's.
TEST(ClientOptions, AVisibleDistanceBringsAFogThatReachesIt) {
    // At 15 units a chunk, 2 and 4 chunks would give 30 and 60, and both are raised to the floor
    // of 65. From 5 chunks on the product is above it: 5 gives 75, 8 gives 120 and 16 gives 240.
    // The ends, 2 and 16, are the limits that "--visible-distance" accepts.
    const std::pair<int, float> cases[] = {{2, 65.0f},  {4, 65.0f},   {5, 75.0f},  {6, 90.0f},
                                           {8, 120.0f}, {12, 180.0f}, {16, 240.0f}};
    // Exact float comparison works here because these whole numbers are represented without
    // rounding.
    for (const auto& [chunks, fog] : cases)
        EXPECT_EQ(FogForDistance(chunks), fog) << chunks << " chunks";
}

} // namespace
} // namespace hm
