// Small worlds for the voxel tests: a hand-made catalogue, chunk fillers and a cache of
// generated chunks for reading generator output voxel by voxel.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "platform/res/resources.h"
#include "platform/voxel/terrain/terrain_generator.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/world/voxel_world.h"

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

// FNV-1a over everything generation decides (kind, flags, water, light).
inline std::uint64_t HashVoxels(const ChunkVoxels& voxels,
                                std::uint64_t h = 1469598103934665603ull) {
    for (const Voxel& v : voxels.Voxels) {
        const std::uint8_t bytes[5] = {static_cast<std::uint8_t>(v.Kind),
                                       static_cast<std::uint8_t>(v.Kind >> 8), v.Flags, v.Water,
                                       v.Light};
        for (std::uint8_t b : bytes) {
            h ^= b;
            h *= 1099511628211ull;
        }
    }
    return h;
}

} // namespace hm::test
