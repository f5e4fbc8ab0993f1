// PlayerGraphicSettings: the switch for the voxel world's global illumination.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class VoxelWorld;

class PlayerGraphicSettings : public Component {
public:
    void Awake() override;
    // Flips the world's flag and remeshes every chunk, since the lighting is baked into them.
    void ChangeGlobalIlluminationState();

private:
    Ref<VoxelWorld> _world;
};

} // namespace hm
