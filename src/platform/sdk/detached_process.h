// Starting another program without a shell and without waiting for it: the browser's way out.
#pragma once

#include <string>
#include <vector>

namespace hm {

struct LaunchResult {
    bool IsStarted = false;
    // Why the program did not start; empty when it did.
    std::string Error;
};

// Runs `program` (a name looked up on PATH, or a path holding a '/') with `arguments` as its
// argv[1..], each passed as one element exactly as given: no shell ever sees them. Returns
// once the program has been executed or has failed to be, not when it ends. The program is
// detached: it leaves no zombie behind, runs in a session of its own, reads /dev/null and
// inherits none of the caller's files other than stdout and stderr. Empty entries of PATH
// are skipped, so a program is never picked up from the working folder by accident.
LaunchResult LaunchDetached(const std::string& program, const std::vector<std::string>& arguments);

} // namespace hm
