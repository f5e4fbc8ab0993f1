// Where the user's data folder resolves to from the flag and the environment.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/user_data_folder.h"

namespace hm {
namespace {

// Checks which folder is chosen for the user's data, first through a function that takes the
// override and both variables as arguments, then through one that reads HOME and XDG_DATA_HOME
// from the environment. The second test changes these process-wide variables through ScopedEnv,
// whose destructor restores them.
TEST(UserDataFolderTest, ResolvesFromOverrideThenXdgThenHome) {
    struct Case {
        const char* overridePath;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An override is taken as it stands, even when relative, and gets no "hollowmere" added. An
    // XDG path counts only if it is absolute; otherwise the home folder is used.
    const Case cases[] = {
        {"/games/data", "/xdg", "/home/ann", "/games/data"},
        {"relative/dir", "/xdg", "/home/ann", "relative/dir"},
        {"", "/xdg", "/home/ann", "/xdg/hollowmere"},
        {"", "relative/xdg", "/home/ann", "/home/ann/.local/share/hollowmere"},
        {"", "", "/home/ann", "/home/ann/.local/share/hollowmere"},
        {"", "", "", "hollowmere"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveUserDataFolder(c.overridePath, c.xdg, c.home).string(), c.expected)
            << "override [" << c.overridePath << "] xdg [" << c.xdg << "] home [" << c.home << "]";
    }
}

// Puts an environment variable back as it was when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied at once, since changing the variable may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name))
            _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(UserDataFolderTest, ReadsTheEnvironment) {
    ScopedEnv home("HOME", "/home/bo");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/bo");
        EXPECT_EQ(UserDataFolder().string(), "/data/bo/hollowmere");
        EXPECT_EQ(UserDataFolder("/flag").string(), "/flag");
    }
    // The inner block has restored the machine's own value, so it must be unset explicitly.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(UserDataFolder().string(), "/home/bo/.local/share/hollowmere");
}

} // namespace
} // namespace hm
