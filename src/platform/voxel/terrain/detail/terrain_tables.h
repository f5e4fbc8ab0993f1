// The generator's compiled, read-only tables (kind indices instead of names), shared by the
// terrain, vegetation and generation-light files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/voxel/terrain/terrain_generator.h"
#include "platform/voxel/types/chunk_voxels.h"

namespace hm {

namespace detail {

struct CompiledTree {
    std::uint16_t Trunk = 0;
    std::uint16_t Leaves = 0;
    int MinHeight = 4;
    int MaxHeight = 6;
    bool IsSpruce = false;
};

struct CompiledBiome {
    std::string Name;
    float MinTemperature, MaxTemperature, MinHumidity, MaxHumidity, MinHilliness, MaxHilliness;
    std::uint16_t Surface = 0, Subsurface = 0, Stone = 0, Shore = 0;
    int SubsurfaceDepth = 3;
    std::vector<CompiledTree> Trees;
    float TreeDensity = 0.0f;
    std::uint16_t Cactus = 0;
    float CactusDensity = 0.0f;
    std::vector<std::uint16_t> Flowers;
    float FlowerDensity = 0.0f;
    std::uint16_t Grass = 0;
    float GrassDensity = 0.0f;
};

struct CompiledOre {
    std::uint16_t Kind = 0;
    int MinHeight = 0, MaxHeight = 0, VeinsPerChunk = 0, VeinSize = 0;
};

struct CompiledLayer {
    std::uint16_t Kind = 0;
    int Thickness = 1;
};

// Climate and smooth ground height at one lattice point.
struct ClimateSample {
    float Temperature = 0.0f;
    float Humidity = 0.0f;
    float Hilliness = 0.0f;
    float Height = 0.0f;
};

// Lattice points lie every LATTICE_STEP voxels in world coordinates; the columns of a chunk
// need LATTICE_POINTS x LATTICE_POINTS of them. Columns outside the chunk (roots of trees
// that reach in) are rare and sampled one by one.
constexpr int LATTICE_STEP = 4;
constexpr int TREE_REACH = 2; // leaves reach this far from the trunk
constexpr int LATTICE_POINTS = CHUNK_SIZE / LATTICE_STEP + 1;

// What one tree looks like: enough to stamp it from any chunk.
struct TreePlan {
    int X = 0, Z = 0; // trunk column
    int Ground = 0;   // y of the first trunk voxel
    int Height = 0;   // trunk voxels
    const CompiledTree* Tree = nullptr;
};

} // namespace detail

struct TerrainGenerator::Compiled {
    std::uint32_t Seed = 0;
    bool IsFlat = false;
    bool IsIsland = false;
    std::vector<detail::CompiledBiome> Biomes;
    std::vector<detail::CompiledOre> Ores;
    std::vector<detail::CompiledLayer> Layers; // flat worlds, from the surface down
    int LayersThickness = 0;
    std::uint16_t Water = 0, Ice = 0, Bedrock = 0;
    std::vector<std::uint8_t> Opacity; // per kind index
    std::vector<std::uint8_t> OreHost; // per kind index: ore may replace it
    int MaxTreeHeight = 0;

    const detail::CompiledBiome& Biome(int index) const {
        return Biomes[static_cast<std::size_t>(index)];
    }
};

namespace detail {
// Sunlight of a freshly generated chunk: columns from the sky, then spread sideways inside it.
// `skyOpen[x + z * 16]` tells whether nothing above the chunk dims that column.
void LightGeneratedChunk(ChunkVoxels& voxels, const std::uint8_t* opacity,
                         const std::array<bool, CHUNK_AREA>& skyOpen);
} // namespace detail

} // namespace hm
