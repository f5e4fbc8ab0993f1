// CrashReportTester: a development component that raises a known error at a steady rhythm,
// so the crash reporting path can be seen working end to end.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class CrashReportTester : public Component {
public:
    static constexpr const char* MESSAGE = "Hollowmere 2: Test exception";
    // Quiet frames between two errors.
    static constexpr int FRAMES_BETWEEN_ERRORS = 60;

    void Update() override;

private:
    // Zero means the next Update reports, which makes the first frame report too.
    int _framesUntilError = 0;
};

} // namespace hm
