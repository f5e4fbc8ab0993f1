// SphereCollider: a sphere; a non-uniform scale takes its largest axis.
#pragma once

#include "platform/physics/collider.h"

namespace hm {

class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    detail::WorldShape ComputeShape() const override;

private:
    float _radius = 0.5f;
};

} // namespace hm
