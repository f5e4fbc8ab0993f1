// Small worlds for the voxel tests: a hand-made catalogue, chunk fillers, a cache of
// generated chunks for reading generator output voxel by voxel, and stable hashes of voxels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/res/resources.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/terrain_generator.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm::test {

// Kinds: 1 Stone (opaque), 2 Glass (clear but solid), 3 Leaves (opacity 1), 4 Water (opacity 2),
// 5 Lamp (emits 12).
struct TinyKinds {
    static constexpr std::uint16_t STONE = 1;
    static constexpr std::uint16_t GLASS = 2;
    static constexpr std::uint16_t LEAVES = 3;
    static constexpr std::uint16_t WATER = 4;
    static constexpr std::uint16_t LAMP = 5;
};

inline std::shared_ptr<const VoxelCatalogue> MakeTinyCatalogue() {
    auto catalogue = std::make_shared<VoxelCatalogue>();
    auto add = [&](const char* name, std::uint8_t opacity, VoxelRenderType render, bool solid,
                   std::uint8_t emission = 0) {
        VoxelKind kind;
        kind.name = name;
        kind.title = name;
        kind.Opacity = opacity;
        kind.RenderType = render;
        kind.IsSolid = solid;
        kind.LightEmission = emission;
        catalogue->AddKind(kind);
    };
    add("Stone", 15, VoxelRenderType::Opaque, true);
    add("Glass", 0, VoxelRenderType::Cutout, true);
    add("Leaves", 1, VoxelRenderType::Cutout, true);
    add("Water", 2, VoxelRenderType::Water, false);
    add("Lamp", 0, VoxelRenderType::CustomModel, true, 12);
    return catalogue;
}

inline std::unique_ptr<ChunkVoxels> FilledChunk(std::uint16_t kind) {
    auto voxels = std::make_unique<ChunkVoxels>();
    for (Voxel& v : voxels->Voxels)
        v.Kind = kind;
    return voxels;
}

// The real game data from the source tree.
inline std::shared_ptr<const VoxelCatalogue> GameCatalogue() {
    static const std::shared_ptr<const VoxelCatalogue> catalogue =
        VoxelCatalogue::Load(Resources::Default());
    return catalogue;
}

inline const WorldDefinition& GameDefinition(WorldGeneratorType type) {
    static const std::vector<WorldDefinition> definitions =
        WorldDefinition::LoadByType(Resources::Default());
    return definitions[static_cast<std::size_t>(type)];
}

// Reads generator output at single voxels, generating each chunk once.
class GeneratedVoxels {
public:
    explicit GeneratedVoxels(const TerrainGenerator& generator) : _generator(generator) {}

    const Voxel& At(int x, int y, int z) {
        const IVec3 v(x, y, z);
        const ChunkCoord c = ChunkOfVoxel(v);
        auto key = std::make_tuple(c.x, c.y, c.z);
        auto it = _chunks.find(key);
        if (it == _chunks.end()) {
            ChunkGenerationInfo info;
            it = _chunks.emplace(key, _generator.Generate(c, info)).first;
        }
        return it->second->At(LocalIndexOfVoxel(v));
    }

private:
    const TerrainGenerator& _generator;
    std::map<std::tuple<int, int, int>, std::unique_ptr<ChunkVoxels>> _chunks;
};

// FNV-1a 64 over bytes laid out by the caller, integers little-endian: the same value on every
// run, build and platform (std::hash promises none of that), so a test may pin one.
struct Fnv1a64 {
    static constexpr std::uint64_t OFFSET = 1469598103934665603ull;
    static constexpr std::uint64_t PRIME = 1099511628211ull;

    void AddByte(std::uint8_t b) {
        Value ^= b;
        Value *= PRIME;
    }
    void AddUint(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            AddByte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void AddInt32(std::int32_t v) { AddUint(static_cast<std::uint32_t>(v), 4); }

    std::uint64_t Value = OFFSET;
};

// FNV-1a over everything generation decides (kind, flags, water, light).
inline std::uint64_t HashVoxels(const ChunkVoxels& voxels, std::uint64_t h = Fnv1a64::OFFSET) {
    Fnv1a64 fnv{h};
    for (const Voxel& v : voxels.Voxels) {
        fnv.AddUint(v.Kind, 2);
        fnv.AddByte(v.Flags);
        fnv.AddByte(v.Water);
        fnv.AddByte(v.Light);
    }
    return fnv.Value;
}

// Every chunk in memory by coordinate (the world's own list is in no fixed order): its
// coordinate, whether it is hidden or modified, and its voxels as HashVoxels reads them.
inline std::uint64_t HashWorld(const VoxelWorld& world) {
    std::vector<const WorldChunk*> chunks(world.Chunks().begin(), world.Chunks().end());
    std::sort(chunks.begin(), chunks.end(), [](const WorldChunk* a, const WorldChunk* b) {
        const ChunkCoord ca = a->Coord();
        const ChunkCoord cb = b->Coord();
        return std::tie(ca.x, ca.y, ca.z) < std::tie(cb.x, cb.y, cb.z);
    });
    Fnv1a64 fnv;
    fnv.AddUint(chunks.size(), 4);
    for (const WorldChunk* chunk : chunks) {
        fnv.AddInt32(chunk->Coord().x);
        fnv.AddInt32(chunk->Coord().y);
        fnv.AddInt32(chunk->Coord().z);
        fnv.AddByte(chunk->IsHidden ? 1 : 0);
        fnv.AddByte(chunk->IsModified ? 1 : 0);
        fnv.AddUint(HashVoxels(*chunk->CopyVoxels()), 8);
    }
    return fnv.Value;
}

} // namespace hm::test
