// The check of a --world name against the world file naming rules.
#include "app/world_name_flag.h"

#include "platform/engine/terminal_text.h"
#include "platform/voxel/world_file/world_file_names.h"

namespace hm {

bool CheckWorldNameFlag(const std::string& name, std::string& error) {
    if (name.empty()) {
        error = "--world needs a world name";
        return false;
    }
    if (!WorldFileName(name)) {
        error = "--world '" + EscapeForTerminal(name) + "' is too long: its file name would pass " +
                std::to_string(WORLD_FILE_NAME_LIMIT) + " bytes (an unsafe character takes three)";
        return false;
    }
    return true;
}

} // namespace hm
