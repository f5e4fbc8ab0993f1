// CapsuleCollider: a capsule (a segment swept by a sphere) along one of its object's axes.
#pragma once

#include "platform/physics/collider.h"

namespace hm {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // End to end along the direction; below 2 × Radius the capsule is a sphere.
    float Height() const { return _height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return _direction; }
    void SetDirection(CapsuleDirection direction);

    detail::WorldShape ComputeShape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleDirection _direction = CapsuleDirection::Y;
};

} // namespace hm
