// Ground, water and ores of a chunk from the compiled world definition.
#include "platform/voxel/terrain/terrain_generator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/res/data_error.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/detail/noise.h"
#include "platform/voxel/terrain/detail/terrain_tables.h"

namespace hm {

using detail::ClimateSample;
using detail::CompiledBiome;
using detail::LATTICE_POINTS;
using detail::LATTICE_STEP;

namespace {

// Each noise field gets its own salt, so temperature, humidity, height and the rest are unrelated
// although they are sampled at the same coordinates.
constexpr std::uint32_t SALT_TEMPERATURE = 0x1001u;
constexpr std::uint32_t SALT_HUMIDITY = 0x2002u;
constexpr std::uint32_t SALT_HILLINESS = 0x3003u;
constexpr std::uint32_t SALT_HEIGHT = 0x4004u;
constexpr std::uint32_t SALT_RIDGE = 0x5005u;
constexpr std::uint32_t SALT_WARP_X = 0x6006u;
constexpr std::uint32_t SALT_WARP_Z = 0x7007u;
constexpr std::uint32_t SALT_DETAIL = 0x8008u;

// Gradient fBm spreads over about -0.5..0.5; climate and heights want about -1..1.
constexpr float NOISE_SPAN = 2.0f;
// Upper clamp for column heights; WaterLevel has to stay below it as well.
constexpr int HIGHEST_GROUND = WORLD_HEIGHT - 40; // room for trees and building above

float Clamp1(float v) {
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

// Turns a kind name into its catalogue index. A name that resolves to the empty kind is refused
// like an unknown one, so a required field cannot end up empty. Messages start with the field, and
// the constructor adds the path of the definition.
std::uint16_t KindIndex(const VoxelCatalogue& catalogue, const std::string& field,
                        const std::string& name, bool allowEmpty) {
    if (name.empty()) {
        if (allowEmpty)
            return EMPTY_VOXEL_KIND;
        throw std::runtime_error(field + ": a voxel kind is required");
    }
    const VoxelKind* kind = catalogue.FindKind(name);
    if (kind == nullptr || kind->Index == EMPTY_VOXEL_KIND)
        throw std::runtime_error(field + ": no voxel kind named \"" + name + "\"");
    return kind->Index;
}

} // namespace

// Checks the definition and resolves names to indices once, so that Generate can work from plain
// tables. The tables are built in a local object and stored after everything has passed. Standard
// exceptions from the checks leave as DataError carrying the definition's path. Bad names and
// shapes throw, while most out-of-range numbers are clamped silently.
TerrainGenerator::TerrainGenerator(const WorldDefinition& definition,
                                   const VoxelCatalogue& catalogue)
    : _definition(definition) {
    auto compiled = std::make_unique<Compiled>();
    const std::string path = std::string(WorldDefinition::FOLDER) + "/" + definition.Name;
    try {
        if (!ParseWorldGeneratorType(definition.Type, _type))
            throw std::runtime_error("Type: unknown generator \"" + definition.Type + "\"");
        // Unsigned arithmetic wraps by design of the type. The odd multiplier keeps different
        // 32-bit seeds different, and the offset keeps seed 0 from becoming 0.
        compiled->Seed = static_cast<std::uint32_t>(definition.Seed) * 0x9E3779B1u + 0x7F4A7C15u;
        const std::string& shape = definition.Terrain.Shape;
        if (shape == "Flat")
            compiled->IsFlat = true;
        else if (shape == "Island")
            compiled->IsIsland = true;
        else if (shape != "Noise")
            throw std::runtime_error("Terrain.Shape: unknown shape \"" + shape +
                                     "\" (expected Noise, Island or Flat)");
        if (definition.WaterLevel < 0 || definition.WaterLevel >= HIGHEST_GROUND)
            throw std::runtime_error("WaterLevel: " + std::to_string(definition.WaterLevel) +
                                     " is outside the world");
        if (definition.Terrain.Height.Octaves < 0 || definition.Terrain.Height.Octaves > 12 ||
            definition.Terrain.Ridge.Octaves < 0 || definition.Terrain.Ridge.Octaves > 12)
            throw std::runtime_error("Terrain: octaves must be 0..12");
        // BiomeFor falls back to the last biome, which would be index -1 with an empty list.
        if (definition.Biomes.empty())
            throw std::runtime_error("Biomes: at least one biome is required");

        compiled->Water = KindIndex(catalogue, "Water", definition.Water, false);
        // Ice may stay unnamed unless water freezes, as Generate writes it in that case alone. A
        // name that is given must still exist.
        compiled->Ice = KindIndex(catalogue, "Ice", definition.Ice, !definition.FreezeWater);
        compiled->Bedrock = KindIndex(catalogue, "Bedrock", definition.Bedrock, false);

        // Both tables are indexed directly by voxel kind, without a bounds check, so they need one
        // entry per catalogue kind. OreHost is filled in while the biomes compile.
        compiled->Opacity.resize(catalogue.KindCount());
        compiled->OreHost.assign(catalogue.KindCount(), 0);
        for (std::size_t k = 0; k < catalogue.KindCount(); ++k)
            compiled->Opacity[k] = catalogue.Kind(static_cast<std::uint16_t>(k)).Opacity;

        for (std::size_t b = 0; b < definition.Biomes.size(); ++b) {
            const BiomeDefinition& in = definition.Biomes[b];
            const std::string at = "Biomes[" + std::to_string(b) + "].";
            CompiledBiome out;
            out.Name = in.Name;
            out.MinTemperature = in.MinTemperature;
            out.MaxTemperature = in.MaxTemperature;
            out.MinHumidity = in.MinHumidity;
            out.MaxHumidity = in.MaxHumidity;
            out.MinHilliness = in.MinHilliness;
            out.MaxHilliness = in.MaxHilliness;
            out.Surface = KindIndex(catalogue, at + "Surface", in.Surface, false);
            out.Subsurface = KindIndex(catalogue, at + "Subsurface", in.Subsurface, false);
            out.Stone = KindIndex(catalogue, at + "Stone", in.Stone, false);
            out.Shore = KindIndex(catalogue, at + "Shore", in.Shore, false);
            // A depth of 0 is allowed: the subsurface run is then empty and stone starts right
            // below the surface voxel.
            out.SubsurfaceDepth = std::clamp(in.SubsurfaceDepth, 0, 32);
            compiled->OreHost[out.Stone] = 1;
            for (std::size_t t = 0; t < in.Trees.size(); ++t) {
                const TreeSettings& tree = in.Trees[t];
                const std::string tat = at + "Trees[" + std::to_string(t) + "].";
                detail::CompiledTree ct;
                ct.Trunk = KindIndex(catalogue, tat + "Trunk", tree.Trunk, false);
                ct.Leaves = KindIndex(catalogue, tat + "Leaves", tree.Leaves, false);
                ct.MinHeight = std::clamp(tree.MinHeight, 1, 16);
                // The lower bound is the clamped MinHeight, so a definition with 8 and 5 becomes 8
                // and 8. Generate takes a remainder by the difference plus 1, which must not be 0.
                ct.MaxHeight = std::clamp(tree.MaxHeight, ct.MinHeight, 16);
                if (tree.Shape == "Spruce")
                    ct.IsSpruce = true;
                else if (tree.Shape != "Round")
                    throw std::runtime_error(tat + "Shape: unknown shape \"" + tree.Shape +
                                             "\" (expected Round or Spruce)");
                // A round crown has leaves in two rows above the trunk, so a trunk of 5 needs 7
                // rows.
                compiled->MaxTreeHeight = std::max(compiled->MaxTreeHeight, ct.MaxHeight + 2);
                out.Trees.push_back(ct);
            }
            // Zero density keeps Generate out of the branch that takes a remainder by the list's
            // size, which would divide by zero. Flowers below follow the same rule.
            out.TreeDensity = out.Trees.empty() ? 0.0f : in.TreeDensity;
            out.Cactus = KindIndex(catalogue, at + "Cactus", in.Cactus, true);
            out.CactusDensity = out.Cactus == EMPTY_VOXEL_KIND ? 0.0f : in.CactusDensity;
            for (const std::string& flower : in.Flowers)
                out.Flowers.push_back(KindIndex(catalogue, at + "Flowers", flower, false));
            out.FlowerDensity = out.Flowers.empty() ? 0.0f : in.FlowerDensity;
            out.Grass = KindIndex(catalogue, at + "Grass", in.Grass, true);
            out.GrassDensity = out.Grass == EMPTY_VOXEL_KIND ? 0.0f : in.GrassDensity;
            // Despite its name the field bounds all plants: 3 rows for the tallest cactus, 1 for
            // flowers and grass.
            compiled->MaxTreeHeight =
                std::max(compiled->MaxTreeHeight, out.CactusDensity > 0 ? 3 : 1);
            compiled->Biomes.push_back(std::move(out));
        }
        for (std::size_t o = 0; o < definition.Ores.size(); ++o) {
            const OreSettings& in = definition.Ores[o];
            detail::CompiledOre out;
            out.Kind = KindIndex(catalogue, "Ores[" + std::to_string(o) + "].Kind", in.Kind, false);
            // Starting at 1 keeps ores off the bedrock row at y 0. MaxHeight is exclusive, so
            // equal bounds mean the ore does not appear.
            out.MinHeight = std::clamp(in.MinHeight, 1, WORLD_HEIGHT);
            out.MaxHeight = std::clamp(in.MaxHeight, out.MinHeight, WORLD_HEIGHT);
            out.VeinsPerChunk = std::clamp(in.VeinsPerChunk, 0, 64);
            out.VeinSize = std::clamp(in.VeinSize, 1, 64);
            compiled->Ores.push_back(out);
        }
        for (std::size_t l = 0; l < definition.Layers.size(); ++l) {
            const LayerSettings& in = definition.Layers[l];
            // A negative thickness would put a layer's bottom above its top and lift the layers
            // under it.
            if (in.Thickness < 1)
                throw std::runtime_error("Layers[" + std::to_string(l) +
                                         "].Thickness must be at least 1");
            compiled->Layers.push_back(
                {KindIndex(catalogue, "Layers[" + std::to_string(l) + "].Kind", in.Kind, false),
                 in.Thickness});
            compiled->LayersThickness += in.Thickness;
        }
    } catch (const std::exception& error) {
        throw DataError(path, error.what());
    }
    _compiled = std::move(compiled);

    const TerrainSettings& t = _definition.Terrain;
    // Estimate of the tallest ground: base, larger amplitude, ridges, and 2 for the fine roughness
    // added per column. Base 60, amplitudes 4 and 30 and ridges 20 give 112; with water at 62 and
    // 8 plant rows the limit becomes 112 + 8 + 1 = 121. Generate treats chunks from there up as
    // sky, so larger roughness or taller plants must be reflected here.
    const float highest = _compiled->IsFlat ? static_cast<float>(t.BaseHeight)
                                            : static_cast<float>(t.BaseHeight) +
                                                  std::max(t.MinAmplitude, t.MaxAmplitude) +
                                                  std::max(0.0f, t.RidgeAmplitude) + 2.0f;
    _maxGeneratedHeight = std::min(
        WORLD_HEIGHT, std::max(static_cast<int>(std::ceil(highest)), _definition.WaterLevel) +
                          _compiled->MaxTreeHeight + 1);
}

TerrainGenerator::~TerrainGenerator() = default;

// Out-of-range indices are clamped: -1 gives the first biome, too large a value the last. The
// reference is valid as long as the generator is.
const std::string& TerrainGenerator::BiomeName(int index) const {
    return _compiled->Biome(std::clamp(index, 0, static_cast<int>(_compiled->Biomes.size()) - 1))
        .Name;
}

std::size_t TerrainGenerator::BiomeCount() const {
    return _compiled->Biomes.size();
}

// The first match wins, so the order of biomes in the definition matters where ranges overlap.
// Lower bounds are inclusive and upper ones exclusive: climate values clamped to exactly 1 need a
// maximum above 1 to match. Whatever matches nothing gets the last biome.
int TerrainGenerator::BiomeFor(float temperature, float humidity, float hilliness) const {
    const auto& biomes = _compiled->Biomes;
    for (std::size_t i = 0; i < biomes.size(); ++i) {
        const CompiledBiome& b = biomes[i];
        if (temperature >= b.MinTemperature && temperature < b.MaxTemperature &&
            humidity >= b.MinHumidity && humidity < b.MaxHumidity && hilliness >= b.MinHilliness &&
            hilliness < b.MaxHilliness)
            return static_cast<int>(i);
    }
    return static_cast<int>(biomes.size()) - 1;
}

ClimateSample TerrainGenerator::SampleLatticePoint(int x, int z) const {
    const TerrainSettings& t = _definition.Terrain;
    const ClimateSettings& c = _definition.Climate;
    const std::uint32_t seed = _compiled->Seed;
    const float fx = static_cast<float>(x);
    const float fz = static_cast<float>(z);
    ClimateSample s;
    const NoiseSettings climate{0.0f, 2, 2.0f, 0.5f};
    NoiseSettings n = climate;
    n.Frequency = c.TemperatureFrequency;
    s.Temperature = Clamp1(detail::Fbm(fx, fz, n, seed ^ SALT_TEMPERATURE) * NOISE_SPAN);
    n.Frequency = c.HumidityFrequency;
    s.Humidity = Clamp1(detail::Fbm(fx, fz, n, seed ^ SALT_HUMIDITY) * NOISE_SPAN);
    n.Frequency = c.HillinessFrequency;
    s.Hilliness = Clamp1(detail::Fbm(fx, fz, n, seed ^ SALT_HILLINESS) * NOISE_SPAN);

    // Returns after the climate is set, so a flat world still has varied biomes.
    if (_compiled->IsFlat) {
        s.Height = static_cast<float>(t.BaseHeight);
        return s;
    }
    float wx = fx;
    float wz = fz;
    // Warping bends the coordinates of the hill and ridge noise; climate and the island mask keep
    // the straight ones.
    if (t.WarpStrength != 0.0f) {
        wx += t.WarpStrength *
              detail::GradientNoise(fx * t.WarpFrequency, fz * t.WarpFrequency, seed ^ SALT_WARP_X);
        wz += t.WarpStrength *
              detail::GradientNoise(fx * t.WarpFrequency, fz * t.WarpFrequency, seed ^ SALT_WARP_Z);
    }
    // Hilliness up to -0.4 gives the minimum amplitude, from 0.7 the maximum. Halfway, at 0.15,
    // amplitudes 4 and 30 give 17.
    const float hills = detail::SmoothStep(-0.4f, 0.7f, s.Hilliness);
    const float amplitude = t.MinAmplitude + (t.MaxAmplitude - t.MinAmplitude) * hills;
    float height = static_cast<float>(t.BaseHeight) +
                   detail::Fbm(wx, wz, t.Height, seed ^ SALT_HEIGHT) * NOISE_SPAN * amplitude;
    if (t.RidgeAmplitude != 0.0f)
        height += t.RidgeAmplitude * detail::RidgedFbm(wx, wz, t.Ridge, seed ^ SALT_RIDGE) *
                  detail::SmoothStep(-0.3f, 0.6f, s.Hilliness);
    if (_compiled->IsIsland) {
        const float dx = fx - t.IslandCentreX;
        const float dz = fz - t.IslandCentreZ;
        const float distance = std::sqrt(dx * dx + dz * dz);
        // The mask is 1 inside IslandRadius and 0 past the falloff. Halfway through the falloff it
        // is 0.5, so height 60 over a sea floor of 20 becomes 40.
        const float mask =
            1.0f - detail::SmoothStep(t.IslandRadius, t.IslandRadius + t.IslandFalloff, distance);
        const float floor = static_cast<float>(t.SeaFloorHeight);
        height = floor + (height - floor) * mask;
    }
    s.Height = height;
    return s;
}

namespace {

// Bilinear blend of four lattice samples; shared by chunk generation and single-column queries
// so both see exactly the same numbers.
ClimateSample Blend(const ClimateSample& c00, const ClimateSample& c10, const ClimateSample& c01,
                    const ClimateSample& c11, float tx, float tz) {
    // Blends along x first, then along z. Corners 10, 14, 20 and 24 with tx 0.5 and tz 0.25 give
    // 12 and 22, then 14.5.
    auto mix = [&](float a, float b, float c, float d) {
        const float top = a + (b - a) * tx;
        const float bottom = c + (d - c) * tx;
        return top + (bottom - top) * tz;
    };
    ClimateSample s;
    s.Temperature = mix(c00.Temperature, c10.Temperature, c01.Temperature, c11.Temperature);
    s.Humidity = mix(c00.Humidity, c10.Humidity, c01.Humidity, c11.Humidity);
    s.Hilliness = mix(c00.Hilliness, c10.Hilliness, c01.Hilliness, c11.Hilliness);
    s.Height = mix(c00.Height, c10.Height, c01.Height, c11.Height);
    return s;
}

// Rounds toward negative infinity, for positive b. FloorDiv(-1, 4) is -1 where plain division
// gives 0, and FloorDiv(-4, 4) is -1. Without it, cells at negative coordinates would be mirrored
// around zero.
int FloorDiv(int a, int b) {
    return (a >= 0) ? a / b : -((-a + b - 1) / b);
}

} // namespace

// The samples must be the corners of the cell holding x, z, with c10 one step along x and c01 one
// along z; this is not checked.
TerrainColumn TerrainGenerator::ColumnFromSamples(const ClimateSample& c00,
                                                  const ClimateSample& c10,
                                                  const ClimateSample& c01,
                                                  const ClimateSample& c11, int x, int z) const {
    const int lx = x - FloorDiv(x, LATTICE_STEP) * LATTICE_STEP;
    const int lz = z - FloorDiv(z, LATTICE_STEP) * LATTICE_STEP;
    const float tx = static_cast<float>(lx) * (1.0f / LATTICE_STEP);
    const float tz = static_cast<float>(lz) * (1.0f / LATTICE_STEP);
    const ClimateSample s = Blend(c00, c10, c01, c11, tx, tz);
    TerrainColumn column;
    column.Temperature = s.Temperature;
    column.Humidity = s.Humidity;
    column.Hilliness = s.Hilliness;
    float height = s.Height;
    if (!_compiled->IsFlat) {
        // Fine roughness the lattice cannot carry.
        const float rough = 0.6f + 1.4f * detail::SmoothStep(-0.4f, 0.7f, s.Hilliness);
        // rough runs from 0.6 on plains to 2.0 in hills, and that maximum is the 2 added in the
        // constructor's height limit. The noise is taken at the exact column, not blended.
        height +=
            detail::GradientNoise(static_cast<float>(x) * 0.11f, static_cast<float>(z) * 0.11f,
                                  _compiled->Seed ^ SALT_DETAIL) *
            rough;
    }
    // The minimum of 2 leaves at least one ground voxel above bedrock, since the top voxel is at
    // Height - 1.
    column.Height = std::clamp(FloorToInt(height), 2, HIGHEST_GROUND);
    column.BiomeIndex = BiomeFor(s.Temperature, s.Humidity, s.Hilliness);
    return column;
}

// Computes four lattice points per call, so it costs far more than a lookup in Generate's shared
// lattice. Both go through ColumnFromSamples with the same corners, which is why a tree rooted
// across a border gets the same ground and biome from either side.
TerrainColumn TerrainGenerator::SampleColumn(int x, int z) const {
    const int gx = FloorDiv(x, LATTICE_STEP) * LATTICE_STEP;
    const int gz = FloorDiv(z, LATTICE_STEP) * LATTICE_STEP;
    return ColumnFromSamples(SampleLatticePoint(gx, gz), SampleLatticePoint(gx + LATTICE_STEP, gz),
                             SampleLatticePoint(gx, gz + LATTICE_STEP),
                             SampleLatticePoint(gx + LATTICE_STEP, gz + LATTICE_STEP), x, z);
}

// Allocates a new chunk on each call and hands it to the caller; the other overload can reuse a
// buffer.
std::unique_ptr<ChunkVoxels> TerrainGenerator::Generate(ChunkCoord coord,
                                                        ChunkGenerationInfo& info) const {
    auto voxels = std::make_unique<ChunkVoxels>();
    Generate(coord, *voxels, info);
    return voxels;
}

} // namespace hm
