// Startup: the steps that hollowmere and hollowmere-sim take alike before and around their own
// play: the command line, the input script, the game booted, the world to play announced.
// Every failure is one line on stderr that starts with the program's name, and an exit code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_runtime.h"
#include "app/input_script.h"
#include "app/sim_world.h"

namespace hm {

class Startup {
public:
    template <class Options>
    using ParseFlags = std::optional<Options> (*)(const std::vector<std::string>& args,
                                                  std::string& error);

    // `dataErrorCode`: how the run exits when a data file does not load.
    Startup(const char* program, const char* usage, int dataErrorCode);

    // Prints "<program>: <line>" on stderr.
    void Say(const std::string& line) const;
    // Says the message and gives back `code`, for main to return.
    int Fail(const std::string& message, int code = 2) const;

    template <class Options>
    struct Inputs {
        Options Flags;
        std::vector<ScriptEvent> Script; // the events of the script the flags name, if any
    };

    // The options of the command line and the script they name, or nothing when the run ends
    // here with `exitCode`: 2 after a bad flag (its line and the usage on stderr) or a script
    // that does not read, 0 after --help (the usage on stdout). The script is read before the
    // game boots, so a mistyped one costs no start.
    template <class Options>
    std::optional<Inputs<Options>> ReadInputs(int argc, char** argv, ParseFlags<Options> parse,
                                              int& exitCode) const {
        std::string error;
        std::optional<Options> options =
            parse(std::vector<std::string>(argv + 1, argv + argc), error);
        if (!options) {
            exitCode = RefuseFlags(error);
            return std::nullopt;
        }
        if (options->help) {
            exitCode = PrintUsage();
            return std::nullopt;
        }
        std::optional<std::vector<ScriptEvent>> script = ReadScript(options->scriptPath, exitCode);
        if (!script)
            return std::nullopt;
        return Inputs<Options>{std::move(*options), std::move(*script)};
    }

    // Boots the game and hands it to `play`, whose value is the exit code. A data file that does
    // not load, at boot or while playing, ends the run naming the file and the reason.
    int Run(const RuntimeOptions& options, const std::function<int(GameRuntime&)>& play) const;

    // Fills the world settings as the menu would for this world (see PrepareSimWorld) and names
    // the world on stderr, e.g. "playing the new world 'W' (Island, seed 100, SurvivalMode)".
    // A listed world whose metadata does not read is refused instead (its Refusal is set and
    // said on stderr); the caller then ends the run with exit code 1.
    SimWorldStart StartWorld(GameRuntime& runtime, const SimWorldChoice& choice,
                             std::optional<std::int32_t> seed = std::nullopt) const;

    static void QueueScript(GameRuntime& runtime, std::vector<ScriptEvent> events);

private:
    // The events of the script at `path`, none for an empty path.
    std::optional<std::vector<ScriptEvent>> ReadScript(const std::string& path,
                                                       int& exitCode) const;
    int RefuseFlags(const std::string& error) const;
    int PrintUsage() const;

    const char* _program;
    const char* _usage;
    int _dataErrorCode;
};

} // namespace hm
