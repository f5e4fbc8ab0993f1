// CacheObjectTransform: the pose recorded at creation and put back on request.
#include "player/cache_object_transform.h"

#include "platform/engine/transform.h"

namespace hm {

void CacheObjectTransform::Awake() {
    const Transform& transform = GetTransform();
    _localPosition = transform.LocalPosition();
    _localRotation = transform.LocalRotation();
    _localScale = transform.LocalScale();
}

void CacheObjectTransform::Restore() {
    Transform& transform = GetTransform();
    transform.SetLocalPosition(_localPosition);
    transform.SetLocalRotation(_localRotation);
    transform.SetLocalScale(_localScale);
}

} // namespace hm
