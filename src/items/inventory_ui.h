// InventoryUI: the full-screen inventory window — the tabs, the grid of 40 cells that shows the
// backpack or a recipe section, the quick panel's row, the armour column, the throw zone — and
// the taps that pick and move stacks on the slot model.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "items/craft_panel_link.h"
#include "items/inventory_section.h"
#include "items/operations_for_items.h"
#include "items/slot_id.h"
#include "items/slots_manager.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/window.h"
#include "ui/window_info_pop_up.h"

namespace hm {

class InventoryUI : public Window {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "InventoryUILink";
    static constexpr int GRID_CELL_COUNT = 40;
    static constexpr float OPEN_DURATION = 0.15f;
    static constexpr float OPEN_START_SCALE = 0.85f;
    static constexpr std::string_view TAP_SOUND = "tap";

    struct Links {
        Ref<SlotsManager> Slots;
        Ref<OperationsForItems> Operations;
        // The tabs, indexed by InventorySection's value; the voxel tab shows in creative
        // worlds only.
        std::array<Ref<GameObject>, 5> Tabs;
        // Scaled by the open and close animation.
        Ref<GameObject> Frame;
        Ref<GameObject> CharacterPanel;
        // The HUD's request to open the inventory (its button and the E key).
        Event<>* OpenRequests = nullptr;
    };

    explicit InventoryUI(Links links) : _links(std::move(links)) {}

    void SetCraftPanel(ICraftPanel* panel) { _craftPanel = panel; }
    void SetLinks(Links links) { _links = std::move(links); }
    // The count slider and its number: shown while a stack of more than one unit is picked.
    void SetPortionSlider(Slider& slider, Text& count) {
        _portion = slider;
        _portionCount = count;
    }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The HUD's inventory button (and the E key) open it.
    void Open();
    void Close();
    bool IsInventoryOpen() const { return _isOpen; }

    // A tab.
    void ChangeSection(InventorySection section);
    InventorySection CurrentSection() const;

    // A finger or the mouse on a cell: the first tap picks a stack, the second moves it there
    // (merge, swap, move, the picked portion only when one was set); a recipe cell opens its
    // recipe in the craft panel (and, in creative mode, is picked for a quick slot).
    void TapSlot(SlotId slot);
    // Every tap on a cell of the open window, before it is carried out (the description panel).
    Event<SlotId> OnSlotTapped;
    // The grid cell k as the current section sees it.
    SlotId GridSlot(int k) const;
    // The picked stack, or the chosen portion of it, leaves the inventory: thrown into the
    // world from the player in survival mode, simply gone in creative mode.
    void ThrowPicked();

    // The info pop-up with INFO_TERM; the objects given to SetInfoPopUp hide while it shows.
    // Closing the window closes it too.
    static constexpr std::string_view INFO_TERM = "InventoryInfo";
    void OpenInfo();
    void CloseInfo();
    // Without a pop-up the world's registered one is used.
    void SetInfoPopUp(Ref<WindowInfoPopUp> popUp, std::vector<Ref<GameObject>> hideOnShowInfoGOs) {
        _windowInfo = popUp;
        _hideOnShowInfoGOs = std::move(hideOnShowInfoGOs);
    }
    bool IsInfoOpen() const;
    bool IsInfoOpenFor(std::string_view term) const;

    // The portion the next move carries, set by the count slider; 0 is the whole stack.
    void SetPickedPortion(float count);

    const OperationsForItems* Operations() const { return _links.Operations.Get(); }
    OperationsForItems* Operations() { return _links.Operations.Get(); }
    SlotsManager* Slots() const { return _links.Slots.Get(); }
    // How many times the window opened (the state dump).
    int OpenCount() const { return _openCount; }

    // The item that a slot shows, and its count; null for an empty or closed slot.
    const ItemDefinition* ShownItem(SlotId slot, int* count = nullptr) const;

private:
    void Animate(float from, float to, bool hideAfter);

    Links _links;
    ICraftPanel* _craftPanel = nullptr;
    Ref<Slider> _portion;
    Ref<Text> _portionCount;
    // The pick the slider was last set up for.
    std::optional<SlotId> _portionFor;
    bool _isSettingUpPortion = false;
    bool _isOpen = false;
    int _openCount = 0;
    Tween _animation;
    Subscription _onOpenRequest;
    Ref<WindowInfoPopUp> _windowInfo;
    std::vector<Ref<GameObject>> _hideOnShowInfoGOs;
    // This window opened the pop-up that shows now.
    bool _isInfoMine = false;
};

} // namespace hm
