// The local analytics SDK: a dependency check answered on a worker thread, and named events
// appended as JSON lines to "analytics.log" in the folder it is given.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/sdk/dependency_status.h"

namespace hm {

enum class AnalyticsLogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The application instance events are attributed to; the SDK makes one on first request.
struct AnalyticsApp {
    std::string Name;
};

// Every operation except the answer callback belongs to the thread that owns the SDK (the
// game's main thread). The clock must outlive the SDK.
class AnalyticsSdk {
public:
    using AnswerCallback = std::function<void(DependencyStatus)>;
    // Runs on the checking thread in place of the real check; it may block or sleep.
    using DependencyCheckHook = std::function<DependencyStatus()>;

    static constexpr const char* LOG_FILE_NAME = "analytics.log";

    AnalyticsSdk(std::filesystem::path folder, const Clock& clock);
    // Waits for every dependency check still running, so no answer outlives the SDK.
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // Returns at once; `onAnswer` is called later on another thread. Whatever it touches must
    // be safe to reach from there and must outlive the SDK or be shared with the callback.
    void CheckDependencies(AnswerCallback onAnswer);
    // Applies to checks started afterwards; an empty hook restores the real check.
    void SetDependencyCheckHook(DependencyCheckHook hook);
    // Joins the checks started so far: every answer has been delivered when this returns.
    void WaitForDependencyChecks();

    const AnalyticsApp& DefaultApp();
    bool HasDefaultApp() const { return _app != nullptr; }

    // At Debug every logged event is echoed to the engine log as an info line.
    void SetLogLevel(AnalyticsLogLevel level) { _logLevel = level; }
    AnalyticsLogLevel GetLogLevel() const { return _logLevel; }

    // One line per event, flushed before returning. When the log cannot be opened or written
    // the SDK warns once and drops events from then on.
    void LogEvent(std::string_view name);

    std::filesystem::path LogPath() const { return _folder / LOG_FILE_NAME; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool EnsureOpen();
    void Fail(const std::string& message);

    std::filesystem::path _folder;
    const Clock* _clock;
    std::unique_ptr<std::FILE, FileCloser> _file;
    bool _hasFailed = false;
    AnalyticsLogLevel _logLevel = AnalyticsLogLevel::Info;
    std::unique_ptr<AnalyticsApp> _app;
    DependencyCheckHook _dependencyCheckHook;
    std::vector<std::thread> _checks;
};

} // namespace hm
