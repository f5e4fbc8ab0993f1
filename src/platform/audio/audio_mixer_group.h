// AudioMixerGroup: a bus that sources output to, with its own volume and mute switch.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

namespace hm {

// Sources hold their group by shared pointer, so a group outlives every source that uses it
// whatever order the engine tears objects down in.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }
    bool IsMuted() const { return _isMuted; }
    void SetMuted(bool muted) { _isMuted = muted; }
    // What the group multiplies its sources by.
    float Gain() const { return _isMuted ? 0.0f : _volume; }

private:
    std::string _name;
    float _volume = 1.0f;
    bool _isMuted = false;
};

} // namespace hm
