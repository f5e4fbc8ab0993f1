// ButtonHandler: press colours and the tap sound.
#include "ui/button_handler.h"

#include "audio/sound_manager.h"

namespace hm {

// Pressing swaps the tint of the image and releasing plays the sound and restores it. Awake
// searches the component's own object only when no image was given; with none found, the tint
// steps do nothing and the sound still plays.
void ButtonHandler::Awake() {
    if (!_buttonImg)
        _buttonImg = GetComponent<Image>();
}

void ButtonHandler::PlayTap() {
    SoundManager::PlaySoundUI(TAP_SOUND);
}

void ButtonHandler::ShowPressed() {
    if (Image* image = _buttonImg.Get())
        image->Tint = _downColor;
}

void ButtonHandler::ShowNormal() {
    if (Image* image = _buttonImg.Get())
        image->Tint = _normalColor;
}

void ButtonHandler::OnPointerDown(const PointerEventData& /*eventData*/) {
    ShowPressed();
}

void ButtonHandler::OnPointerUp(const PointerEventData& /*eventData*/) {
    PlayTap();
    ShowNormal();
}

} // namespace hm
