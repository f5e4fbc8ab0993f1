// VoxelHit: what a voxel ray cast found.
#pragma once

#include "platform/math/math.h"

namespace hm {

class WorldChunk;

struct VoxelHit {
    WorldChunk* chunk = nullptr; // valid within the frame of the query (main thread)
    int voxelIndex = -1;
    IVec3 voxel{0};   // world voxel position of the hit voxel
    DVec3 point{0.0}; // where the ray entered the voxel, world coordinates
    IVec3 normal{0};  // outward normal of the face hit; zero when the ray starts inside it
    double distance = 0.0;

    bool IsHit() const { return chunk != nullptr; }
    // The empty voxel in front of the face that was hit: where a placed voxel goes.
    IVec3 AdjacentVoxel() const { return voxel + normal; }
};

} // namespace hm
