// The "KitData" record: when each kit was last opened; absent until the first opening.
#pragma once

#include <optional>

#include "platform/engine/clock.h"

namespace hm {

struct KitSaveData {
    std::optional<DateTime> LastOpenTNTKitTime;
    std::optional<DateTime> LastOpenToolsKitTime;

    template <class V>
    void Describe(V& v) {
        v("LastOpenTNTKitTime", LastOpenTNTKitTime);
        v("LastOpenToolsKitTime", LastOpenToolsKitTime);
    }
};

} // namespace hm
