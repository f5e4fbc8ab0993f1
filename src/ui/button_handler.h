// ButtonHandler: the base of the HUD buttons that take a colour while pressed and tap when let go.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"

namespace hm {

// Subclasses (pause, shop, view and offer buttons) override the two pointer steps and pick
// from the helpers in the order their button needs.
class ButtonHandler : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // The interface sound of every button.
    static constexpr std::string_view TAP_SOUND = "tap";

    // Left empty, the image is the one on the same object.
    explicit ButtonHandler(Ref<Image> buttonImg = {}, Color normalColor = {1.0f, 1.0f, 1.0f, 1.0f},
                           Color downColor = {0.78f, 0.78f, 0.78f, 1.0f})
        : _buttonImg(buttonImg), _normalColor(normalColor), _downColor(downColor) {}

    void Awake() override;
    // The pressed colour.
    void OnPointerDown(const PointerEventData& eventData) override;
    // "tap", then the normal colour.
    void OnPointerUp(const PointerEventData& eventData) override;

    static void PlayTap();

protected:
    void ShowPressed();
    void ShowNormal();

    Ref<Image> _buttonImg;
    Color _normalColor;
    Color _downColor;
};

} // namespace hm
