// Reading a scene's pool entries from its data file (data/pools/<scene>.json).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/object_pool.h"

namespace hm {

// Copies per pool are capped so a typo in a data file cannot ask for millions of objects.
constexpr int MAX_POOL_COUNT = 10000;

// The file is a JSON array of {"poolName", "template", "count", "IsActive"} objects; other
// members are ignored. On any fault returns nothing and sets `error` to a line naming
// `source` and the reason; pool names must be unique and non-empty.
std::optional<std::vector<PoolManagerEntry>>
ParsePoolConfig(std::string_view text, std::string_view source, std::string& error);
std::optional<std::vector<PoolManagerEntry>> LoadPoolConfig(const std::string& path,
                                                            std::string& error);

} // namespace hm
