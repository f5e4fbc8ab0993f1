// hollowmere: the game in a window, with mouse and keyboard or touch.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/client/client_loop.h"
#include "app/client/client_options.h"
#include "app/game_runtime.h"
#include "app/input_script.h"
#include "app/sim_world.h"
#include "core/scene_names.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/render/render_window.h"
#include "platform/res/data_error.h"

namespace {

int Fail(const std::string& message, int code = 2) {
    std::fprintf(stderr, "hollowmere: %s\n", message.c_str());
    return code;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace hm;
    std::string error;
    auto options = ParseClientOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "hollowmere: %s\n%s", error.c_str(), ClientUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(ClientUsage(), stdout);
        return 0;
    }

    std::vector<ScriptEvent> script;
    if (!options->scriptPath.empty()) {
        ScriptParseResult loaded = LoadInputScript(options->scriptPath);
        if (!loaded.error.empty())
            return Fail(loaded.error);
        script = std::move(loaded.events);
    }

    // Asking for SDL's offscreen driver is asking to run without a display (tests, CI).
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    options->allowNoDisplay = driver != nullptr && std::strcmp(driver, "offscreen") == 0;

    WindowOptions windowOptions;
    windowOptions.Width = options->width;
    windowOptions.Height = options->height;
    windowOptions.IsFullscreen = options->fullscreen;
    windowOptions.AllowNoDisplay = options->allowNoDisplay;
    windowOptions.IsVsync = !options->allowNoDisplay;
    std::unique_ptr<RenderWindow> window = RenderWindow::Create(windowOptions, error);
    if (!window)
        return Fail(error + "; to play without a window, run hollowmere-sim", 1);

    int code = 0;
    try {
        RuntimeOptions runtimeOptions;
        runtimeOptions.dataDir = options->dataDir;
        GameRuntime runtime(runtimeOptions);
        Engine& engine = runtime.GetEngine();
        AudioSystem::Install(engine, OpenSdlAudioBackend());
        std::unique_ptr<ClientLoop> loop = ClientLoop::Create(runtime, *window, *options, error);
        if (!loop)
            return Fail(error, 1);
        // The world the menu would create or load for this name, generator and mode.
        const SimWorldStart start = PrepareSimWorld(
            runtime, {options->worldName, options->generator, options->mode}, options->worldSeed);
        std::fprintf(stderr, "hollowmere: playing the %s world '%s' (%s, seed %d, %s)\n",
                     start.IsLoaded ? "listed" : "new", options->worldName.c_str(),
                     std::string(WorldGeneratorTypeName(start.Generator)).c_str(),
                     static_cast<int>(start.Seed),
                     std::string(GameModeName(options->mode)).c_str());
        for (ScriptEvent& e : script)
            runtime.Script().Enqueue(std::move(e));
        engine.LoadScene(LOADING_SCENE_NAME);
        code = loop->Run();
        if (!options->dumpPath.empty()) {
            std::ofstream dump(options->dumpPath, std::ios::trunc);
            dump << runtime.DumpState() << '\n';
            dump.flush();
            if (!dump) {
                std::fprintf(stderr, "hollowmere: cannot write the state dump to '%s': %s\n",
                             options->dumpPath.c_str(), std::strerror(errno));
                code = code == 0 ? 1 : code;
            }
        }

        const std::string summary =
            DescribeRun(loop->Figures(), static_cast<double>(ResidentKilobytes()) / 1024.0);
        std::fprintf(stderr, "hollowmere: %s\n", summary.c_str());
    } catch (const DataError& e) {
        return Fail(std::string("a data file did not load: ") + e.what(), 1);
    }
    // Kept until the process ends: closing the context unloads the GL driver, and the leak
    // checker would then report the driver's own bytes from a module it can no longer name.
    static RenderWindow* keptOpen = window.release();
    (void)keptOpen;
    return code;
}
