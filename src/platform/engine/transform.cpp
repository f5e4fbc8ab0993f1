// Transform hierarchy: world pose from the parent chain, reparenting, sibling order.
#include "platform/engine/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace hm {

// Only local values are stored; world pose is worked out on each call by recursing up the parent
// chain, so a moved parent shows in its children at once and the cost grows with depth. The world
// setters run the same chain backwards to find the local value. Sibling order is the position in
// the list that SiblingList picks, the parent's children or the scene's roots. SetParent ties
// these together: it saves the world pose, relinks, changes scene if needed, then restores the
// pose.
Vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
}

Quat Transform::Rotation() const {
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(Quat q) {
    q = glm::normalize(q);
    // Solves parent * local = q for local, hence the inverse on the left.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * q) : q;
}

Vec3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

Mat4 Transform::LocalToWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                 glm::scale(Mat4(1.0f), _localScale);
    return _parent ? _parent->LocalToWorld() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (5, 0, 0), the point
    // (1, 0, 0) becomes (7, 0, 0).
    const Vec3 inParent = _localPosition + _localRotation * (_localScale * local);
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Ancestors are undone first, then this transform's steps in reverse order: x = 7 gives (7 -
    // 5) / 2 = 1. An axis scaled to 0 cannot be inverted and yields 0.
    const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, _localScale.x), safeDiv(unrotated.y, _localScale.y),
            safeDiv(unrotated.z, _localScale.z)};
}

void Transform::LookAt(Vec3 worldTarget) {
    const Vec3 dir = worldTarget - Position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it is.
    if (glm::length(dir) < 1e-6f)
        return;
    const Vec3 f = glm::normalize(dir);
    Vec3 up = VEC3_UP;
    // Within about 0.8 degrees of vertical the cross product with up nearly vanishes, so another
    // reference axis is used.
    if (std::abs(glm::dot(f, up)) > 0.9999f)
        up = VEC3_FORWARD;
    const Vec3 r = glm::normalize(glm::cross(up, f));
    const Vec3 u = glm::cross(f, r);
    // The columns are where the local x, y and z axes end up, so z points at the target. The
    // vector u needs no normalizing, being the cross product of two perpendicular unit vectors.
    glm::mat3 m(r, u, f);
    SetRotation(glm::quat_cast(m));
}

std::vector<Transform*>* Transform::SiblingList() const {
    return _parent ? &_parent->_children : &_owner->GetScene()._roots;
}

// A transform counts as a child of itself, which is how SetParent also refuses to put an object
// under itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == _parent)
        return;
    // Refuse cycles: a transform cannot become a child of its own subtree.
    if (parent && parent->IsChildOf(*this))
        return;
    // A teardown walks the subtree it collected; objects may neither leave nor join it.
    if (_owner->IsDestroyed() || (parent && parent->_owner->IsDestroyed())) {
        Log::Warning("Cannot move '" + _owner->Name() + "' under '" +
                     (parent ? parent->_owner->Name() : std::string("the scene root")) +
                     "': one of them is being destroyed.");
        return;
    }
    // All of this depends on the old parent chain, so it must be read before the links change.
    const bool wasActive = _owner->ActiveInHierarchy();
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();

    // SiblingList follows _parent: here it still means the old list, and after the next line the
    // new one.
    std::erase(*SiblingList(), this);
    _parent = parent;
    // Moving under an object of another scene moves the whole subtree there.
    if (parent && &parent->_owner->GetScene() != &_owner->GetScene())
        parent->_owner->GetScene().Adopt(*_owner);
    SiblingList()->push_back(this);

    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 2 becomes local 3; under a parent scale of 0 the
        // world value is kept as the local one.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        _localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Under an inactive parent the components stop; out from under one they start again.
    if (_owner->ActiveInHierarchy() != wasActive)
        _owner->ActiveChanged(!wasActive);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Goes down one name at a time and takes the first child that matches, without trying a later
    // twin if the rest fails. An empty path returns this transform.
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->_owner->Name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
    const auto* list = SiblingList();
    const auto it = std::find(list->begin(), list->end(), this);
    return static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    std::erase(*list, this);
    // Clamped after the removal, so among four siblings an index of 10 becomes 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto* list = SiblingList();
    std::erase(*list, this);
    list->push_back(this);
}

} // namespace hm
