// FireUI: the cooking window of a bonfire or a stone furnace — its cooking slots, the fuel
// slot, the quick panel's row, the fire bar and the ignite button — over the fire on display.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crafting/cooking_window.h"
#include "crafting/fire_cooking.h"
#include "items/operations_for_items.h"
#include "platform/engine/ref.h"
#include "platform/loc/localization.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/window.h"
#include "ui/window_info_pop_up.h"

namespace hm {

class FireUI : public Window, public ICookingWindow {
public:
    static constexpr std::string_view TAP_SOUND = "tap";
    static constexpr std::string_view IGNITE_TERM = "BonfireWindowFire";
    static constexpr std::string_view PUT_OUT_TERM = "BonfireWindowPutout";
    static constexpr std::string_view NO_FUEL_TERM = "PushNoFuel";
    static constexpr std::string_view FIRE_NAME = "Bonfire";
    static constexpr std::string_view OVEN_NAME = "StoneFurnace";
    // Leads the seconds the burning fuel unit has left.
    static constexpr std::string_view IGNITE_TEXT = "BonfireWindowFry";

    struct Parts {
        Ref<OperationsForItems> Operations;
        Ref<Slider> FireBar;
        Ref<Text> FireTime;
        Ref<Text> ButtonCaption;
        // The furnace's four extra cooking cells hide at a bonfire.
        Ref<GameObject> OvenOnlyCells;
        // "Bonfire" or "StoneFurnace", after the fire on display.
        Ref<Text> Header;
    };

    FireUI(Parts parts, const Localization* localization)
        : _parts(parts), _localization(localization) {}

    bool IsOpen() const override { return _isOpen; }
    void Open(FireCooking& fire) override;
    void Close();
    FireCooking* ShownFire() const override { return _fire.Get(); }

    void StartChangeSlider(float time) override;
    void CancelChangeSlider() override;
    void SetFireSliderValue(float time) override;
    void OnFireSliderUpdate() override {}
    void OnFireSliderComplete() override;
    void UpdateFireSlots() override {}
    void ClearFuelSlot() override {}
    void ChangeButtonStatusOnProcess() override;
    void RefreshActionButton() override;

    // A tap on a quick slot, a cooking slot ({FireCooking, k}) or the fuel slot ({Fuel, 0}):
    // the first picks, the second moves by the fire's placement rules.
    void TapSlot(SlotId slot);
    // The ignite button: lights the fire when fuel is there, puts it out while it burns.
    void PressIgnite();

    // The info pop-up with the term of the fire on display; the objects given to
    // SetInfoPopUp hide while it shows. Closing the window closes it too.
    static constexpr std::string_view FIRE_INFO_TERM = "BonfireWindowInfo";
    static constexpr std::string_view OVEN_INFO_TERM = "FurnaceWindowInfo";
    void OpenInfo();
    void CloseInfo();
    // Without a pop-up the world's registered one is used.
    void SetInfoPopUp(Ref<WindowInfoPopUp> popUp, std::vector<Ref<GameObject>> hideOnShowInfoGOs) {
        _windowInfo = popUp;
        _hideOnShowInfoGOs = std::move(hideOnShowInfoGOs);
    }
    bool IsInfoOpen() const;

    // What a cell shows; null for an empty one.
    const ItemStack* ShownStack(SlotId slot) const;
    std::optional<SlotId> Picked() const;
    Ref<OperationsForItems> Operations() const { return _parts.Operations; }

private:
    std::string Term(std::string_view term) const;

    Parts _parts;
    const Localization* _localization;
    Ref<FireCooking> _fire;
    bool _isOpen = false;
    Ref<WindowInfoPopUp> _windowInfo;
    std::vector<Ref<GameObject>> _hideOnShowInfoGOs;
    // The term this window opened the pop-up with, empty when it did not.
    std::string_view _infoTerm;
};

} // namespace hm
