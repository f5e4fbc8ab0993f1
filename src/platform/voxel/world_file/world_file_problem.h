// WorldFileProblem: what went wrong with a world file, for the player and for the log.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hm {

// Localisation keys of the player-facing messages, with the English text used when no table
// has them.
constexpr std::string_view WORLD_FILE_DAMAGED_KEY = "WorldFileDamaged";
constexpr std::string_view WORLD_FILE_DAMAGED_TEXT =
    "This world's save could not be read. It was kept aside, and the world starts as newly "
    "generated.";
constexpr std::string_view WORLD_FILE_UNREADABLE_KEY = "WorldFileUnreadable";
constexpr std::string_view WORLD_FILE_UNREADABLE_TEXT =
    "This world's save could not be opened. It is left untouched and will not be overwritten.";
constexpr std::string_view WORLD_FILE_PARTLY_KNOWN_KEY = "WorldFilePartlyKnown";
constexpr std::string_view WORLD_FILE_PARTLY_KNOWN_TEXT =
    "Some blocks, items or objects of this world are unknown to this version. A copy of the "
    "save was kept.";
constexpr std::string_view WORLD_FILE_SAVE_FAILED_KEY = "WorldFileSaveFailed";
constexpr std::string_view WORLD_FILE_SAVE_FAILED_TEXT =
    "The world could not be saved. The previous save is unchanged.";
constexpr std::string_view WORLD_FILE_SAVE_BLOCKED_KEY = "WorldFileSaveBlocked";
constexpr std::string_view WORLD_FILE_SAVE_BLOCKED_TEXT =
    "The world was not saved, so that the save that could not be read is not replaced.";
constexpr std::string_view WORLD_FILE_BAD_NAME_KEY = "WorldFileBadName";
constexpr std::string_view WORLD_FILE_BAD_NAME_TEXT =
    "This world name cannot be saved. Choose a shorter, non-empty name.";

struct WorldFileProblem {
    std::string MessageKey;       // empty: no problem
    std::string Message;          // the English text of the key
    std::string Detail;           // for the log: the file, the offset and what was expected
    std::filesystem::path KeptAs; // where the old file was moved or copied, if anywhere

    bool IsEmpty() const { return MessageKey.empty(); }
    static WorldFileProblem Make(std::string_view key, std::string_view text, std::string detail,
                                 std::filesystem::path keptAs = {}) {
        return {std::string(key), std::string(text), std::move(detail), std::move(keptAs)};
    }
};

} // namespace hm
