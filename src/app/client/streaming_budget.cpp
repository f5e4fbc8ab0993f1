// StreamingBudget: additive growth under the target frame time, halving above it.
#include "app/client/streaming_budget.h"

#include <algorithm>

namespace hm {

int StreamingBudget::Next(double frameMilliseconds) {
    if (frameMilliseconds < TargetMilliseconds)
        _chunks += std::max(1, _chunks / 4);
    else if (frameMilliseconds > TargetMilliseconds * 1.25)
        _chunks /= 2;
    _chunks = std::clamp(_chunks, MIN_CHUNKS, MAX_CHUNKS);
    return _chunks;
}

} // namespace hm
