// hollowmere-sim: the game without a window, at a fixed frame time, for tests and scripted play.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_runtime.h"
#include "app/input_script.h"
#include "app/sim_options.h"
#include "app/sim_world.h"
#include "platform/engine/log.h"
#include "platform/res/data_error.h"
#include "platform/voxel/world_definition.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "hollowmere-sim: %s\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace hm;
    std::string error;
    const auto options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "hollowmere-sim: %s\n%s", error.c_str(), SimUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(SimUsage(), stdout);
        return 0;
    }

    std::vector<ScriptEvent> script;
    if (!options->scriptPath.empty()) {
        ScriptParseResult loaded = LoadInputScript(options->scriptPath);
        if (!loaded.error.empty())
            return Fail(loaded.error);
        script = std::move(loaded.events);
    }

    try {
        RuntimeOptions runtimeOptions;
        runtimeOptions.dataDir = options->dataDir;
        runtimeOptions.seed = options->seed;
        GameRuntime runtime(runtimeOptions);
        Engine& engine = runtime.GetEngine();
        if (!engine.HasScene(options->scene))
            return Fail("there is no scene '" + options->scene + "'");

        long frames = 1;
        if (options->frames)
            frames = *options->frames;
        else if (options->seconds)
            frames = std::lround(*options->seconds / options->dt);
        else if (!script.empty())
            frames = std::lround(script.back().at / options->dt) + 1;

        InputScriptPlayer& player = runtime.Script();
        for (ScriptEvent& e : script)
            player.Enqueue(std::move(e));
        if (!options->world.empty()) {
            const SimWorldStart start =
                PrepareSimWorld(runtime, {options->world, options->generator, options->mode});
            std::fprintf(stderr, "hollowmere-sim: playing the %s world '%s' (%s, seed %d, %s)\n",
                         start.IsLoaded ? "listed" : "new", options->world.c_str(),
                         std::string(WorldGeneratorTypeName(start.Generator)).c_str(),
                         static_cast<int>(start.Seed),
                         std::string(GameModeName(options->mode)).c_str());
        }
        engine.LoadScene(options->scene);
        for (long i = 0; i < frames && !player.IsQuitRequested() && !engine.IsQuitRequested(); ++i)
            engine.Tick(static_cast<float>(options->dt));
        if (options->save) {
            std::string saveError;
            const auto saved = SaveSimWorld(saveError);
            if (!saved) {
                std::fprintf(stderr, "hollowmere-sim: world '%s' was not saved: %s\n",
                             options->world.c_str(), saveError.c_str());
                return 1;
            }
            std::fprintf(stderr, "hollowmere-sim: saved world '%s' to %s\n", options->world.c_str(),
                         saved->string().c_str());
        }

        if (options->dump)
            std::cout << runtime.DumpState() << '\n';
    } catch (const DataError& e) {
        return Fail(std::string("a data file did not load: ") + e.what());
    }
    return 0;
}
