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

    // The member names of the record in item and recipe files.
    template <class V>
    void Describe(V& v) {
        v("Name", Name);
        v("Desc", Desc);
        v("Toughness", Toughness);
        v("Damage", Damage);
        v("AttackSpeed", AttackSpeed);
    }
};

} // namespace hm
