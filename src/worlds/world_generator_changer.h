// WorldGeneratorChanger: installs the world definition of the chosen generator, with the chosen
// seed, as the first step of the voxel world's initialisation.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/voxel/terrain/world_definition.h"

namespace hm {

class VoxelWorld;

class WorldGeneratorChanger : public Component {
public:
    // One definition per WorldGeneratorType, in its order (WorldDefinition::LoadByType).
    explicit WorldGeneratorChanger(std::vector<WorldDefinition> worlds)
        : _worlds(std::move(worlds)) {}

    void Start() override;

    // The voxel world's definition := the one of WorldSettings' generator, with its seed.
    // Without world settings the scene's own definition stays.
    void ChangeWorldGenerator();

    const std::vector<WorldDefinition>& Worlds() const { return _worlds; }

private:
    VoxelWorld* _world = nullptr;
    std::vector<WorldDefinition> _worlds;
    Subscription _initialising;
};

} // namespace hm
