// AudioListener: the ears of the scene (usually on the camera); placed sources are heard
// relative to the last listener enabled.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace hm
