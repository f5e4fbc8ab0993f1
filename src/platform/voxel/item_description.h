// The read-only texts an item (or a recipe) shows in its description panel.
#pragma once

#include <string>

namespace hm {

struct ItemDescription {
    std::string Name;        // localization term of the name
    std::string Desc;        // localization term of the description
    std::string Toughness;   // shown verbatim
    std::string Damage;      // shown verbatim
    std::string AttackSpeed; // localization term

    friend bool operator==(const ItemDescription&, const ItemDescription&) = default;
};

} // namespace hm
