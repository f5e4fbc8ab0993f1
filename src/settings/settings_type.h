// A three-step setting level (draw quality, look sensitivity); saved as an integer.
#pragma once

#include <cstdint>

namespace hm {

enum class SettingsType : std::int32_t {
    Low = 0,
    Medium = 1,
    High = 2,
};

} // namespace hm
