// Log output with a replaceable sink.
#include "platform/engine/log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/engine/terminal_text.h"

namespace hm {

namespace {
// Sends each message to the installed sink or, without one, to stderr. The mutex, sink and minimum
// level are function-local statics, so they are created on first use, even when logging starts
// during static initialisation. Write, SetSink and SetMinimumLevel take the same lock.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Warning;
    return level;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "log";
}
} // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    // The analytics dependency answer may log from another thread, hence the lock.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    if (level < MinimumLevel())
        return;
    // Messages carry world names and other outside text: shown, never sent to the terminal.
    const std::string shown = EscapeForTerminal(message);
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), shown.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(SinkMutex());
    MinimumLevel() = level;
}

} // namespace hm
