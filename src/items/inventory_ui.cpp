// InventoryUI: opening and closing, the tabs, and the taps on the window's cells.
#include "items/inventory_ui.h"

#include <string>

#include "audio/sound_manager.h"
#include "items/played_world.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/voxel/world/voxel_world.h"
#include "ui/ui_observer.h"

namespace hm {

void InventoryUI::Start() {
    Window::Start();
    if (_links.OpenRequests != nullptr)
        _onOpenRequest = Subscription(*_links.OpenRequests, [this] { Open(); });
}

void InventoryUI::LateUpdate() {
    Slider* slider = _portion.Get();
    const OperationsForItems* operations = Operations();
    if (slider == nullptr || operations == nullptr)
        return;
    const ItemStack* stack =
        operations->CacheSlot ? operations->GetShownStack(*operations->CacheSlot) : nullptr;
    const bool isShown = _isOpen && stack != nullptr && stack->quantity > 1.0f;
    if (slider->GetGameObject().ActiveSelf() != isShown)
        slider->GetGameObject().SetActive(isShown);
    if (!isShown) {
        _portionFor.reset();
        return;
    }
    if (_portionFor != operations->CacheSlot) {
        // A new pick starts at its whole stack: a tap moves everything unless the finger
        // chose less.
        _portionFor = operations->CacheSlot;
        // Changing the range clamps the value and tells the listener; that is no choice.
        _isSettingUpPortion = true;
        slider->SetMinValue(1.0f);
        slider->SetMaxValue(static_cast<float>(static_cast<int>(stack->quantity)));
        slider->SetValueWithoutNotify(slider->MaxValue());
        _isSettingUpPortion = false;
    }
    // A hold on the cell may have chosen the portion: the slider shows what a move carries.
    SlotsManager* slots = Slots();
    const SlotModel* picked = slots != nullptr ? slots->Slot(*operations->CacheSlot) : nullptr;
    const float carried = picked != nullptr && picked->SplitItemCount > 0.0f
                              ? picked->SplitItemCount
                              : slider->MaxValue();
    if (slider->Value() != carried)
        slider->SetValueWithoutNotify(carried);
    if (Text* count = _portionCount.Get())
        count->Value = std::to_string(static_cast<int>(slider->Value()));
}

void InventoryUI::OnDestroy() {
    // A window destroyed while open must not leave the world deaf to touches.
    if (_isOpen)
        UIObserver::IsUIOpen = false;
}

void InventoryUI::Open() {
    if (_isOpen)
        return;
    SoundManager::PlaySoundUI(TAP_SOUND);
    Window::OpenWindow();
    // Raised after OpenWindow: opening closed the window before, which may clear the flag.
    UIObserver::IsUIOpen = true;
    _isOpen = true;
    ++_openCount;
    const bool isCreative = PlayedWorld::IsCreative();
    const std::size_t voxel = static_cast<std::size_t>(InventorySection::Voxel);
    if (GameObject* tab = _links.Tabs[voxel].Get())
        tab->SetActive(isCreative);
    if (OperationsForItems* operations = Operations())
        operations->ClearSelection();
    SlotsManager* slots = Slots();
    if (slots != nullptr) {
        slots->IsInventoryOpen = true;
        // The voxel recipes are creative's; a survival world reopens on the backpack.
        if (slots->CurrentSection == InventorySection::Voxel && !isCreative)
            slots->CurrentSection = InventorySection::BackPack;
    }
    ChangeSection(CurrentSection());
    Animate(OPEN_START_SCALE, 1.0f, false);
}

void InventoryUI::Close() {
    if (!_isOpen)
        return;
    SoundManager::PlaySoundUI(TAP_SOUND);
    CloseInfo();
    _isOpen = false;
    UIObserver::IsUIOpen = false;
    if (OperationsForItems* operations = Operations())
        operations->ClearSelection();
    if (SlotsManager* slots = Slots()) {
        slots->IsInventoryOpen = false;
        // Whatever was picked or moved, the hand holds the active quick slot's stack again.
        const int active = slots->ActiveQuickSlot();
        if (active >= 0)
            slots->SetActiveQuickSlot(active, true);
    }
    Animate(1.0f, OPEN_START_SCALE, true);
}

void InventoryUI::Animate(float from, float to, bool hideAfter) {
    ZoomFrame(_animation, _links.Frame, from, to, OPEN_DURATION, hideAfter);
}

InventorySection InventoryUI::CurrentSection() const {
    const SlotsManager* slots = Slots();
    return slots != nullptr ? slots->CurrentSection : InventorySection::BackPack;
}

void InventoryUI::ChangeSection(InventorySection section) {
    SlotsManager* slots = Slots();
    OperationsForItems* operations = Operations();
    if (slots == nullptr || operations == nullptr)
        return;
    if (section != slots->CurrentSection)
        SoundManager::PlaySoundUI(TAP_SOUND);
    operations->ClearSelection();
    slots->CurrentSection = section;
    const bool isBackPack = section == InventorySection::BackPack;
    if (isBackPack) {
        operations->RecipeGrid.clear();
        slots->OnBackPackShown();
        if (_craftPanel != nullptr)
            _craftPanel->HidePanel();
    } else if (_craftPanel != nullptr) {
        operations->RecipeGrid = _craftPanel->RecipeCells(section);
        _craftPanel->ShowRecipe(section, 0);
    }
    if (GameObject* character = _links.CharacterPanel.Get())
        character->SetActive(isBackPack);
    for (std::size_t k = 0; k < _links.Tabs.size(); ++k) {
        GameObject* tab = _links.Tabs[k].Get();
        if (tab == nullptr)
            continue;
        // The open tab is drawn lifted; the others sit back. Lifted no more than the gap
        // between tabs, so it never covers its neighbour.
        if (Transform* t = &tab->GetTransform())
            t->SetLocalScale(Vec3(k == static_cast<std::size_t>(section) ? 1.04f : 1.0f));
    }
}

SlotId InventoryUI::GridSlot(int k) const {
    return CurrentSection() == InventorySection::BackPack ? SlotId{SlotGroup::BackPack, k}
                                                          : SlotId{SlotGroup::Recipe, k};
}

void InventoryUI::TapSlot(SlotId slot) {
    OperationsForItems* operations = Operations();
    SlotsManager* slots = Slots();
    if (!_isOpen || operations == nullptr || slots == nullptr)
        return;
    SoundManager::PlaySoundUI(TAP_SOUND);
    OnSlotTapped.Raise(slot);
    if (slot.Group == SlotGroup::Recipe) {
        const bool isShown =
            _craftPanel != nullptr && _craftPanel->ShowRecipe(slots->CurrentSection, slot.Number);
        operations->ClearSelection();
        // Creative worlds give a recipe's product straight into a quick slot: the cell is
        // picked, and the quick slot tapped next receives it.
        if (isShown && PlayedWorld::IsCreative())
            operations->CacheSlot = slot;
        return;
    }
    if (!operations->CacheSlot) {
        if (operations->GetShownStack(slot) != nullptr)
            operations->CacheSlot = slot;
        return;
    }
    if (*operations->CacheSlot == slot) {
        operations->ClearSelection();
        return;
    }
    operations->ReplaceSlots(slot);
    operations->ClearSelection();
}

void InventoryUI::SetPickedPortion(float count) {
    if (_isSettingUpPortion)
        return;
    OperationsForItems* operations = Operations();
    SlotsManager* slots = Slots();
    if (operations == nullptr || slots == nullptr || !operations->CacheSlot)
        return;
    SlotModel* picked = slots->Slot(*operations->CacheSlot);
    const ItemStack* stack = operations->GetShownStack(*operations->CacheSlot);
    if (picked == nullptr || stack == nullptr)
        return;
    // Whole units only, and never more than the stack: a portion equal to it is the stack.
    const float whole = static_cast<float>(static_cast<int>(count));
    picked->SplitItemCount = whole >= stack->quantity || whole < 0.0f ? 0.0f : whole;
}

void InventoryUI::ThrowPicked() {
    OperationsForItems* operations = Operations();
    SlotsManager* slots = Slots();
    if (operations == nullptr || slots == nullptr || !operations->CacheSlot)
        return;
    const SlotId pickedId = *operations->CacheSlot;
    SlotModel* picked = slots->Slot(pickedId);
    const ItemStack* shown = operations->GetShownStack(pickedId);
    PlayerAvatar* player = slots->Player();
    if (picked == nullptr || shown == nullptr || player == nullptr) {
        operations->ClearSelection();
        return;
    }
    const ItemStack stack = *shown;
    const float amount = picked->SplitItemCount > 0.0f ? picked->SplitItemCount : stack.quantity;
    const int index = picked->IndexInInventory;
    if (pickedId.Group == SlotGroup::Armor && amount >= stack.quantity)
        slots->OnTakeOffArmor.Raise(*stack.item);
    if (!PlayedWorld::IsCreative()) {
        if (VoxelWorld* world = VoxelWorld::Of(&GetScene())) {
            const Transform& at = player->GetTransform();
            world->ThrowItem(*stack.item, amount, at.Position(), at.Forward());
        }
    }
    player->ChangeItemQuantity(index, -amount, *picked);
    slots->RefreshInventoryContent();
    if (slots->IsBackPackOnDisplay())
        slots->RefreshBackPack();
    operations->ClearSelection();
    // The hand never keeps a stack that left the list.
    const int active = slots->ActiveQuickSlot();
    if (active >= 0)
        slots->SetActiveQuickSlot(active, true);
    else
        player->UnSelectItem();
}

const ItemDefinition* InventoryUI::ShownItem(SlotId slot, int* count) const {
    const OperationsForItems* operations = Operations();
    if (count != nullptr)
        *count = 0;
    if (operations == nullptr)
        return nullptr;
    if (slot.Group == SlotGroup::Recipe) {
        const std::size_t at = static_cast<std::size_t>(slot.Number);
        if (slot.Number < 0 || at >= operations->RecipeGrid.size())
            return nullptr;
        return operations->RecipeGrid[at].Product;
    }
    const ItemStack* stack = operations->GetShownStack(slot);
    if (stack == nullptr || stack->quantity <= 0.0f)
        return nullptr;
    if (count != nullptr) {
        // More units than a stack holds (a merge past the limit) show as the limit.
        const float shown =
            stack->quantity > stack->item->MaxQuantity ? stack->item->MaxQuantity : stack->quantity;
        *count = static_cast<int>(shown);
    }
    return stack->item;
}

} // namespace hm
