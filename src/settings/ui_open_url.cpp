// UIOpenURL: opening the button's address.
#include "settings/ui_open_url.h"

#include "audio/sound_manager.h"
#include "platform/sdk/browser.h"

namespace hm {

void UIOpenURL::DoOpenURL() {
    SoundManager::PlaySoundUI("tap");
    if (OpenURL.empty() || OpenURL == NO_URL || _browser == nullptr)
        return;
    _browser->OpenUrl(OpenURL);
}

} // namespace hm
