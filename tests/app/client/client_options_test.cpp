// The client's flags: what each accepts, and that every mistake is named instead of ignored.
#include <gtest/gtest.h>

#include "app/client/client_options.h"

namespace hm {
namespace {

// Checks ParseClientOptions through its two results: the options, which are empty when parsing
// fails, and the error string, which then holds the message. One test sets the flags together with
// values unlike the defaults it later checks, one passes no flags, and one walks a table of bad
// command lines.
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
                                       "8"},
                                      error);
    // Stops the test when parsing failed, because the lines below dereference o; the parser's
    // message is printed with the failure.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->worldName, "My World");
    EXPECT_EQ(o->generator, WorldGeneratorType::Winter);
    EXPECT_EQ(o->mode, GameMode::CreativeMode);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 600);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->scriptPath, "s.txt");
    EXPECT_EQ(o->screenshotPath, "shot.png");
    EXPECT_DOUBLE_EQ(o->screenshotAt, 2.5);
    // quitAfter is an optional inside the options, so it is tested for a value before it is read.
    ASSERT_TRUE(o->quitAfter);
    EXPECT_DOUBLE_EQ(*o->quitAfter, 3.0);
    EXPECT_EQ(o->visibleDistance, 8);
}

TEST(ClientOptions, DefaultsPlayTheStandardSurvivalWorld) {
    std::string error;
    const auto o = ParseClientOptions({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->generator, WorldGeneratorType::Standart);
    EXPECT_EQ(o->mode, GameMode::SurvivalMode);
    // Without the flag the value is absent, which differs from a time of 0.
    EXPECT_FALSE(o->quitAfter);
    EXPECT_TRUE(o->screenshotPath.empty());
}

TEST(ClientOptions, RejectsMistakesWithAMessageNamingThem) {
    // Message is a fragment the error must contain, not the whole text, so the wording around it
    // can change. Beyond wrong names, the rows cover a number with trailing text (720px), a
    // negative time, nan, a flag that needs another, an empty value, a value left out and a number
    // outside its range.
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
    };
    for (const auto& c : CASES) {
        // Declared inside the loop so that a message left by one row cannot satisfy the check of
        // the next.
        std::string error;
        EXPECT_FALSE(ParseClientOptions(c.Args, error)) << c.Args[0];
        EXPECT_NE(error.find(c.Message), std::string::npos) << c.Args[0] << ": " << error;
    }
}

} // namespace
} // namespace hm
