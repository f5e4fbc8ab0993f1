// FaceBookLink: opening the social page.
#include "settings/face_book_link.h"

#include "audio/sound_manager.h"
#include "platform/sdk/browser.h"

namespace hm {

void FaceBookLink::OpenFaceBook() {
    SoundManager::PlaySoundUI("tap");
    if (_browser != nullptr)
        _browser->OpenUrl(FB_URL);
}

} // namespace hm
