// VoxelNavBinding: keeps the navigation surface in step with the voxel world it sits beside.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/nav/voxel_nav_link.h"

namespace hm {

class VoxelWorld;

// Placed on the voxel world's object. Floors are built for every generated chunk, rebuilt
// after a voxel is destroyed or placed, and rebuilt whole after a world file was read. Needs a
// NavWorld in the engine; without one it does nothing.
class VoxelNavBinding : public Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // Null until woken beside a voxel world with a navigation service.
    const VoxelNavLink* Link() const { return _link.get(); }

private:
    VoxelWorld* _world = nullptr;
    std::unique_ptr<VoxelNavLink> _link;
    Subscription _destroyed;
    Subscription _placing;
    Subscription _loaded;
};

} // namespace hm
