// Browser: which addresses are opened, what the opener receives, and the real launch through a
// stand-in xdg-open that records its arguments.
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/sdk/browser.h"
#include "platform/sdk/browser_url.h"
#include "platform/sdk/detached_process.h"
#include "sdk_test_support.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

struct Launch {
    std::string program;
    std::vector<std::string> arguments;
};

class BrowserTest : public ::testing::Test {
protected:
    Browser RecordingBrowser(LaunchResult result = {true, {}}) {
        return Browser(
            [this, result](const std::string& program, const std::vector<std::string>& arguments) {
                launches.push_back({program, arguments});
                return result;
            });
    }

    test::LogCapture log;
    std::vector<Launch> launches;
};

TEST_F(BrowserTest, OnlyCleanHttpAndHttpsAddressesAreOpened) {
    struct Case {
        std::string url;
        bool isAccepted;
    };
    const std::vector<Case> cases = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.ORG/Path?q=1&lang=en#top", true},
        {"hTtP://example.org:8080/a/b;c=d", true},
        {"https://example.org./trailing-dot", true},
        {"https://192.0.2.7/", true},
        {"http://[2001:db8::1]:443/x", true},
        {"https://example.org/%7Euser/caf%C3%A9", true},
        {"https://example.org?only=query", true},
        {"https://example.org/$(x)';!*+,", true},
        {"ftp://x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,hi", false},
        {"https://", false},
        {"https:///path", false},
        {"http:example.org", false},
        {"http:/example.org", false},
        {"http://a b", false},
        {" https://example.org", false},
        {"--help", false},
        {"-https://example.org", false},
        {"", false},
        {"https://x\n", false},
        {"https://example.org/\t", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://exa\xC3\xA4mple.org/", false},
        {"https://example.org/caf\xC3\xA9", false},
        {"https://user:secret@example.org/", false},
        {"https://example.org@evil.example/", false},
        {"https://exa_mple.org/", false},
        {"https://-example.org/", false},
        {"https://example-.org/", false},
        {"https://a..b/", false},
        {"https://example.org:/", false},
        {"https://example.org:0/", false},
        {"https://example.org:65536/", false},
        {"https://example.org:80a/", false},
        {"http://[::1/", false},
        {"http://[example]/", false},
        {"https://example.org/a\"b", false},
        {"https://example.org/<script>", false},
        {"https://example.org/a|b", false},
        {"https://example.org/a\\b", false},
        {"https://example.org/a`b`", false},
        {"https://example.org/{x}", false},
        {"https://example.org/[x]", false},
        {"https://example.org/%zz", false},
        {"https://example.org/%4", false},
        {"https://example.org/#a#b", false},
        {"https://example.org/" + std::string(MAX_BROWSER_URL_LENGTH, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("url: " + c.url);
        launches.clear();
        log.Clear();
        Browser browser = RecordingBrowser();
        const BrowserUrlCheck check = CheckBrowserUrl(c.url);
        EXPECT_EQ(check.IsAccepted, c.isAccepted) << check.Reason;
        EXPECT_EQ(check.Reason.empty(), c.isAccepted);

        EXPECT_EQ(browser.OpenUrl(c.url), c.isAccepted);
        const std::vector<std::string> warnings = log.Of(LogLevel::Warning);
        if (c.isAccepted) {
            ASSERT_EQ(launches.size(), 1u);
            EXPECT_EQ(launches[0].program, "xdg-open");
            EXPECT_EQ(launches[0].arguments, std::vector<std::string>{c.url});
            EXPECT_TRUE(warnings.empty());
        } else {
            EXPECT_TRUE(launches.empty());
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(check.Reason), std::string::npos) << warnings[0];
            for (char ch : warnings[0])
                EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "raw byte " << int(ch) << " in the log";
        }
    }
}

TEST_F(BrowserTest, TheWarningNamesTheRefusedAddressInAReadableForm) {
    Browser browser = RecordingBrowser();
    browser.OpenUrl("javascript:alert(\"x\")\n\x1b[2J");
    EXPECT_EQ(log.Of(LogLevel::Warning),
              std::vector<std::string>{
                  "Browser: refused to open \"javascript:alert(\\\"x\\\")\\x0a\\x1b[2J\": the "
                  "address contains a space or a control character."});
}

TEST_F(BrowserTest, AnOpenerThatCannotStartIsAWarningNotACrash) {
    Browser browser = RecordingBrowser({false, "'xdg-open' was not found on PATH"});
    EXPECT_FALSE(browser.OpenUrl("https://example.org/"));
    EXPECT_EQ(log.Of(LogLevel::Warning),
              std::vector<std::string>{"Browser: cannot open \"https://example.org/\": "
                                       "'xdg-open' was not found on PATH."});
}

// A folder with a stand-in opener on PATH, and the system folders after it, so a shell that
// ran the address would find the programs it names.
class RealLauncherTest : public BrowserTest {
protected:
    RealLauncherTest() : path(folder.Path().string() + ":/usr/bin:/bin") {}

    // "@DIR@" in `text` stands for the folder.
    void WriteProgram(const std::string& name, std::string text) {
        const std::string marker = "@DIR@";
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker))
            text.replace(at, marker.size(), folder.Path().string());
        const fs::path file = folder.Path() / name;
        std::ofstream(file) << text;
        fs::permissions(file, fs::perms::owner_all);
    }

    // The stand-in writes its record, then the "done" marker; a bounded wait for that marker.
    bool WaitForDone() {
        for (int i = 0; i < 1000; ++i) {
            if (fs::exists(folder.Path() / "done"))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::string Read(const std::string& name) {
        std::ifstream in(folder.Path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static bool HasChildren() {
        errno = 0;
        return !(::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD);
    }

    test::TempFolder folder;
    test::ScopedPath path;
};

TEST_F(RealLauncherTest, TheAddressReachesXdgOpenLiterallyAsItsOnlyArgument) {
    const std::string dir = folder.Path().string();
    WriteProgram("xdg-open", R"sh(#!/bin/sh
printf '%s' "$#" > "@DIR@/argc"
printf '%s' "$1" > "@DIR@/argv1"
printf '%s' "$(readlink /proc/$$/fd/0)" > "@DIR@/stdin"
: > "@DIR@/done"
)sh");
    // Run by a shell, either part would create a file in the folder.
    const std::string url =
        "https://example.org/a;touch$IFS'" + dir + "/pwned1';b=$(touch$IFS'" + dir + "/pwned2')";
    ASSERT_TRUE(CheckBrowserUrl(url).IsAccepted) << CheckBrowserUrl(url).Reason;

    Browser browser;
    EXPECT_TRUE(browser.OpenUrl(url));
    EXPECT_FALSE(HasChildren()) << "the opener is not left to the game to reap";
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(Read("argc"), "1");
    EXPECT_EQ(Read("argv1"), url);
    EXPECT_EQ(Read("stdin"), "/dev/null");
    EXPECT_FALSE(fs::exists(folder.Path() / "pwned1"));
    EXPECT_FALSE(fs::exists(folder.Path() / "pwned2"));
    EXPECT_TRUE(log.Of(LogLevel::Warning).empty());
}

TEST_F(RealLauncherTest, AMissingOrBrokenOpenerGivesAWarning) {
    {
        SCOPED_TRACE("missing");
        test::ScopedPath onlyEmptyFolder(folder.Path().string());
        Browser browser;
        EXPECT_FALSE(browser.OpenUrl("https://example.org/"));
        EXPECT_EQ(log.Of(LogLevel::Warning),
                  std::vector<std::string>{"Browser: cannot open \"https://example.org/\": "
                                           "'xdg-open' was not found on PATH."});
    }
    {
        // No "#!" line: exec refuses it, and no shell is tried in its place.
        SCOPED_TRACE("not a program");
        log.Clear();
        WriteProgram("xdg-open", ": > \"@DIR@/done\"\n");
        Browser browser;
        EXPECT_FALSE(browser.OpenUrl("https://example.org/"));
        const std::vector<std::string> warnings = log.Of(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("cannot run '" + (folder.Path() / "xdg-open").string() + "'"),
                  std::string::npos)
            << warnings[0];
        EXPECT_FALSE(HasChildren());
        EXPECT_FALSE(fs::exists(folder.Path() / "done"));
    }
}

TEST_F(RealLauncherTest, EmptyPathEntriesNeverMeanTheWorkingFolder) {
    WriteProgram("opener", "#!/bin/sh\n: > \"@DIR@/done\"\n");
    const fs::path previous = fs::current_path();
    fs::current_path(folder.Path());
    test::ScopedPath withEmptyEntries("::/nonexistent:");
    const LaunchResult result = LaunchDetached("opener", {});
    fs::current_path(previous);
    EXPECT_FALSE(result.IsStarted);
    EXPECT_EQ(result.Error, "'opener' was not found on PATH");
}

} // namespace
} // namespace hm
