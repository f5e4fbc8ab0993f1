// InventorySlotLoader: taking cells from the pool, placing them in rows of eight, and growing
// the grid for long recipe sections.
#include "crafting/inventory_slot_loader.h"

#include <cmath>
#include <string>

#include "core/object_pool.h"
#include "crafting/recipe_slot_markers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace hm {

// Keeps the grid's cells in step with the section the inventory window shows. Start lays out the
// backpack; from then on LateUpdate compares the window's section with the one last laid out and
// calls one of the two Load methods when they differ. Both go through SetSlotCount, which trims or
// grows _slots, and then size the content and scroll it to the top. _isLaidOut and _laidOutFor
// record the result, so an unchanged section costs no work per frame.
void InventorySlotLoader::Start() {
    // The recipe record is born here, before any recipe cell asks whether it is open.
    if (const Craft* craft = _links.Recipes.Get())
        craft->LoadOrCreateRecipeData();
    LoadInventorySlots();
}

void InventorySlotLoader::LateUpdate() {
    const InventoryUI* window = _links.Window.Get();
    if (window == nullptr || !window->IsInventoryOpen())
        return;
    const InventorySection section = window->CurrentSection();
    // ClearSlots drops _isLaidOut, so the same section is laid out anew the next time the window
    // is seen open.
    if (_isLaidOut && section == _laidOutFor)
        return;
    if (section == InventorySection::BackPack)
        LoadInventorySlots();
    else
        LoadRecipeItems(section);
}

Vec2 InventorySlotLoader::SlotPosition(int k) const {
    // With the default layout, k = 10 is column 2 of row 1: x = 48 + 2 * 100 = 248, y = -48 - 100
    // = -148.
    return {_layout.StartSlotPosition.x + static_cast<float>(k % LINE_LENGTH) * _layout.SlotStep,
            _layout.StartSlotPosition.y - static_cast<float>(k / LINE_LENGTH) * _layout.SlotStep};
}

void InventorySlotLoader::SetSlotCount(int count) {
    RectTransform* content = _links.Content.Get();
    ObjectPool* pool = ObjectPool::instance;
    if (content == nullptr || pool == nullptr)
        return;
    // Trimming from the back keeps the remaining cells' numbers equal to their places in _slots.
    while (static_cast<int>(_slots.size()) > count) {
        if (InventorySlotView* cell = _slots.back().Get())
            pool->ReturnToPool(SLOT_NAME_IN_POOL, &cell->GetGameObject());
        // The entry goes even when its cell no longer exists, otherwise the loop would not end.
        _slots.pop_back();
    }
    while (static_cast<int>(_slots.size()) < count) {
        GameObject* copy = pool->TakeFromPool(SLOT_NAME_IN_POOL, &content->GetTransform());
        InventorySlotView* cell =
            copy != nullptr ? copy->GetComponent<InventorySlotView>() : nullptr;
        if (cell == nullptr) {
            Log::Error("InventorySlotLoader: the pool \"" + std::string(SLOT_NAME_IN_POOL) +
                       "\" gave no inventory cell; the grid stops at " +
                       std::to_string(_slots.size()) + " cells");
            if (copy != nullptr)
                pool->ReturnToPool(SLOT_NAME_IN_POOL, copy);
            return;
        }
        // Read before the cell is appended, so it is the index the cell will have in _slots.
        const int k = static_cast<int>(_slots.size());
        copy->SetName("Cell" + std::to_string(k));
        RectTransform* rect = copy->GetComponent<RectTransform>();
        if (rect == nullptr)
            rect = &copy->AddComponent<RectTransform>();
        // Anchored to the content's top-left corner with a centred pivot, the rect takes
        // SlotPosition unchanged as its centre.
        rect->AnchorMin = rect->AnchorMax = {0.0f, 1.0f};
        rect->Pivot = {0.5f, 0.5f};
        rect->AnchoredPosition = SlotPosition(k);
        copy->GetTransform().SetLocalScale(Vec3(1.0f));
        cell->Bind(_links.Window, k, _links.DragIcon, _links.ScrollBar);
        if (RecipeSlotMarkers* markers = copy->GetComponent<RecipeSlotMarkers>())
            markers->Bind(_links.Window, _links.Recipes);
        _slots.emplace_back(*cell);
    }
    // Taken copies come in pool order; the grid reads in cell order, which the drawing and
    // the hit test follow.
    for (const Ref<InventorySlotView>& slot : _slots) {
        if (InventorySlotView* cell = slot.Get())
            cell->GetGameObject().GetTransform().SetAsLastSibling();
    }
}

void InventorySlotLoader::LoadInventorySlots() {
    SetSlotCount(BACKPACK_SLOT_COUNT);
    if (ContentSizeChanger* sizer = _links.SizeChanger.Get())
        sizer->SetDefaultSize();
    if (ScrollRect* scroll = _links.ScrollBar.Get()) {
        // Stopped first, so that leftover scrolling speed does not carry the view away from the
        // top.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    _isLaidOut = true;
    _laidOutFor = InventorySection::BackPack;
}

void InventorySlotLoader::LoadRecipeItems(InventorySection section) {
    const Craft* craft = _links.Recipes.Get();
    const int recipes = craft != nullptr ? static_cast<int>(craft->GetRecipes(section).size()) : 0;
    SetSlotCount(recipes > BACKPACK_SLOT_COUNT ? recipes : BACKPACK_SLOT_COUNT);
    if (ContentSizeChanger* sizer = _links.SizeChanger.Get()) {
        if (recipes > BACKPACK_SLOT_COUNT) {
            // Rows beyond the five on display, with a started row counted whole: 41 recipes give
            // 5.125 - 5, rounded up to 1 row or 100 units at the default step; 49 give 2 rows. The
            // float cast keeps the fraction that integer division would lose.
            const float rows = std::ceil(static_cast<float>(recipes) / LINE_LENGTH - SHOWN_ROWS);
            sizer->ChangeVerticalSize(rows * _layout.SlotStep);
        } else {
            sizer->SetDefaultSize();
        }
    }
    if (ScrollRect* scroll = _links.ScrollBar.Get()) {
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    _isLaidOut = true;
    _laidOutFor = section;
}

void InventorySlotLoader::ClearSlots() {
    SetSlotCount(0);
    if (ContentSizeChanger* sizer = _links.SizeChanger.Get())
        sizer->SetDefaultSize();
    _isLaidOut = false;
}

} // namespace hm
