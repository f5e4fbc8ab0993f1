// Collects the engine's log lines while it lives and puts the previous output back afterwards.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/log.h"

namespace hm::test {

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogCapture {
public:
    LogCapture() {
        _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
            _lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // The texts of the lines of one level, in order.
    std::vector<std::string> Of(LogLevel level) const {
        std::vector<std::string> out;
        for (const LogLine& line : _lines) {
            if (line.level == level)
                out.push_back(line.text);
        }
        return out;
    }
    std::vector<std::string> Errors() const { return Of(LogLevel::Error); }
    bool Contains(std::string_view text) const {
        for (const LogLine& line : _lines) {
            if (line.text.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    Log::Sink _previous;
};

} // namespace hm::test
