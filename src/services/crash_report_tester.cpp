// The tester's frame countdown.
#include "services/crash_report_tester.h"

#include "platform/engine/log.h"

namespace hm {

void CrashReportTester::Update() {
    if (_framesUntilError > 0) {
        --_framesUntilError;
        return;
    }
    Log::Error(MESSAGE);
    _framesUntilError = FRAMES_BETWEEN_ERRORS;
}

} // namespace hm
