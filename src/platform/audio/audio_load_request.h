// AudioLoadRequest: an asynchronous clip load; a routine waits a frame at a time until IsDone.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/audio/audio_clip.h"

namespace hm {

class AudioLoadRequest {
public:
    AudioLoadRequest(std::string path, std::uint64_t frame)
        : _path(std::move(path)), _frame(frame) {}

    const std::string& Path() const { return _path; }
    // Never in the frame the load was asked for; from some later frame on.
    bool IsDone() const { return _isDone; }
    // Null when the resource is missing or unreadable (the reason is logged).
    const AudioClipPtr& Clip() const { return _clip; }

private:
    friend class AudioSystem;

    std::string _path;
    std::uint64_t _frame;
    bool _isDone = false;
    AudioClipPtr _clip;
};

} // namespace hm
