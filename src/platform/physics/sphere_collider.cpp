// SphereCollider: its shape from the object's transform.
#include "platform/physics/sphere_collider.h"

#include "platform/engine/transform.h"

namespace hm {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

detail::WorldShape SphereCollider::ComputeShape() const {
    return SphereShape(GetTransform(), Center(), _radius);
}

} // namespace hm
