// AabbTree: insertion by least added surface area, removal, and rotations that keep it shallow.
#include "platform/physics/detail/aabb_tree.h"

#include <algorithm>
#include <limits>

namespace hm::detail {

Vec3 AabbTree::SafeInverse(Vec3 d) {
    constexpr float BIG = std::numeric_limits<float>::max();
    return {d.x != 0.0f ? 1.0f / d.x : BIG, d.y != 0.0f ? 1.0f / d.y : BIG,
            d.z != 0.0f ? 1.0f / d.z : BIG};
}

int AabbTree::AllocateNode() {
    if (_freeList == NONE) {
        _nodes.emplace_back();
        return static_cast<int>(_nodes.size()) - 1;
    }
    const int node = _freeList;
    _freeList = _nodes[node].parent;
    _nodes[node] = Node{};
    return node;
}

void AabbTree::FreeNode(int node) {
    _nodes[node].parent = _freeList;
    _nodes[node].height = -1;
    _freeList = node;
}

int AabbTree::Insert(const Aabb& bounds, std::uint32_t userData) {
    const int leaf = AllocateNode();
    _nodes[leaf].box = bounds.Expanded(MARGIN);
    _nodes[leaf].userData = userData;
    _nodes[leaf].height = 0;
    InsertLeaf(leaf);
    ++_leafCount;
    return leaf;
}

void AabbTree::Remove(int proxy) {
    RemoveLeaf(proxy);
    FreeNode(proxy);
    --_leafCount;
}

bool AabbTree::Move(int proxy, const Aabb& bounds) {
    Aabb& fat = _nodes[proxy].box;
    // Keep the leaf while it still holds the collider and has not grown far too loose (a
    // collider that shrank a lot would otherwise keep answering queries it has left).
    const Aabb loose = bounds.Expanded(4.0f * MARGIN);
    if (fat.Contains(bounds) && loose.Contains(fat))
        return false;
    RemoveLeaf(proxy);
    fat = bounds.Expanded(MARGIN);
    InsertLeaf(proxy);
    return true;
}

void AabbTree::InsertLeaf(int leaf) {
    if (_root == NONE) {
        _root = leaf;
        _nodes[leaf].parent = NONE;
        return;
    }
    // Descend towards the sibling whose union with the leaf adds the least surface area.
    const Aabb leafBox = _nodes[leaf].box;
    int index = _root;
    while (!_nodes[index].IsLeaf()) {
        const Node& node = _nodes[index];
        const float area = node.box.SurfaceArea();
        const float combined = node.box.Union(leafBox).SurfaceArea();
        const float cost = 2.0f * combined;
        const float inheritance = 2.0f * (combined - area);
        const auto descendCost = [&](int child) {
            const Aabb joined = leafBox.Union(_nodes[child].box);
            if (_nodes[child].IsLeaf())
                return joined.SurfaceArea() + inheritance;
            return joined.SurfaceArea() - _nodes[child].box.SurfaceArea() + inheritance;
        };
        const float cost1 = descendCost(node.child1);
        const float cost2 = descendCost(node.child2);
        if (cost < cost1 && cost < cost2)
            break;
        index = cost1 < cost2 ? node.child1 : node.child2;
    }
    const int sibling = index;
    const int oldParent = _nodes[sibling].parent;
    const int newParent = AllocateNode();
    _nodes[newParent].parent = oldParent;
    _nodes[newParent].box = leafBox.Union(_nodes[sibling].box);
    _nodes[newParent].height = _nodes[sibling].height + 1;
    _nodes[newParent].child1 = sibling;
    _nodes[newParent].child2 = leaf;
    _nodes[sibling].parent = newParent;
    _nodes[leaf].parent = newParent;
    if (oldParent == NONE) {
        _root = newParent;
    } else if (_nodes[oldParent].child1 == sibling) {
        _nodes[oldParent].child1 = newParent;
    } else {
        _nodes[oldParent].child2 = newParent;
    }
    Refit(newParent);
}

void AabbTree::RemoveLeaf(int leaf) {
    if (leaf == _root) {
        _root = NONE;
        return;
    }
    const int parent = _nodes[leaf].parent;
    const int grandParent = _nodes[parent].parent;
    const int sibling =
        _nodes[parent].child1 == leaf ? _nodes[parent].child2 : _nodes[parent].child1;
    if (grandParent == NONE) {
        _root = sibling;
        _nodes[sibling].parent = NONE;
        FreeNode(parent);
        return;
    }
    if (_nodes[grandParent].child1 == parent)
        _nodes[grandParent].child1 = sibling;
    else
        _nodes[grandParent].child2 = sibling;
    _nodes[sibling].parent = grandParent;
    FreeNode(parent);
    Refit(grandParent);
}

void AabbTree::Refit(int node) {
    for (int index = node; index != NONE; index = _nodes[index].parent) {
        index = Balance(index);
        Node& n = _nodes[index];
        n.height = 1 + std::max(_nodes[n.child1].height, _nodes[n.child2].height);
        n.box = _nodes[n.child1].box.Union(_nodes[n.child2].box);
    }
}

// A single rotation when one child is more than one level taller than the other: the taller
// child takes the node's place and gives its shorter grandchild to the node. Returns the
// index now at the node's position.
int AabbTree::Balance(int a) {
    Node& nodeA = _nodes[a];
    if (nodeA.IsLeaf())
        return a;
    const int b = nodeA.child1;
    const int c = nodeA.child2;
    const int balance = _nodes[c].height - _nodes[b].height;
    if (balance >= -1 && balance <= 1)
        return a;

    const int up = balance > 1 ? c : b;    // the taller child rises
    const int other = balance > 1 ? b : c; // the shorter child stays under a
    Node& nodeUp = _nodes[up];
    const int f = nodeUp.child1;
    const int g = nodeUp.child2;

    nodeUp.child1 = a;
    nodeUp.parent = nodeA.parent;
    nodeA.parent = up;
    if (nodeUp.parent == NONE)
        _root = up;
    else if (_nodes[nodeUp.parent].child1 == a)
        _nodes[nodeUp.parent].child1 = up;
    else
        _nodes[nodeUp.parent].child2 = up;

    // The taller grandchild stays with `up`; the shorter one moves under `a`.
    const int keep = _nodes[f].height > _nodes[g].height ? f : g;
    const int give = keep == f ? g : f;
    nodeUp.child2 = keep;
    _nodes[keep].parent = up;
    nodeA.child1 = other;
    nodeA.child2 = give;
    _nodes[give].parent = a;
    _nodes[other].parent = a;

    nodeA.box = _nodes[other].box.Union(_nodes[give].box);
    nodeA.height = 1 + std::max(_nodes[other].height, _nodes[give].height);
    nodeUp.box = nodeA.box.Union(_nodes[keep].box);
    nodeUp.height = 1 + std::max(nodeA.height, _nodes[keep].height);
    return up;
}

} // namespace hm::detail
