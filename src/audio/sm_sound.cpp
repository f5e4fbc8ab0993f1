// The operations callers chain on a sound handle.
#include "audio/sm_sound.h"

#include "audio/sound_manager.h"

namespace hm {

SMSound& SMSound::SetLooped(bool looped) {
    if (IsValid) {
        if (AudioSource* source = Source.Get())
            source->SetLooping(looped);
    }
    return *this;
}

SMSound& SMSound::AttachToObject(Transform& target) {
    IsAttachedToTransform = true;
    Attach = &target.GetGameObject();
    if (IsValid) {
        if (AudioSource* source = Source.Get()) {
            source->GetTransform().SetPosition(target.Position());
            // Following a place only means something if the sound is heard from that place.
            source->SetSpatialBlend(1.0f);
        }
    }
    return *this;
}

SMSound& SMSound::Stop() {
    if (IsValid) {
        if (SoundManager* manager = _manager.Get())
            manager->Stop(*this);
    }
    return *this;
}

} // namespace hm
