// TerrainGenerator: turns a world definition and its seed into chunk voxels.
//
// Generation is a pure function of (definition, seed, chunk coordinates): the generator holds
// only read-only tables built in its constructor, so any number of threads may call Generate
// at once, in any order, and get the same voxels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/voxel/terrain/world_definition.h"
#include "platform/voxel/types/chunk_voxels.h"
#include "platform/voxel/types/game_mode.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

class VoxelCatalogue;

namespace detail {
struct ClimateSample;
}

// The terrain of one column as the generator makes it, before anything is built on it.
struct TerrainColumn {
    int Height = 0; // y of the top face of the ground: ground voxels are y < Height
    int BiomeIndex = 0;
    float Temperature = 0.0f;
    float Humidity = 0.0f;
    float Hilliness = 0.0f;
};

class TerrainGenerator {
public:
    // Throws DataError (naming the definition) when it names a voxel kind the catalogue lacks
    // or has values that cannot make terrain (no biome, bad layer).
    TerrainGenerator(const WorldDefinition& definition, const VoxelCatalogue& catalogue);
    ~TerrainGenerator();
    TerrainGenerator(const TerrainGenerator&) = delete;
    TerrainGenerator& operator=(const TerrainGenerator&) = delete;

    const WorldDefinition& Definition() const { return _definition; }
    WorldGeneratorType Type() const { return _type; }
    int WaterLevel() const { return _definition.WaterLevel; }

    // Fills `out` completely (voxels, water and generation-time light). Thread-safe.
    void Generate(ChunkCoord coord, ChunkVoxels& out, ChunkGenerationInfo& info) const;
    std::unique_ptr<ChunkVoxels> Generate(ChunkCoord coord, ChunkGenerationInfo& info) const;

    // The unbuilt terrain at a voxel column; the same numbers Generate uses.
    TerrainColumn SampleColumn(int x, int z) const;
    int TerrainHeight(int x, int z) const { return SampleColumn(x, z).Height; }
    const std::string& BiomeName(int index) const;
    std::size_t BiomeCount() const;

    // Upper bound of any generated non-empty voxel's y + 1 (terrain, water, trees).
    int MaxGeneratedHeight() const { return _maxGeneratedHeight; }

private:
    struct Compiled;

    detail::ClimateSample SampleLatticePoint(int x, int z) const;
    TerrainColumn ColumnFromSamples(const detail::ClimateSample& c00,
                                    const detail::ClimateSample& c10,
                                    const detail::ClimateSample& c01,
                                    const detail::ClimateSample& c11, int x, int z) const;
    int BiomeFor(float temperature, float humidity, float hilliness) const;

    WorldDefinition _definition;
    WorldGeneratorType _type = WorldGeneratorType::Standart;
    std::unique_ptr<const Compiled> _compiled;
    int _maxGeneratedHeight = WORLD_HEIGHT;
};

} // namespace hm
