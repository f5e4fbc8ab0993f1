// Shared pieces of the SDK tests: a log capture, a temporary folder and a scoped PATH.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace hm::test {

// Sets PATH for one test and puts the old value back.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& value) {
        if (const char* old = std::getenv("PATH"))
            _old = old;
        setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath() {
        if (_old)
            setenv("PATH", _old->c_str(), 1);
        else
            unsetenv("PATH");
    }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    std::optional<std::string> _old;
};

} // namespace hm::test
