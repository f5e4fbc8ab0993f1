// The listener registers itself with the engine's audio system while it is enabled.
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace hm {

void AudioListener::OnEnable() {
    AudioSystem::Of(GetEngine()).SetListener(this);
}

void AudioListener::OnDisable() {
    // Find, not Of: during shutdown the system may already be gone, and must not be remade.
    AudioSystem* system = GetEngine().System<AudioSystem>();
    if (system && system->Listener() == this)
        system->SetListener(nullptr);
}

} // namespace hm
