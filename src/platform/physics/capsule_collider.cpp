// CapsuleCollider: its shape from the object's transform.
#include "platform/physics/capsule_collider.h"

#include "platform/engine/transform.h"

namespace hm {

// Each setter stores its value as given and marks the shape changed, so ComputeShape can build the
// capsule afresh from the current fields and transform; CapsuleShape drops the signs of negative
// sizes.
void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    _direction = direction;
    MarkShapeChanged();
}

detail::WorldShape CapsuleCollider::ComputeShape() const {
    return CapsuleShape(GetTransform(), Center(), _radius, _height, _direction);
}

} // namespace hm
