// Runs a program through the shell and keeps what it printed (standard output and error
// together) with its exit code, for the tests that start the real executables.
#pragma once

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace hm::test {

struct ProgramRun {
    int ExitCode = -1; // -1 when it could not be started or did not exit normally
    std::string Output;
};

inline ProgramRun RunProgram(const std::string& commandLine) {
    ProgramRun run;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.Output.append(buffer, n);
    const int status = pclose(pipe);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace hm::test
