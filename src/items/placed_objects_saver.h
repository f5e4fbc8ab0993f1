// PlacedObjectsSaver: writes the records of every placed object (chests, fires) whenever the
// world itself is saved, so leaving the world by any path keeps them.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace hm {

// Sits beside the voxel world. The world is saved on focus loss, on pause, on the pause
// window's exit and at the end of a headless run; each of those raises the world's custom-save
// event, and that is the one moment all the small records must be current too.
class PlacedObjectsSaver : public Component {
public:
    // The voxel world may register after this wakes, so it is looked for once the scene runs.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();

    Subscription _onSave;
    bool _isStarted = false;
};

} // namespace hm
