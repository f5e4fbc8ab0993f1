// Checking an address and handing it, as one argument, to the opener program.
#include "platform/sdk/browser.h"

#include <utility>

#include "platform/engine/log.h"
#include "platform/sdk/browser_url.h"
#include "platform/sdk/detail/log_text.h"

namespace hm {

Browser::Browser() : _launcher(LaunchDetached) {}

Browser::Browser(Launcher launcher) : _launcher(std::move(launcher)) {}

bool Browser::OpenUrl(std::string_view url) {
    const BrowserUrlCheck check = CheckBrowserUrl(url);
    if (!check.IsAccepted) {
        Log::Warning("Browser: refused to open \"" + detail::TextForLog(url) +
                     "\": " + check.Reason + ".");
        return false;
    }
    // Only the checked address goes through, as a single argument: an address can never
    // be read as an option, since it starts with a scheme.
    const LaunchResult result = _launcher ? _launcher(OPENER_PROGRAM, {std::string(url)})
                                          : LaunchResult{false, "no program launcher is set"};
    if (!result.IsStarted) {
        Log::Warning("Browser: cannot open \"" + detail::TextForLog(url) + "\": " + result.Error +
                     ".");
        return false;
    }
    Log::Info("Browser: opened \"" + detail::TextForLog(url) + "\".");
    return true;
}

} // namespace hm
