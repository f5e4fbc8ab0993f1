// The saved unlock state of one non-free recipe, an entry of the "RecipeData" record.
#pragma once

#include <string>
#include <utility>

#include "crafting/receipt_type.h"
#include "items/inventory_section.h"

namespace hm {

struct RecipeSaveData {
    InventorySection SectionType = InventorySection::Build;
    ReceiptType Receipt = ReceiptType::Free;
    int CountNeedWatchToOpen = 0;
    bool IsOpen = false;
    // Title of the item the recipe makes.
    std::string Name;

    RecipeSaveData() = default;
    RecipeSaveData(InventorySection sectionType, ReceiptType receipt, int countNeedWatchToOpen,
                   std::string name)
        : SectionType(sectionType), Receipt(receipt), CountNeedWatchToOpen(countNeedWatchToOpen),
          Name(std::move(name)) {}

    template <class V>
    void Describe(V& v) {
        v("SectionType", SectionType);
        v("Receipt", Receipt);
        v("CountNeedWatchToOpen", CountNeedWatchToOpen);
        v("IsOpen", IsOpen);
        v("Name", Name);
    }
};

} // namespace hm
