// AutoSaver: saves the world whenever the game may be ended: the application losing focus or
// going to the background, or a scene control asking.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class VoxelWorld;

class AutoSaver : public Component {
public:
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool isPaused) override;

    // Saves at once when a voxel world was found at start; regaining focus or resuming does
    // nothing.
    void SaveGame();

private:
    Ref<VoxelWorld> _world;
};

} // namespace hm
