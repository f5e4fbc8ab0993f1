// Number conversions shared by the writer and the reader.
#pragma once

namespace hm::json::detail {

// Narrows a parsed number to a float; false when it is beyond the float range (a finite text
// never becomes an infinity silently).
bool FloatFromDouble(double value, float& out);

} // namespace hm::json::detail
