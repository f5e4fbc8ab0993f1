// SMSound: the handle of one sound the manager plays. A refused sound is a handle too, so
// callers never check: its operations just do nothing.
#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace hm {

class SoundManager;
class Transform;

class SMSound {
public:
    std::string Name;
    Ref<AudioSource> Source;
    // Its clip is still being loaded.
    bool IsLoading = true;
    RoutineHandle LoadingRoutine;
    // It holds the manager's single load slot.
    bool IsPossessedLoading = false;
    float SelfVolume = 1.0f;
    bool IsAttachedToTransform = false;
    // The object whose transform the sound follows.
    Ref<GameObject> Attach;
    // Accepted and not yet freed.
    bool IsValid = false;

    SMSound& SetLooped(bool looped);
    // The sound is heard from where `target` is, from now on.
    SMSound& AttachToObject(Transform& target);
    SMSound& Stop();

private:
    friend class SoundManager;
    Ref<SoundManager> _manager;
};

} // namespace hm
