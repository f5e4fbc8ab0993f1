// How a recipe becomes available: free, unlocked by videos, or given; saved as an integer.
#pragma once

#include <cstdint>

namespace hm {

enum class ReceiptType : std::int32_t {
    Free = 0,
    Premium = 1,
    Gift = 2,
};

} // namespace hm
