// CacheObjectTransform: remembers where its object sat under its parent when it was made, so a
// held item moved about by animation can be put back exactly.
#pragma once

#include "platform/engine/component.h"
#include "platform/math/math.h"

namespace hm {

class CacheObjectTransform : public Component {
public:
    Vec3 CachedLocalPosition() const { return _localPosition; }
    Quat CachedLocalRotation() const { return _localRotation; }
    Vec3 CachedLocalScale() const { return _localScale; }

    // Local position, rotation and scale as they were recorded.
    void Restore();

    void Awake() override;

private:
    Vec3 _localPosition{0.0f};
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};
};

} // namespace hm
