// The system browser: opens checked http/https addresses through xdg-open, never a shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/detached_process.h"

namespace hm {

class Browser {
public:
    // Starts `program` with `arguments` and returns without waiting for it to end. Tests put a
    // recorder here so that nothing is ever opened.
    using Launcher = std::function<LaunchResult(const std::string& program,
                                                const std::vector<std::string>& arguments)>;

    static constexpr const char* OPENER_PROGRAM = "xdg-open";

    // Launches through LaunchDetached.
    Browser();
    explicit Browser(Launcher launcher);

    // True when the address was accepted and the opener started. A refused address (see
    // CheckBrowserUrl) or an opener that cannot start leaves one warning naming the address
    // and the reason; nothing is thrown.
    bool OpenUrl(std::string_view url);

private:
    Launcher _launcher;
};

} // namespace hm
