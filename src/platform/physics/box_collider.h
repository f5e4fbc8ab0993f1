// BoxCollider: a box of a given size, turned and scaled with its object.
#pragma once

#include "platform/physics/collider.h"

namespace hm {

class BoxCollider : public Collider {
public:
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);

    detail::WorldShape ComputeShape() const override;

private:
    Vec3 _size{1.0f};
};

} // namespace hm
