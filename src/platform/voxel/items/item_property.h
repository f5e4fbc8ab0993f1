// One free-form name/value pair of an item; the game reads these by name.
#pragma once

#include <string>

namespace hm {

struct ItemProperty {
    std::string name;
    std::string value;

    friend bool operator==(const ItemProperty&, const ItemProperty&) = default;
};

} // namespace hm
