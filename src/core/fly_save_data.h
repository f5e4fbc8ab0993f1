// The "FlyData" record: the flight allowance and its timer state.
#pragma once

namespace hm {

struct FlySaveData {
    bool IsStopTimer = false;
    bool IsTimeFlyOn = false;
    bool IsUnlimitedFlyOn = false;
    int RemainingMinutes = 0;
    int RemainingSeconds = 0;

    template <class V>
    void Describe(V& v) {
        v("IsStopTimer", IsStopTimer);
        v("IsTimeFlyOn", IsTimeFlyOn);
        v("IsUnlimitedFlyOn", IsUnlimitedFlyOn);
        v("RemainingMinutes", RemainingMinutes);
        v("RemainingSeconds", RemainingSeconds);
    }
};

} // namespace hm
