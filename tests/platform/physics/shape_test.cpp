// The exact shape tests and the broadphase tree, checked against plain geometry and against
// a brute-force scan of random boxes.
#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "platform/physics/detail/aabb_tree.h"
#include "platform/physics/detail/world_shape.h"

namespace hm::detail {
namespace {

// Feeds pairs of shapes with hand-worked answers to ShapesOverlap in both argument orders, then
// checks the segment helpers with distances that can be read off the coordinates. The helper
// functions fill in just the fields their kind needs. The tree tests store each box under its loop
// index, so the ids reported by Query and RayCast can be compared as sets with a linear scan over
// the proxies from Insert. That scan uses the fat bounds held by the tree, because those are what
// its answers are based on.
WorldShape Box(Vec3 center, Vec3 half, Vec3 eulerDegrees = Vec3(0.0f)) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.halfExtents = half;
    s.rotation = QuatFromEulerDegrees(eulerDegrees);
    return s;
}

WorldShape Sphere(Vec3 center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

// halfSegment runs from the center to one end of the core segment and so carries the direction as
// well as the length. With {0, 1, 0} and radius 0.5 the core spans y -1 to 1 and the surface ends
// at y 1.5.
WorldShape Capsule(Vec3 center, Vec3 halfSegment, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.halfSegment = halfSegment;
    s.radius = radius;
    return s;
}

TEST(ShapeTest, PairsOverlapExactlyUpToTheirSurfaces) {
    const WorldShape unitBox = Box(Vec3(0.0f), Vec3(0.5f));
    const WorldShape upright = Capsule(Vec3(0.0f), {0.0f, 1.0f, 0.0f}, 0.5f);
    struct Case {
        const char* name;
        WorldShape a;
        WorldShape b;
        bool isOverlapping;
    };
    // Distance from the center of a unit box to its vertical edge, about 0.707. Once turned, the
    // box meets the face at x = 0.5 when its center is at about 1.207, and the two cases sit 0.01
    // to either side of that.
    const float diagonal = 0.5f * std::sqrt(2.0f);
    // Exact contact counts as overlap: the boxes 1.0 apart and the spheres 2.0 apart expect true,
    // so the comparisons have to be inclusive. The sphere at 0.8 is 0.3 * sqrt(3) = 0.52 from the
    // box corner, just beyond its radius of 0.5, although its bounding box reaches into the unit
    // box.
    const Case cases[] = {
        {"boxes face to face", unitBox, Box({1.0f, 0.0f, 0.0f}, Vec3(0.5f)), true},
        {"boxes apart", unitBox, Box({1.01f, 0.0f, 0.0f}, Vec3(0.5f)), false},
        // A box turned 45 degrees reaches diagonal further along x.
        {"turned box corner in", unitBox,
         Box({0.5f + diagonal - 0.01f, 0.0f, 0.0f}, Vec3(0.5f), {0.0f, 45.0f, 0.0f}), true},
        {"turned box corner out", unitBox,
         Box({0.5f + diagonal + 0.01f, 0.0f, 0.0f}, Vec3(0.5f), {0.0f, 45.0f, 0.0f}), false},
        // Turned about two axes the only separating axis is an edge cross product.
        {"edge to edge apart", Box(Vec3(0.0f), Vec3(0.5f), {0.0f, 45.0f, 0.0f}),
         Box({1.43f, 0.0f, 1.43f}, Vec3(0.5f), {45.0f, 0.0f, 0.0f}), false},
        {"sphere near box corner, outside", unitBox, Sphere({0.8f, 0.8f, 0.8f}, 0.5f), false},
        {"sphere at box corner, inside", unitBox, Sphere({0.7f, 0.7f, 0.7f}, 0.4f), true},
        {"spheres touching", Sphere(Vec3(0.0f), 1.0f), Sphere({2.0f, 0.0f, 0.0f}, 1.0f), true},
        {"spheres apart", Sphere(Vec3(0.0f), 1.0f), Sphere({2.01f, 0.0f, 0.0f}, 1.0f), false},
        {"sphere beside capsule", upright, Sphere({1.0f, 0.9f, 0.0f}, 0.49f), false},
        {"sphere over capsule end", upright, Sphere({0.0f, 1.95f, 0.0f}, 0.5f), true},
        {"sphere above capsule end", upright, Sphere({0.0f, 2.05f, 0.0f}, 0.5f), false},
        {"capsules crossed", upright, Capsule({0.9f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.45f), true},
        {"capsules parallel apart", upright, Capsule({1.01f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.5f),
         false},
        {"capsule end on box face", unitBox, Capsule({0.0f, 1.9f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.45f),
         true},
        {"capsule past box edge", unitBox,
         Capsule({0.9f, 0.9f, 0.0f}, Vec3(0.7f, -0.7f, 0.0f), 0.1f), false},
        {"capsule through box edge", unitBox,
         Capsule({0.55f, 0.55f, 0.0f}, Vec3(0.7f, -0.7f, 0.0f), 0.1f), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.isOverlapping) << c.name;
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.isOverlapping) << c.name << " (swapped)";
        // Checked one way only. Exact overlap must imply overlapping bounds, or a broadphase would
        // drop a real contact, while bounds may well overlap for shapes that are apart, as with
        // the sphere outside the box corner.
        if (c.isOverlapping) {
            EXPECT_TRUE(c.a.Bounds().Overlaps(c.b.Bounds())) << c.name << ": bounds too small";
        }
    }
}

TEST(ShapeTest, SegmentDistancesMatchGeometry) {
    EXPECT_FLOAT_EQ(SegmentSegmentDistanceSquared({0, 0, 0}, {2, 0, 0}, {1, 1, -1}, {1, 1, 1}),
                    1.0f);
    // Both segments lie on one line, so the closest points are the ends at x = 1 and x = 3, and 2
    // squared is 4.
    EXPECT_FLOAT_EQ(SegmentSegmentDistanceSquared({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {5, 0, 0}),
                    4.0f);
    EXPECT_FLOAT_EQ(SegmentSegmentDistanceSquared({0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}), 4.0f)
        << "parallel";
    // The point projects to 2.5 times the segment's length and has to be clamped to the far end.
    EXPECT_EQ(ClosestPointOnSegment({0, 0, 0}, {2, 0, 0}, {5, 1, 0}), Vec3(2, 0, 0));
}

// Random boxes, moved and removed at random; every query must match a full scan.
TEST(AabbTreeTest, QueriesAndRaysMatchABruteForceScan) {
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-50.0f, 50.0f);
    std::uniform_real_distribution<float> extent(0.1f, 3.0f);
    // Heights are squeezed to -10..10, which crowds the boxes together and keeps them near the
    // rays, whose origins lie at y = 0.
    const auto randomBox = [&] {
        const Vec3 c(place(random), place(random) * 0.2f, place(random));
        return Aabb::FromCenterHalfExtents(c, {extent(random), extent(random), extent(random)});
    };
    AabbTree tree;
    std::vector<int> proxies;
    std::vector<bool> isLive;
    for (std::uint32_t i = 0; i < 600; ++i) {
        proxies.push_back(tree.Insert(randomBox(), i));
        isLive.push_back(true);
    }
    // The handles in proxies are used again after this, so a move has to leave them valid.
    for (std::uint32_t i = 0; i < 600; i += 3)
        tree.Move(proxies[i], randomBox());
    // Removes 0, 7, ..., 595, which is 86 boxes. Multiples of 21 have been moved first, so removal
    // after a move is covered too.
    for (std::uint32_t i = 0; i < 600; i += 7) {
        tree.Remove(proxies[i]);
        isLive[i] = false;
    }
    EXPECT_EQ(tree.LeafCount(), 600 - 86);
    // A perfectly balanced binary tree needs 10 levels for 514 leaves. The limit allows twice
    // that, but not a chain.
    EXPECT_LE(tree.Height(), 20) << "the rotations keep it shallow";

    for (int q = 0; q < 50; ++q) {
        const Aabb region = randomBox().Expanded(2.0f);
        std::set<std::uint32_t> expected;
        for (std::uint32_t i = 0; i < 600; ++i) {
            // isLive is tested first so that the handle of a removed box is not looked up.
            if (isLive[i] && tree.FatBounds(proxies[i]).Overlaps(region))
                expected.insert(i);
        }
        std::set<std::uint32_t> found;
        // The callback returns true for each new id and false if an id is reported twice.
        tree.Query(region, [&](std::uint32_t id) { return found.insert(id).second; });
        EXPECT_EQ(found, expected);

        const Vec3 origin(place(random), 0.0f, place(random));
        // Every third ray runs along an axis, parallel to two slabs of every box.
        const Vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}};
        // The axis rays cycle through +x, -z and +y as q goes 0, 3, 6. Other directions are
        // normalized so that 80 is a length in world units.
        const Vec3 direction =
            q % 3 == 0 ? axes[(q / 3) % 3]
                       : glm::normalize(Vec3(place(random), place(random) * 0.1f, place(random)));
        std::set<std::uint32_t> crossed;
        for (std::uint32_t i = 0; i < 600; ++i) {
            if (!isLive[i])
                continue;
            // Clip the ray's span [0, 80] to each slab of the box in turn.
            const Aabb& fat = tree.FatBounds(proxies[i]);
            // Starting at 0 rather than minus infinity leaves out boxes wholly behind the origin.
            float enter = 0.0f;
            float leave = 80.0f;
            for (int axis = 0; axis < 3 && enter <= leave; ++axis) {
                // Dividing by zero here could give NaN when the origin lies on a face. A parallel
                // ray is inside the slab for its whole length or not at all, and a leave of -1
                // rejects the box and ends the loop.
                if (direction[axis] == 0.0f) {
                    if (origin[axis] < fat.Min[axis] || origin[axis] > fat.Max[axis])
                        leave = -1.0f;
                    continue;
                }
                const float a = (fat.Min[axis] - origin[axis]) / direction[axis];
                const float b = (fat.Max[axis] - origin[axis]) / direction[axis];
                // For a negative direction the Max face is met first. From 0 along -1, a slab of
                // -6..-2 gives a = 6 and b = 2, hence the min and max.
                enter = std::max(enter, std::min(a, b));
                leave = std::min(leave, std::max(a, b));
            }
            if (enter <= leave)
                crossed.insert(i);
        }
        std::set<std::uint32_t> visited;
        // The callback leaves its float& argument alone, since the visit has to cover every box
        // crossed within 80 units and not just the nearest.
        tree.RayCast(origin, direction, 80.0f,
                     [&](std::uint32_t id, float&) { visited.insert(id); });
        EXPECT_EQ(visited, crossed) << "ray " << q;
    }
}

// Boxes arriving in order along x all join at the same end, which without rebalancing could grow a
// chain about a thousand levels deep. A balanced binary tree holds 1024 leaves in 10 levels.
TEST(AabbTreeTest, SortedInsertionsStayBalanced) {
    AabbTree tree;
    for (int i = 0; i < 1024; ++i) {
        const Vec3 c(static_cast<float>(i) * 2.0f, 0.0f, 0.0f);
        tree.Insert(Aabb::FromCenterHalfExtents(c, Vec3(0.5f)), static_cast<std::uint32_t>(i));
    }
    EXPECT_LE(tree.Height(), 20);
}

} // namespace
} // namespace hm::detail
