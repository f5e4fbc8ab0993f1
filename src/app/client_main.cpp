// hollowmere: the game in a window, with mouse and keyboard or touch.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client/client_loop.h"
#include "app/client/client_options.h"
#include "app/game_runtime.h"
#include "app/input_script.h"
#include "app/startup.h"
#include "core/scene_names.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/render/render_window.h"

namespace hm {
namespace {

// Reads the VmRSS line that Linux keeps for the running process; the number starts after the 6
// characters of the label, and strtol skips the padding and stops at the unit. Where the file or
// the line is absent the result is 0.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

int Play(const Startup& startup, const ClientOptions& options, std::vector<ScriptEvent> script,
         RenderWindow& window, GameRuntime& runtime) {
    Engine& engine = runtime.GetEngine();
    AudioSystem::Install(engine, OpenSdlAudioBackend());
    std::string error;
    std::unique_ptr<ClientLoop> loop = ClientLoop::Create(runtime, window, options, error);
    if (!loop)
        return startup.Fail(error, 1);
    // The world the menu would create or load for this name, generator and mode.
    if (!startup
             .StartWorld(runtime, {options.worldName, options.generator, options.mode},
                         options.worldSeed)
             .Refusal.empty())
        return 1;
    Startup::QueueScript(runtime, std::move(script));
    engine.LoadScene(LOADING_SCENE_NAME);
    int code = loop->Run();
    if (!options.dumpPath.empty()) {
        std::ofstream dump(options.dumpPath, std::ios::trunc);
        dump << runtime.DumpState() << '\n';
        dump.flush();
        if (!dump) {
            const int reason = errno; // before the message's own allocations can touch it
            startup.Say("cannot write the state dump to '" + options.dumpPath +
                        "': " + std::strerror(reason));
            code = code == 0 ? 1 : code;
        }
    }

    startup.Say(DescribeRun(loop->Figures(), static_cast<double>(ResidentKilobytes()) / 1024.0));
    return code;
}

} // namespace
} // namespace hm

int main(int argc, char** argv) {
    using namespace hm;
    const Startup startup("hollowmere", ClientUsage(), 1);
    int exitCode = 0;
    auto inputs = startup.ReadInputs(argc, argv, ParseClientOptions, exitCode);
    if (!inputs)
        return exitCode;
    ClientOptions& options = inputs->Flags;

    // Asking for SDL's offscreen driver is asking to run without a display (tests, CI).
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    options.allowNoDisplay = driver != nullptr && std::strcmp(driver, "offscreen") == 0;

    WindowOptions windowOptions;
    windowOptions.Width = options.width;
    windowOptions.Height = options.height;
    windowOptions.IsFullscreen = options.fullscreen;
    windowOptions.AllowNoDisplay = options.allowNoDisplay;
    windowOptions.IsVsync = !options.allowNoDisplay;
    std::string error;
    std::unique_ptr<RenderWindow> window = RenderWindow::Create(windowOptions, error);
    if (!window)
        return startup.Fail(error + "; to play without a window, run hollowmere-sim", 1);

    RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = options.dataDir;
    const int code = startup.Run(runtimeOptions, [&](GameRuntime& runtime) {
        return Play(startup, options, std::move(inputs->Script), *window, runtime);
    });
    // Kept until the process ends, however the run ended: closing the context unloads the GL
    // driver, and the leak checker would then report the driver's own bytes from a module it
    // can no longer name.
    static RenderWindow* keptOpen = window.release();
    (void)keptOpen;
    return code;
}
