// ICraftPanel: what the inventory window asks of the craft panel beside its recipe grid. The
// panel lives with the recipes (crafting), the window with the slots (items).
#pragma once

#include <vector>

#include "items/inventory_section.h"
#include "items/operations_for_items.h"

namespace hm {

class ICraftPanel {
public:
    // The grid cells of a recipe section, in the section's order.
    virtual std::vector<RecipeCell> RecipeCells(InventorySection section) const = 0;
    // Shows recipe `index` of the section; false when there is none.
    virtual bool ShowRecipe(InventorySection section, int index) = 0;
    // The backpack is shown again: the panel hides unless a craft is running.
    virtual void HidePanel() = 0;
    virtual bool IsCraftRunning() const = 0;

protected:
    ~ICraftPanel() = default;
};

} // namespace hm
