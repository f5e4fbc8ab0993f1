// hollowmere-sim: the game without a window, at a fixed frame time, for tests and scripted play.
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_runtime.h"
#include "app/input_script.h"
#include "app/sim_options.h"
#include "app/sim_world.h"
#include "app/startup.h"
#include "platform/engine/terminal_text.h"

namespace hm {
namespace {

// Runs the game for a bounded number of fixed-length frames without a window. main reads flags and
// script through Startup, which then hands a GameRuntime to Play. Play queues the script, starts
// the world if one is named, loads the scene and ticks the engine, then saves and dumps as asked.
// The frame count comes from the flags first, else from the script's last event, else it is one.
long FramesToRun(const SimOptions& options, const std::vector<ScriptEvent>& script) {
    if (options.frames)
        return *options.frames;
    if (options.seconds)
        return std::lround(*options.seconds / options.dt);
    // Uses the last event's time as the script's length, so the events must be in time order. With
    // dt 0.5 and a last event at 2.0, this gives 4 + 1 = 5 frames.
    if (!script.empty())
        return std::lround(script.back().at / options.dt) + 1;
    return 1;
}

int Play(const Startup& startup, const SimOptions& options, std::vector<ScriptEvent> script,
         GameRuntime& runtime) {
    Engine& engine = runtime.GetEngine();
    if (!engine.HasScene(options.scene))
        return startup.Fail("there is no scene '" + options.scene + "'");

    // Must come before QueueScript, which moves the script away.
    const long frames = FramesToRun(options, script);
    Startup::QueueScript(runtime, std::move(script));
    if (!options.world.empty() &&
        !startup
             .StartWorld(runtime, {options.world, options.generator, options.mode},
                         options.worldSeed)
             .Refusal.empty())
        return 1;
    engine.LoadScene(options.scene);
    const InputScriptPlayer& player = runtime.Script();
    // Quit requests are checked between frames, so the frame that raises one is completed, and
    // saving and dumping still follow.
    for (long i = 0; i < frames && !player.IsQuitRequested() && !engine.IsQuitRequested(); ++i) {
        KeepStreamingInStep(engine);
        engine.Tick(static_cast<float>(options.dt));
    }
    if (options.save) {
        // A failed save returns at once, so no dump is printed in that case.
        std::string saveError;
        const auto saved = SaveSimWorld(engine, saveError);
        if (!saved)
            return startup.Fail(
                "world '" + EscapeForTerminal(options.world) + "' was not saved: " + saveError, 1);
        startup.Say("saved world '" + EscapeForTerminal(options.world) + "' to " +
                    EscapeForTerminal(saved->string()));
    }

    if (options.dump)
        std::cout << runtime.DumpState() << '\n';
    return 0;
}

} // namespace
} // namespace hm

int main(int argc, char** argv) {
    using namespace hm;
    const Startup startup("hollowmere-sim", SimUsage(), 2);
    int exitCode = 0;
    auto inputs = startup.ReadInputs(argc, argv, ParseSimOptions, exitCode);
    if (!inputs)
        return exitCode;
    const SimOptions& options = inputs->Flags;

    RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = options.dataDir;
    runtimeOptions.seed = options.seed;
    return startup.Run(runtimeOptions, [&](GameRuntime& runtime) {
        // The script is moved out of the inputs, so this callback is good for a single run.
        return Play(startup, options, std::move(inputs->Script), runtime);
    });
}
