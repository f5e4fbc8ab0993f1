// Position, rotation and scale of a scene object, and its place among parent and siblings.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace hm {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q) { _localRotation = glm::normalize(q); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }
    Vec3 LocalEulerAngles() const { return EulerDegreesFromQuat(_localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { _localRotation = QuatFromEulerDegrees(degrees); }

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
    // Product of the scales up the chain (exact while no parent is rotated and non-uniform).
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * VEC3_FORWARD; }
    Vec3 Right() const { return Rotation() * VEC3_RIGHT; }
    Vec3 Up() const { return Rotation() * VEC3_UP; }

    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(Vec3 eulerDegrees) {
        _localRotation = glm::normalize(_localRotation * QuatFromEulerDegrees(eulerDegrees));
    }
    void LookAt(Vec3 worldTarget);

    Transform* Parent() const { return _parent; }
    // Reparents; with keepWorldPose the object stays where it is in the world, otherwise its
    // local values are kept and it moves with the new parent. Null means the scene root.
    // A parent in another scene takes the subtree into that scene. Becoming active or inactive
    // in the hierarchy by the move runs OnEnable/OnDisable. Refused (with a warning) for a cycle
    // or while either object is being destroyed.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    bool IsChildOf(const Transform& ancestor) const;

    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const {
        return index < _children.size() ? _children[index] : nullptr;
    }
    Transform* Find(std::string_view path) const;

    // Order among siblings (for the interface: the last sibling draws on top).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class Engine;
    friend class GameObject;
    friend class Scene;
    std::vector<Transform*>* SiblingList() const;

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0.0f};
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};
};

} // namespace hm
