// AudioBackend: where the audio system's voices end up — a device, or nothing at all.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_mixer.h"

namespace hm {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Once per frame on the main thread: takes the voices' new state and reports how far each
    // has got. `realDeltaTime` is the frame's unscaled time; a device backend ignores it and
    // reports what its own clock has played.
    virtual void Update(const std::vector<MixVoice>& voices, float realDeltaTime,
                        std::vector<VoiceStatus>& status) = 0;
};

} // namespace hm
