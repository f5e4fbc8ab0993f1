// The environment every test gives the real client it starts: SDL's offscreen video and silent
// audio, so the runs need no display or sound device.
#pragma once

#include <string>

namespace hm::test {

// Leak checking is off in these child runs only. The client keeps its GL context until the
// process ends (so the driver's own bytes can be told apart), and the leak checker's
// stop-the-world pass now and then crashes while suspending the driver's many worker threads,
// turning a clean run into exit code 1. The game code the client runs is leak-checked by the
// headless runs and the in-process tests.
inline const std::string OFFSCREEN_CLIENT_ENV =
    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";

} // namespace hm::test
