// fork+exec with an intermediate child, so the program is adopted and reaped by the system
// rather than by the game, and a close-on-exec pipe that carries an exec failure back.
#include "platform/sdk/detached_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hm {

namespace {

constexpr const char* DEFAULT_PATH = "/usr/local/bin:/usr/bin:/bin";
// Descriptors past this are left open if the kernel cannot close a range at once; closing a
// few million one by one would stall the launch.
constexpr long MAX_DESCRIPTORS_TO_CLOSE = 65536;

enum Stage : int { FORK_FAILED = 1, EXEC_FAILED = 2 };

struct ChildFailure {
    int stage = 0;
    int error = 0;
};

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The search happens here, before fork, because a forked child of a threaded program may
// only make async-signal-safe calls.
std::string FindProgram(const std::string& program, std::string& error) {
    if (program.find('/') != std::string::npos) {
        if (IsExecutableFile(program))
            return program;
        error = "'" + program + "' is not an executable file";
        return {};
    }
    const char* variable = std::getenv("PATH");
    const std::string_view path = variable && *variable ? variable : DEFAULT_PATH;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view folder = path.substr(start, end - start);
        if (!folder.empty()) {
            std::string candidate(folder);
            candidate += '/';
            candidate += program;
            if (IsExecutableFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    error = "'" + program + "' was not found on PATH";
    return {};
}

long DescriptorLimit() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > static_cast<rlim_t>(MAX_DESCRIPTORS_TO_CLOSE))
        return MAX_DESCRIPTORS_TO_CLOSE;
    return static_cast<long>(limit.rlim_cur);
}

// Everything below runs between fork and exec: async-signal-safe calls only, no allocation.
void ReportFailure(int pipeOut, int stage, int error) {
    const ChildFailure failure{stage, error};
    [[maybe_unused]] const ssize_t written = ::write(pipeOut, &failure, sizeof failure);
}

void CloseInheritedDescriptors(int keep, long limit) {
#if defined(SYS_close_range)
    const bool isLowClosed = keep <= 3 || ::syscall(SYS_close_range, 3u, keep - 1u, 0u) == 0;
    if (isLowClosed && ::syscall(SYS_close_range, keep + 1u, ~0u, 0u) == 0)
        return;
#endif
    for (long fd = 3; fd < limit; ++fd) {
        if (fd != keep)
            ::close(static_cast<int>(fd));
    }
}

[[noreturn]] void RunProgram(const char* path, char* const argv[], int pipeOut, long limit) {
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // An ignored SIGPIPE would be inherited through exec; the program gets the default.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(SIGPIPE, &standard, nullptr);
    const int input = ::open("/dev/null", O_RDONLY);
    if (input > 0) {
        ::dup2(input, 0);
        ::close(input);
    }
    CloseInheritedDescriptors(pipeOut, limit);
    ::execve(path, argv, environ);
    ReportFailure(pipeOut, EXEC_FAILED, errno);
    ::_exit(127);
}

// Keeps the pipe clear of 0..2, which the program's standard streams take over.
int AboveStandardStreams(int fd) {
    if (fd > 2)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

} // namespace

LaunchResult LaunchDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::string error;
    const std::string path = FindProgram(program, error);
    if (path.empty())
        return {false, error};

    std::vector<std::string> strings;
    strings.reserve(arguments.size() + 1);
    strings.push_back(program);
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(strings.size() + 1);
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    const long limit = DescriptorLimit();

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {false, std::string("cannot make a pipe: ") + std::strerror(errno)};
    const int pipeIn = AboveStandardStreams(pipeEnds[0]);
    const int pipeOut = AboveStandardStreams(pipeEnds[1]);
    if (pipeIn < 0 || pipeOut < 0) {
        const int failure = errno;
        if (pipeIn >= 0)
            ::close(pipeIn);
        if (pipeOut >= 0)
            ::close(pipeOut);
        return {false, std::string("cannot make a pipe: ") + std::strerror(failure)};
    }

    const pid_t child = ::fork();
    if (child < 0) {
        const int failure = errno;
        ::close(pipeIn);
        ::close(pipeOut);
        return {false, std::string("cannot start a process: ") + std::strerror(failure)};
    }
    if (child == 0) {
        // The intermediate child only forks the program and exits at once; the program is
        // then an orphan that the system adopts and reaps, and the game reaps this one below.
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            RunProgram(path.c_str(), argv.data(), pipeOut, limit);
        if (grandchild < 0)
            ReportFailure(pipeOut, FORK_FAILED, errno);
        ::_exit(0);
    }
    ::close(pipeOut);

    // Ends at end-of-file, once the program's exec closed the pipe, or with its failure.
    ChildFailure failure;
    std::size_t received = 0;
    auto* bytes = reinterpret_cast<char*>(&failure);
    while (received < sizeof failure) {
        const ssize_t n = ::read(pipeIn, bytes + received, sizeof failure - received);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        received += static_cast<std::size_t>(n);
    }
    ::close(pipeIn);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    if (received == sizeof failure) {
        if (failure.stage == FORK_FAILED)
            return {false, std::string("cannot start a process: ") + std::strerror(failure.error)};
        return {false, "cannot run '" + path + "': " + std::strerror(failure.error)};
    }
    return {true, {}};
}

} // namespace hm
