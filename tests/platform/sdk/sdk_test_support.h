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

namespace hm::test {

class LogCapture {
public:
    LogCapture() {
        _previous = Log::SetSink([this](LogLevel level, std::string_view message) {
            _lines.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture() { Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Of(LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [lineLevel, message] : _lines) {
            if (lineLevel == level)
                out.push_back(message);
        }
        return out;
    }
    void Clear() { _lines.clear(); }

private:
    std::vector<std::pair<LogLevel, std::string>> _lines;
    Log::Sink _previous;
};

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-sdk-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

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
