// IInteractiveObject: what a placed object that a tap uses (a door, a chest, a fire) implements,
// so that the controllers' build action leaves it alone instead of building against it.
#pragma once

namespace hm {

// The controllers look for it among the components of the model object of the voxel under the
// crosshair (and its children), and of the collider a ray meets first on the way there.
class IInteractiveObject {
public:
    virtual ~IInteractiveObject() = default;
    // An object may stop being a use target for a while (a burnt-out fire, a door being moved).
    virtual bool IsInteractive() const { return true; }
};

} // namespace hm
