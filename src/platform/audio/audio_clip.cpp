// AudioClip construction.
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <utility>

namespace hm {

// Takes over the decoded samples, keeping rate and channel count at least 1 because duration and
// frame counts divide by them.
AudioClip::AudioClip(std::string name, PcmData pcm)
    : _name(std::move(name)), _sampleRate(std::max(1, pcm.SampleRate)),
      _channels(std::clamp(pcm.Channels, 1, 2)), _samples(std::move(pcm.Samples)) {
    // Uses the clamped channel count: 7 stereo samples become 6, so the mixer's left/right reads
    // stay in pairs.
    _samples.resize(_samples.size() - _samples.size() % static_cast<std::size_t>(_channels));
}

} // namespace hm
