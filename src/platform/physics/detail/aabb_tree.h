// AabbTree: the broadphase, a bounding-volume tree whose leaves hold fattened collider bounds.
// Moving a collider only touches the tree when it leaves its fat box, so still and slow
// colliders cost nothing; queries and rays descend only into boxes they meet.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/aabb.h"

namespace hm::detail {

class AabbTree {
public:
    static constexpr int NONE = -1;
    // Room a leaf's box leaves around its collider, in scene units.
    static constexpr float MARGIN = 0.1f;

    // Returns the proxy id of the new leaf.
    int Insert(const Aabb& bounds, std::uint32_t userData);
    void Remove(int proxy);
    // True when the leaf had to be re-inserted (the collider left its fat box).
    bool Move(int proxy, const Aabb& bounds);

    const Aabb& FatBounds(int proxy) const { return _nodes[proxy].box; }
    std::uint32_t UserData(int proxy) const { return _nodes[proxy].userData; }
    int LeafCount() const { return _leafCount; }
    // Longest path from the root; for tests of the balancing.
    int Height() const { return _root == NONE ? 0 : _nodes[_root].height; }

    // Calls visit(userData) for each leaf whose fat box overlaps `box`; stop by returning false.
    template <class Visit>
    void Query(const Aabb& box, Visit&& visit) const {
        if (_root == NONE)
            return;
        int stack[STACK_CAPACITY];
        int count = 0;
        stack[count++] = _root;
        while (count > 0) {
            const Node& node = _nodes[stack[--count]];
            if (!node.box.Overlaps(box))
                continue;
            if (node.IsLeaf()) {
                if (!visit(node.userData))
                    return;
            } else if (count + 2 <= STACK_CAPACITY) {
                stack[count++] = node.child1;
                stack[count++] = node.child2;
            }
        }
    }

    // Walks the leaves whose fat box the ray meets within `maxDistance`, nearer boxes first.
    // visit(userData, maxDistance) may lower maxDistance (to the distance of a hit it found),
    // which prunes everything beyond. `direction` is a unit vector.
    template <class Visit>
    void RayCast(Vec3 origin, Vec3 direction, float maxDistance, Visit&& visit) const {
        if (_root == NONE)
            return;
        const Vec3 inverse = SafeInverse(direction);
        struct Entry {
            int node;
            float entry;
        };
        Entry stack[STACK_CAPACITY];
        int count = 0;
        float entry = 0.0f;
        if (!RayBox(_nodes[_root].box, origin, inverse, maxDistance, entry))
            return;
        stack[count++] = {_root, entry};
        while (count > 0) {
            const Entry top = stack[--count];
            if (top.entry > maxDistance)
                continue;
            const Node& node = _nodes[top.node];
            if (node.IsLeaf()) {
                visit(node.userData, maxDistance);
                continue;
            }
            float e1 = 0.0f;
            float e2 = 0.0f;
            const bool hit1 = RayBox(_nodes[node.child1].box, origin, inverse, maxDistance, e1);
            const bool hit2 = RayBox(_nodes[node.child2].box, origin, inverse, maxDistance, e2);
            if (count + 2 > STACK_CAPACITY)
                continue;
            // Push the farther child first so the nearer one is popped next.
            if (hit1 && hit2) {
                if (e1 <= e2) {
                    stack[count++] = {node.child2, e2};
                    stack[count++] = {node.child1, e1};
                } else {
                    stack[count++] = {node.child1, e1};
                    stack[count++] = {node.child2, e2};
                }
            } else if (hit1) {
                stack[count++] = {node.child1, e1};
            } else if (hit2) {
                stack[count++] = {node.child2, e2};
            }
        }
    }

private:
    // Balanced trees of a few thousand leaves stay far below this depth.
    static constexpr int STACK_CAPACITY = 256;

    struct Node {
        Aabb box;
        int parent = NONE; // doubles as the free-list link of a free node
        int child1 = NONE;
        int child2 = NONE;
        int height = 0; // 0 for a leaf, -1 for a free node
        std::uint32_t userData = 0;
        bool IsLeaf() const { return child1 == NONE; }
    };

    static Vec3 SafeInverse(Vec3 d);
    // Slab test against a box; `entry` is where the ray enters it (0 when it starts inside).
    // The inverse direction is finite (SafeInverse) and multiplies a difference, so no slab
    // yields a NaN: a ray parallel to a slab gets huge distances of one sign outside it and of
    // both signs inside.
    [[gnu::always_inline]] static bool RayBox(const Aabb& box, Vec3 origin, Vec3 inverse,
                                              float maxDistance, float& entry) {
        const Vec3 t1 = (box.Min - origin) * inverse;
        const Vec3 t2 = (box.Max - origin) * inverse;
        const Vec3 tNear = glm::min(t1, t2);
        const Vec3 tFar = glm::max(t1, t2);
        const float enter = std::max(std::max(0.0f, tNear.x), std::max(tNear.y, tNear.z));
        const float leave = std::min(std::min(maxDistance, tFar.x), std::min(tFar.y, tFar.z));
        entry = enter;
        return enter <= leave;
    }

    int AllocateNode();
    void FreeNode(int node);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int node);
    void Refit(int node);

    std::vector<Node> _nodes;
    int _root = NONE;
    int _freeList = NONE;
    int _leafCount = 0;
};

} // namespace hm::detail
