// Transform: world pose through the parent chain, reparenting with and without keeping the
// world pose, sibling order, LookAt and refused cycles.
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace hm::test {
namespace {

// The tolerance is absolute and applies to each component separately. Callers that compare angles
// pass a wider one, in degrees.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are the same).
void ExpectSameRotation(Quat actual, Quat expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and its
    // absolute value ignores the sign. A tolerance of 1e-5 lets through a difference of about half
    // a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

class TransformTest : public EngineFixture {
protected:
    // An empty builder gives a scene without objects. The member initializer of `scene` runs
    // before this body, so the assignment here is the one that lasts.
    TransformTest() { scene = &Load({}); }
    GameObject& Make(const char* name, Transform* parent = nullptr) {
        return scene->CreateObject(name, parent);
    }
    Scene* scene = nullptr;
};

struct ParentCase {
    const char* name;
    Vec3 parentPosition;
    Vec3 parentEuler;
    // One factor for all axes. With uneven scale and a rotation, the world pose of a child could
    // need a shear, which position, rotation and scale cannot express.
    float parentScale;
    bool keepWorldPose;
};

void PrintTo(const ParentCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformReparent : public TransformTest, public ::testing::WithParamInterface<ParentCase> {};

// Under a parent at (5, 0, -2), keeping the world pose leaves the child at (1, 2, 3) in the world
// and makes its local position (-4, 2, 5). Keeping the local values instead moves it to (6, 2, 1)
// in the world.
TEST_P(TransformReparent, KeepsTheWorldPoseOrTheLocalValues) {
    const ParentCase& c = GetParam();
    GameObject& parent = Make("Parent");
    parent.GetTransform().SetLocalPosition(c.parentPosition);
    parent.GetTransform().SetLocalEulerAngles(c.parentEuler);
    parent.GetTransform().SetLocalScale(Vec3(c.parentScale));
    Transform& t = Make("Child").GetTransform();
    t.SetLocalPosition({1.0f, 2.0f, 3.0f});
    t.SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    t.SetLocalScale({2.0f, 2.0f, 2.0f});
    // Copied before the child gets its parent. It is still a root here, so its world and local
    // values agree.
    const Vec3 worldPosition = t.Position();
    const Quat worldRotation = t.Rotation();
    const Vec3 worldScale = t.LossyScale();
    const Vec3 localPosition = t.LocalPosition();
    const Quat localRotation = t.LocalRotation();

    t.SetParent(&parent.GetTransform(), c.keepWorldPose);
    ASSERT_EQ(t.Parent(), &parent.GetTransform());
    if (c.keepWorldPose) {
        ExpectNear(t.Position(), worldPosition);
        ExpectSameRotation(t.Rotation(), worldRotation);
        ExpectNear(t.LossyScale(), worldScale);
    } else {
        ExpectNear(t.LocalPosition(), localPosition);
        ExpectSameRotation(t.LocalRotation(), localRotation);
        // With the local values unchanged, the new world position is the old local one mapped
        // through the parent.
        ExpectNear(t.Position(), parent.GetTransform().TransformPoint(localPosition));
    }
    // The point maps are inverses of each other.
    const Vec3 p{0.5f, -4.0f, 7.0f};
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
    // The matrix and the point function must agree. The w of 1 makes the translation count.
    ExpectNear(Vec3(t.LocalToWorld() * Vec4(p, 1.0f)), t.TransformPoint(p));

    // Back to the root with the world pose kept.
    const Vec3 before = t.Position();
    // A root has no parent to be relative to, so its local position must now equal the world
    // position it had.
    t.SetParent(nullptr, true);
    ExpectNear(t.LocalPosition(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Transform, TransformReparent,
    ::testing::Values(ParentCase{"TranslatedKeep", {5, 0, -2}, {0, 0, 0}, 1.0f, true},
                      ParentCase{"TranslatedLocal", {5, 0, -2}, {0, 0, 0}, 1.0f, false},
                      ParentCase{"RotatedScaledKeep", {1, 2, 3}, {30, 45, 60}, 0.5f, true},
                      ParentCase{"RotatedScaledLocal", {1, 2, 3}, {30, 45, 60}, 0.5f, false},
                      ParentCase{"UpsideDownKeep", {0, 10, 0}, {180, 0, 0}, 3.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Turns a list of transforms into names, so that a failed order check prints readable text and not
// pointers.
std::vector<std::string> Names(const std::vector<Transform*>& list) {
    std::vector<std::string> out;
    for (const Transform* t : list)
        out.push_back(t->GetGameObject().Name());
    return out;
}

using Names_ = std::vector<std::string>;

// Indices outside the range are clamped: 99 moves `b` to the end and -5 to the front. The index is
// the place the child has after the move, so setting 1 on the last of b, c, a gives b, a, c.
// GetChild does not clamp and returns null past the end.
TEST_F(TransformTest, SiblingOrderOfChildrenAndRoots) {
    GameObject& parent = Make("P");
    Transform& a = Make("a", &parent.GetTransform()).GetTransform();
    Transform& b = Make("b", &parent.GetTransform()).GetTransform();
    Transform& c = Make("c", &parent.GetTransform()).GetTransform();
    EXPECT_EQ(c.SiblingIndex(), 2);
    a.SetAsLastSibling();
    EXPECT_EQ(Names(parent.GetTransform().Children()), (Names_{"b", "c", "a"}));
    a.SetSiblingIndex(1);
    EXPECT_EQ(Names(parent.GetTransform().Children()), (Names_{"b", "a", "c"}));
    c.SetAsFirstSibling();
    EXPECT_EQ(Names(parent.GetTransform().Children()), (Names_{"c", "b", "a"}));
    b.SetSiblingIndex(99);
    EXPECT_EQ(Names(parent.GetTransform().Children()), (Names_{"c", "a", "b"}));
    b.SetSiblingIndex(-5);
    EXPECT_EQ(Names(parent.GetTransform().Children()), (Names_{"b", "c", "a"}));
    EXPECT_EQ(parent.GetTransform().GetChild(0), &b);
    EXPECT_EQ(parent.GetTransform().GetChild(3), nullptr);

    Transform& x = Make("x").GetTransform();
    Make("y");
    EXPECT_EQ(Names(scene->Roots()), (Names_{"P", "x", "y"}));
    // Roots are ordered by the same calls as children, but in the list kept by the scene.
    parent.GetTransform().SetAsLastSibling();
    x.SetSiblingIndex(0);
    EXPECT_EQ(Names(scene->Roots()), (Names_{"x", "y", "P"}));
    EXPECT_EQ(parent.GetTransform().SiblingIndex(), 2);
    // A child moved to the root goes last.
    a.SetParent(nullptr);
    EXPECT_EQ(Names(scene->Roots()), (Names_{"x", "y", "P", "a"}));
    EXPECT_EQ(Names(parent.GetTransform().Children()), (Names_{"b", "c"}));
}

// Tries a grandchild as parent, then the transform itself, then a direct child. Each call must
// leave both the parent links and the root list as they were, since a loop would make walks up the
// parent chain endless.
TEST_F(TransformTest, CyclesAreRefused) {
    Transform& root = Make("Root").GetTransform();
    Transform& child = Make("Child", &root).GetTransform();
    Transform& leaf = Make("Leaf", &child).GetTransform();
    root.SetParent(&leaf);
    root.SetParent(&root);
    child.SetParent(&leaf);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_EQ(leaf.Parent(), &child);
    EXPECT_TRUE(leaf.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(leaf));
    EXPECT_EQ(Names(scene->Roots()), (Names_{"Root"}));
    // The path is relative to the transform, so it does not start with the name of Root.
    EXPECT_EQ(root.Find("Child/Leaf"), &leaf);
}

struct LookCase {
    const char* name;
    Vec3 from;
    Vec3 target;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformLookAt : public TransformTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(TransformLookAt, ForwardPointsAtTheTarget) {
    GameObject& parent = Make("Parent");
    // The rotated parent makes world and local rotation differ, so LookAt must convert its result
    // and cannot store the world rotation as the local one.
    parent.GetTransform().SetLocalEulerAngles({0.0f, 70.0f, 10.0f});
    Transform& t = Make("Eye", &parent.GetTransform()).GetTransform();
    t.SetPosition(GetParam().from);
    t.LookAt(GetParam().target);
    ExpectNear(t.Forward(), glm::normalize(GetParam().target - GetParam().from));
    // LookAt may turn the object but not move it.
    ExpectNear(t.Position(), GetParam().from);
    // Upright unless looking straight up or down.
    const Vec3 dir = glm::normalize(GetParam().target - GetParam().from);
    // Looking straight up or down, the view direction is parallel to the vertical axis and does
    // not determine a level right vector. The check is skipped there, as |dir.y| is 1, and runs
    // for the diagonal case, where it is about 0.57.
    if (std::abs(dir.y) < 0.99f) {
        EXPECT_NEAR(t.Right().y, 0.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Transform, TransformLookAt,
                         ::testing::Values(LookCase{"Ahead", {0, 0, 0}, {0, 0, 5}},
                                           LookCase{"Behind", {1, 1, 1}, {1, 1, -9}},
                                           LookCase{"Diagonal", {0, 0, 0}, {3, 4, -5}},
                                           LookCase{"StraightUp", {0, 0, 0}, {0, 8, 0}},
                                           LookCase{"StraightDown", {2, 5, 2}, {2, -1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Many angle triples describe one rotation. These have an x well within 90 degrees, so the same
// numbers can be expected back. The child sets world angles below a rotated parent, which
// exercises the conversion to local rotation and back.
TEST_F(TransformTest, EulerHelpersOnTheTransformRoundTrip) {
    Transform& t = Make("T").GetTransform();
    t.SetLocalEulerAngles({30.0f, 120.0f, 45.0f});
    ExpectNear(t.LocalEulerAngles(), {30.0f, 120.0f, 45.0f}, 1e-3f);
    GameObject& child = Make("C", &t);
    child.GetTransform().SetEulerAngles({10.0f, 200.0f, 0.0f});
    ExpectNear(child.GetTransform().EulerAngles(), {10.0f, 200.0f, 0.0f}, 1e-3f);
}

} // namespace
} // namespace hm::test
