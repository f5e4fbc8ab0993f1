// Where the game keeps what belongs to the player: the store file and the world saves.
#pragma once

#include <filesystem>
#include <string_view>

namespace hm {

// The key-value store's file inside the user's data folder.
inline constexpr const char* STORE_FILE_NAME = "store.db";
// The browser build's store (a FileKeyValueStore) beside the worlds.
inline constexpr const char* WEB_STORE_FILE_NAME = "store.txt";

// An override (the `--data-dir` flag) wins; then $XDG_DATA_HOME/hollowmere when that is an
// absolute path; then $HOME/.local/share/hollowmere. Empty arguments count as unset. With
// neither variable usable, a "hollowmere" folder under the working folder is the last resort.
std::filesystem::path ResolveUserDataFolder(std::string_view overridePath,
                                            std::string_view xdgDataHome, std::string_view home);

// The same, reading XDG_DATA_HOME and HOME from the environment.
std::filesystem::path UserDataFolder(std::string_view overridePath = {});

} // namespace hm
