// EULA: opening the policy page.
#include "settings/eula.h"

#include "audio/sound_manager.h"
#include "platform/sdk/browser.h"

namespace hm {

void EULA::OpenEULA() {
    SoundManager::PlaySoundUI("tap");
    if (_browser != nullptr)
        _browser->OpenUrl(EULA_URL);
}

} // namespace hm
