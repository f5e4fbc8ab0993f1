// The engine's log: errors and warnings go to stderr and to any sink a test installs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hm {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the output; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Info lines are quiet by default so tests and headless runs stay readable.
    static void SetMinimumLevel(LogLevel level);
};

} // namespace hm
