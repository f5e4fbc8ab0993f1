// ICookingWindow: what a cooking place asks of the cooking window. The window that shows one
// fire at a time implements it; fires find it through the scene's registry.
#pragma once

#include <string_view>

namespace hm {

class FireCooking;

class ICookingWindow {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "FireUILink";
    virtual bool IsOpen() const = 0;
    virtual void Open(FireCooking& fire) = 0;
    // The fire on display, or null.
    virtual FireCooking* ShownFire() const = 0;
    // The fire bar and its timer text: start at `time` seconds, reset, follow the bar.
    virtual void StartChangeSlider(float time) = 0;
    virtual void CancelChangeSlider() = 0;
    virtual void SetFireSliderValue(float time) = 0;
    virtual void OnFireSliderUpdate() = 0;
    // Timer text cleared and the fuel slot's count shown.
    virtual void OnFireSliderComplete() = 0;
    virtual void UpdateFireSlots() = 0;
    virtual void ClearFuelSlot() = 0;
    // The ignite button: burning state, or refreshed from the fuel slot.
    virtual void ChangeButtonStatusOnProcess() = 0;
    virtual void RefreshActionButton() = 0;

protected:
    ~ICookingWindow() = default;
};

} // namespace hm
