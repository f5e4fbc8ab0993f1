// libFuzzer entry for the input script reader: any text is refused with a line-numbered
// message or read into events whose every number is finite and inside its limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/input_script.h"

namespace {

// The limit itself passes, with either sign; NaN and infinities fail.
bool IsWithin(double v, double limit) {
    return std::isfinite(v) && std::abs(v) <= limit;
}

bool IsSound(const hm::ScriptEvent& e) {
    using hm::ScriptAction;
    // Put as a negated range so that NaN, for which every comparison is false, is rejected too.
    if (!(e.at >= 0.0 && e.at <= hm::MAX_SCRIPT_SECONDS))
        return false;
    switch (e.action) {
    case ScriptAction::Axes:
        return IsWithin(e.x, 1.0) && IsWithin(e.y, 1.0);
    case ScriptAction::Look:
        return IsWithin(e.x, hm::MAX_LOOK_DELTA) && IsWithin(e.y, hm::MAX_LOOK_DELTA);
    case ScriptAction::Touch:
        return IsWithin(e.x, hm::MAX_PIXEL) && IsWithin(e.y, hm::MAX_PIXEL) && e.finger >= 0 &&
               e.finger <= hm::MAX_FINGER;
    case ScriptAction::TimeScale:
        return e.x >= 0.0f && e.x <= hm::MAX_TIME_SCALE;
    case ScriptAction::Ui:
    case ScriptAction::Scene:
        return !e.text.empty();
    // The remaining actions have only their time checked.
    default:
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hm::ScriptParseResult parsed = hm::ParseInputScript(text);
    if (!parsed.error.empty()) {
        // A refusal must come without events, and the message must have "line " at its very start,
        // which is what `rfind` at position 0 tests.
        if (!parsed.events.empty() || parsed.error.rfind("line ", 0) != 0)
            std::abort();
        return 0;
    }
    double last = 0.0;
    for (const hm::ScriptEvent& e : parsed.events) {
        // Times may repeat but not go back: 1, 1, 2 passes, while 1 followed by 0.5 aborts.
        if (!IsSound(e) || e.at < last)
            std::abort();
        last = e.at;
    }
    return 0;
}
