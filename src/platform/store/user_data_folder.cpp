// The user's data folder from the override flag and the environment.
#include "platform/store/user_data_folder.h"

#include <cstdlib>

namespace hm {

namespace {
constexpr const char* FOLDER_NAME = "hollowmere";

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}
} // namespace

std::filesystem::path ResolveUserDataFolder(std::string_view overridePath,
                                            std::string_view xdgDataHome, std::string_view home) {
    if (!overridePath.empty())
        return std::filesystem::path(overridePath);
    // A relative XDG_DATA_HOME is invalid by the convention that defines it and must be ignored;
    // honouring it would scatter saves into whatever folder the game was started from.
    if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / FOLDER_NAME;
    if (!home.empty())
        return std::filesystem::path(home) / ".local" / "share" / FOLDER_NAME;
    return std::filesystem::path(FOLDER_NAME);
}

std::filesystem::path UserDataFolder(std::string_view overridePath) {
    return ResolveUserDataFolder(overridePath, Env("XDG_DATA_HOME"), Env("HOME"));
}

} // namespace hm
