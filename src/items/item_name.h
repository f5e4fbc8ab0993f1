// The name an item shows to the player: its description's term, or for the blocks and raw
// resources that carry no description the term "Item" followed by the item's title.
#pragma once

#include <string>

#include "platform/loc/localization.h"
#include "platform/voxel/items/item_definition.h"

namespace hm {

inline std::string ItemNameTerm(const ItemDefinition& item) {
    if (item.Description && !item.Description->Name.empty())
        return item.Description->Name;
    return "Item" + item.GetTitleOrName();
}

// Without a localization (a headless tool) the term itself stands in, as a missing term does.
inline std::string ItemName(const ItemDefinition& item, const Localization* localization) {
    const std::string term = ItemNameTerm(item);
    return localization != nullptr ? localization->Get(term) : term;
}

} // namespace hm
