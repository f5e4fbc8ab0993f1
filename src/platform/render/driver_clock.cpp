// DriverClock: the per-thread CPU clock.
#include "platform/render/driver_clock.h"

#include <chrono>
#include <ctime>

namespace hm {

double ThreadCpuMilliseconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    // Seconds and nanoseconds both become milliseconds: 2 s and 500,000 ns give 2000.5. A failed
    // call falls through to the steady clock below.
    timespec cpu{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0)
        return static_cast<double>(cpu.tv_sec) * 1000.0 + static_cast<double>(cpu.tv_nsec) / 1.0e6;
#endif
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace hm
