// Event lines, their escaping and timestamps, and the threaded dependency check.
#include "platform/sdk/analytics_sdk.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/engine/log.h"

namespace hm {

namespace {

// Length of the well-formed UTF-8 sequence starting at `i`, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Overlong forms and UTF-16 surrogates are not characters.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    }
    return length;
}

// A JSON string body. Bytes that are not UTF-8 become U+FFFD so the line stays valid JSON.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

// "2026-12-23T04:44:17.123Z": UTC, always three fraction digits, truncated not rounded so a
// line never claims a later millisecond than the clock read.
std::string UtcTimestamp(const Clock& clock) {
    const DateTime utc = clock.UtcNow();
    const auto milliseconds =
        static_cast<int>(utc.FractionTicks() / (DateTime::TICKS_PER_SECOND / 1000));
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.Year(),
                  utc.Month(), utc.Day(), utc.Hour(), utc.Minute(), utc.Second(), milliseconds);
    return buffer;
}

} // namespace

AnalyticsSdk::AnalyticsSdk(std::filesystem::path folder, const Clock& clock)
    : _folder(std::move(folder)), _clock(&clock) {}

AnalyticsSdk::~AnalyticsSdk() {
    WaitForDependencyChecks();
}

void AnalyticsSdk::CheckDependencies(AnswerCallback onAnswer) {
    try {
        _checks.emplace_back([hook = _dependencyCheckHook, onAnswer] {
            const DependencyStatus status = hook ? hook() : DependencyStatus::Available;
            if (onAnswer)
                onAnswer(status);
        });
    } catch (const std::system_error& error) {
        // No thread to answer from: answer "failed" here rather than never.
        Log::Error(std::string("Analytics: cannot start the dependency check: ") + error.what());
        if (onAnswer)
            onAnswer(DependencyStatus::Failed);
    }
}

void AnalyticsSdk::SetDependencyCheckHook(DependencyCheckHook hook) {
    _dependencyCheckHook = std::move(hook);
}

void AnalyticsSdk::WaitForDependencyChecks() {
    for (std::thread& check : _checks) {
        if (check.joinable())
            check.join();
    }
    _checks.clear();
}

const AnalyticsApp& AnalyticsSdk::DefaultApp() {
    if (!_app)
        _app = std::make_unique<AnalyticsApp>(AnalyticsApp{"default"});
    return *_app;
}

void AnalyticsSdk::LogEvent(std::string_view name) {
    if (!EnsureOpen())
        return;
    std::string line = "{\"time\":\"" + UtcTimestamp(*_clock) + "\",\"event\":";
    AppendJsonString(line, name);
    line += "}\n";
    // Flushed per line: a crash later in the session keeps every event written before it.
    if (std::fwrite(line.data(), 1, line.size(), _file.get()) != line.size() ||
        std::fflush(_file.get()) != 0) {
        const int error = errno;
        Fail("Analytics: cannot write to '" + LogPath().string() + "': " + std::strerror(error) +
             "; further events are dropped.");
        return;
    }
    if (_logLevel == AnalyticsLogLevel::Debug)
        Log::Info("Analytics event: " + std::string(name));
}

bool AnalyticsSdk::EnsureOpen() {
    if (_file)
        return true;
    if (_hasFailed)
        return false;
    std::error_code ignored;
    // A missing folder is made; any other problem shows up as the open failing below.
    std::filesystem::create_directories(_folder, ignored);
    _file.reset(std::fopen(LogPath().c_str(), "ab"));
    if (!_file) {
        const int error = errno;
        Fail("Analytics: cannot open '" + LogPath().string() +
             "' for appending: " + std::strerror(error) + "; events are dropped.");
        return false;
    }
    return true;
}

void AnalyticsSdk::Fail(const std::string& message) {
    _hasFailed = true;
    _file.reset();
    Log::Warning(message);
}

} // namespace hm
