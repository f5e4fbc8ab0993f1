// BoxCollider: its shape from the object's transform.
#include "platform/physics/box_collider.h"

#include "platform/engine/transform.h"

namespace hm {

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    MarkShapeChanged();
}

detail::WorldShape BoxCollider::ComputeShape() const {
    return BoxShape(GetTransform(), Center(), _size);
}

} // namespace hm
