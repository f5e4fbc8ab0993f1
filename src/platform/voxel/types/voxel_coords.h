// Chunk geometry and the conversions world position <-> voxel position <-> chunk + index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/math/math.h"

namespace hm {

constexpr int CHUNK_SIZE = 16;
constexpr int CHUNK_SHIFT = 4;
constexpr int CHUNK_MASK = CHUNK_SIZE - 1;
constexpr int CHUNK_AREA = CHUNK_SIZE * CHUNK_SIZE;   // one layer
constexpr int CHUNK_VOLUME = CHUNK_AREA * CHUNK_SIZE; // 4,096 slots

// The world is 16 chunks (256 voxels) high: voxel y in [0, 256). There are no chunks below
// y = 0 or above the top; queries there find nothing and never create anything.
constexpr int WORLD_HEIGHT_CHUNKS = 16;
constexpr int WORLD_HEIGHT = WORLD_HEIGHT_CHUNKS * CHUNK_SIZE;

// Position of a chunk in chunk units: the chunk covers voxels [c * 16, c * 16 + 16).
struct ChunkCoord {
    int x = 0;
    int y = 0;
    int z = 0;

    friend bool operator==(const ChunkCoord&, const ChunkCoord&) = default;
};

// Mixes the three coordinates so that neighbouring chunks spread over the whole table.
struct ChunkCoordHash {
    std::size_t operator()(const ChunkCoord& c) const {
        std::uint64_t h = static_cast<std::uint32_t>(c.x) * 0x9E3779B185EBCA87ull;
        h ^= static_cast<std::uint32_t>(c.y) * 0xC2B2AE3D27D4EB4Full;
        h ^= static_cast<std::uint32_t>(c.z) * 0x165667B19E3779F9ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Slots are laid out layer by layer: x fastest, then z, then y. Horizontal layers of terrain
// are uniform, so this order gives the longest runs of one kind in a saved chunk.
//   index = x + z * 16 + y * 256;  x = index & 15, z = (index >> 4) & 15, y = index >> 8
constexpr int VoxelIndex(int x, int y, int z) {
    return x | (z << CHUNK_SHIFT) | (y << (2 * CHUNK_SHIFT));
}
constexpr int IndexX(int index) {
    return index & CHUNK_MASK;
}
constexpr int IndexZ(int index) {
    return (index >> CHUNK_SHIFT) & CHUNK_MASK;
}
constexpr int IndexY(int index) {
    return index >> (2 * CHUNK_SHIFT);
}
inline IVec3 IndexToLocal(int index) {
    return {IndexX(index), IndexY(index), IndexZ(index)};
}

// Floor to int without a library call (std::floor is one on the baseline x86-64 target).
// Valid for |v| < 2^31, which covers every position the world can hold.
inline int FloorToInt(double v) {
    const int i = static_cast<int>(v);
    return i - (v < static_cast<double>(i) ? 1 : 0);
}
inline int FloorToInt(float v) {
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i) ? 1 : 0);
}

// The voxel containing a world position: each component floored, so -0.5 is voxel -1.
inline IVec3 VoxelPosition(const DVec3& world) {
    return {FloorToInt(world.x), FloorToInt(world.y), FloorToInt(world.z)};
}

// Arithmetic shift floors, so voxel -1 lies in chunk -1 at local 15.
inline ChunkCoord ChunkOfVoxel(const IVec3& v) {
    return {v.x >> CHUNK_SHIFT, v.y >> CHUNK_SHIFT, v.z >> CHUNK_SHIFT};
}
inline int LocalIndexOfVoxel(const IVec3& v) {
    return VoxelIndex(v.x & CHUNK_MASK, v.y & CHUNK_MASK, v.z & CHUNK_MASK);
}
inline ChunkCoord ChunkOfPosition(const DVec3& world) {
    return ChunkOfVoxel(VoxelPosition(world));
}

// First voxel (minimum corner) of a chunk.
inline IVec3 ChunkOriginVoxel(const ChunkCoord& c) {
    return {c.x * CHUNK_SIZE, c.y * CHUNK_SIZE, c.z * CHUNK_SIZE};
}
inline IVec3 VoxelOfChunkIndex(const ChunkCoord& c, int index) {
    return ChunkOriginVoxel(c) + IndexToLocal(index);
}

constexpr bool IsChunkYInWorld(int chunkY) {
    return chunkY >= 0 && chunkY < WORLD_HEIGHT_CHUNKS;
}
constexpr bool IsVoxelYInWorld(int voxelY) {
    return voxelY >= 0 && voxelY < WORLD_HEIGHT;
}

} // namespace hm

template <>
struct std::hash<hm::ChunkCoord> : hm::ChunkCoordHash {};
