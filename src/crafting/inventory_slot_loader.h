// InventorySlotLoader: lays the inventory window's grid out of the pool "SlotToInventory" —
// forty cells for the backpack, one per recipe (at least forty) for a recipe section, the
// content grown and scrolled for more — and starts the recipe record on the first start.
#pragma once

#include <string_view>
#include <vector>

#include "crafting/craft.h"
#include "items/inventory_section.h"
#include "items/inventory_slot_view.h"
#include "items/inventory_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/content_size_changer.h"

namespace hm {

class InventorySlotLoader : public Component {
public:
    static constexpr std::string_view SLOT_NAME_IN_POOL = "SlotToInventory";
    static constexpr int LINE_LENGTH = 8;
    static constexpr int BACKPACK_SLOT_COUNT = 40;
    // Rows on display at once; a longer recipe list scrolls.
    static constexpr int SHOWN_ROWS = BACKPACK_SLOT_COUNT / LINE_LENGTH;

    struct Links {
        Ref<InventoryUI> Window;
        Ref<hm::Craft> Recipes;
        // The cells' parent, and what grows it and scrolls it.
        Ref<RectTransform> Content;
        Ref<ContentSizeChanger> SizeChanger;
        Ref<ScrollRect> ScrollBar;
        // The picture that follows a dragged stack, shared by every cell.
        Ref<RectTransform> DragIcon;
    };
    // Where the cells stand in the content: the first cell's centre from the content's
    // top-left corner (y up, so negative downwards) and the step to the next cell and row.
    struct Layout {
        Vec2 StartSlotPosition{48.0f, -48.0f};
        float SlotStep = 100.0f;
    };

    InventorySlotLoader(Links links, Layout layout) : _links(links), _layout(layout) {}

    void Start() override;
    // Follows the window's section: the grid has as many cells as it shows.
    void LateUpdate() override;

    void LoadInventorySlots();
    void LoadRecipeItems(InventorySection section);
    // Every cell back to the pool and the content at its start size.
    void ClearSlots();

    const std::vector<Ref<InventorySlotView>>& Slots() const { return _slots; }
    // The centre of cell k in the content, as laid out.
    Vec2 SlotPosition(int k) const;

private:
    void SetSlotCount(int count);

    Links _links;
    Layout _layout;
    std::vector<Ref<InventorySlotView>> _slots;
    bool _isLaidOut = false;
    InventorySection _laidOutFor = InventorySection::BackPack;
};

} // namespace hm
