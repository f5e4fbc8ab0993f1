// Startup: reporting, the script and the boot shared by both executables.
#include "app/startup.h"

#include <cstdio>
#include <string>
#include <utility>

#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/terminal_text.h"
#include "platform/res/data_error.h"
#include "platform/voxel/types/game_mode.h"
#include "services/analytics_manager.h"
#include "worlds/save_world_slot.h"

namespace hm {

// Keeps the two pointers without copying the text, so both strings must outlive the Startup;
// string literals do.
Startup::Startup(const char* program, const char* usage, int dataErrorCode)
    : _program(program), _usage(usage), _dataErrorCode(dataErrorCode) {}

void Startup::Say(const std::string& line) const {
    // The line is passed as an argument and not as the format, so a percent sign in a path or
    // world name prints as it stands.
    std::fprintf(stderr, "%s: %s\n", _program, line.c_str());
}

int Startup::Fail(const std::string& message, int code) const {
    Say(message);
    return code;
}

int Startup::RefuseFlags(const std::string& error) const {
    // No line break is added after the usage, so the usage text has to bring its own.
    std::fprintf(stderr, "%s: %s\n%s", _program, error.c_str(), _usage);
    return 2;
}

int Startup::PrintUsage() const {
    std::fputs(_usage, stdout);
    return 0;
}

// An empty vector and nullopt mean different things: no script was named, so the run goes on, or
// the script did not read and the run ends. `exitCode` is written only in the second case.
std::optional<std::vector<ScriptEvent>> Startup::ReadScript(const std::string& path,
                                                            int& exitCode) const {
    if (path.empty())
        return std::vector<ScriptEvent>{};
    ScriptParseResult loaded = LoadInputScript(path);
    if (!loaded.error.empty()) {
        exitCode = Fail(loaded.error);
        return std::nullopt;
    }
    // `events` is a member of a local, which a return does not move by itself; without std::move
    // the whole list would be copied.
    return std::move(loaded.events);
}

int Startup::Run(const RuntimeOptions& options,
                 const std::function<int(GameRuntime&)>& play) const {
    try {
        // The runtime is built inside the try so that a DataError from booting is caught as well
        // as one from `play`. Other exception types pass through to the caller.
        GameRuntime runtime(options);
        return play(runtime);
    } catch (const DataError& e) {
        return Fail(std::string("a data file did not load: ") + e.what(), _dataErrorCode);
    }
}

SimWorldStart Startup::StartWorld(GameRuntime& runtime, const SimWorldChoice& choice,
                                  std::optional<std::int32_t> seed) const {
    // All later steps depend on this result: a refused world is only reported, with no
    // subscription made and no "playing" line printed.
    const SimWorldStart start = PrepareSimWorld(runtime, choice, seed);
    if (!start.Refusal.empty()) {
        Say("the listed world '" + EscapeForTerminal(choice.Name) + "' (" +
            std::string(GameModeName(choice.Mode)) +
            ") is not opened: " + EscapeForTerminal(start.Refusal));
        return start;
    }
    // The same events the menu sends when it opens or creates a world. They wait for the
    // analytics manager to be ready, which the menu's path always is by the time a world is
    // chosen; a run that leaves the world before then sends nothing.
    static Subscription waiting;
    // The callback runs after this function has returned, so it holds its own copies of `choice`
    // and `start`. The engine is held by reference and must outlive the subscription. `waiting` is
    // static, so the lambda can reset it without capturing it.
    waiting = Subscription(runtime.GetEngine().Phase(FramePhase::AfterUpdate),
                           [&engine = runtime.GetEngine(), choice, start](const Time&) {
                               const Scene* scene = engine.ActiveScene();
                               if (scene == nullptr || scene->Name() != WORLD_SCENE_NAME ||
                                   !AnalyticsManager::IsInitialize())
                                   return;
                               // A listed world is reported by name and mode, a new one through
                               // OnPlayerInGame.
                               if (start.IsLoaded)
                                   ReportWorldEntered(choice.Name, choice.Mode);
                               else if (AnalyticsManager* analytics = AnalyticsManager::Instance())
                                   analytics->OnPlayerInGame();
                               // Ends the wait, so the event goes out once and not on every later
                               // frame.
                               waiting.Reset();
                           });
    // Generator and seed are taken from `start`, so the line shows the values really used,
    // including a seed the generator picked; passing that seed again repeats the choice.
    Say(std::string("playing the ") + (start.IsLoaded ? "listed" : "new") + " world '" +
        EscapeForTerminal(choice.Name) + "' (" +
        std::string(WorldGeneratorTypeName(start.Generator)) + ", seed " +
        std::to_string(start.Seed) + ", " + std::string(GameModeName(choice.Mode)) + ")");
    return start;
}

// Takes the vector by value so each event can be moved into the runtime's script, in the order
// given.
void Startup::QueueScript(GameRuntime& runtime, std::vector<ScriptEvent> events) {
    for (ScriptEvent& e : events)
        runtime.Script().Enqueue(std::move(e));
}

} // namespace hm
