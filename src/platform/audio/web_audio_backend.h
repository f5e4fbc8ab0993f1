// The browser's sound output: our mixer fills the buffers a Web Audio processing node asks for.
// Only the browser build has it.
#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace hm {

// Starts an audio context at the browser's own rate. Browsers hold sound back until the player
// first touches or presses a key; the context resumes then. Without Web Audio, logs one warning
// and returns the null backend, so the game plays on silently.
std::unique_ptr<AudioBackend> OpenWebAudioBackend();

} // namespace hm
