// The desktop sound device: our mixer fed to SDL's audio callback. Only the client links it.
#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace hm {

// Opens the default output device. When no device opens (no sound hardware, a driver named in
// SDL_AUDIODRIVER that does not exist), logs one warning and returns the null backend, so the
// game plays on silently.
std::unique_ptr<AudioBackend> OpenSdlAudioBackend();

} // namespace hm
