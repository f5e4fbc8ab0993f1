// TerrainGenerator::Generate: one chunk's ground, water, ores, plants, trees and light.
#include <algorithm>
#include <array>

#include "platform/voxel/terrain/detail/noise.h"
#include "platform/voxel/terrain/detail/terrain_tables.h"
#include "platform/voxel/terrain/terrain_generator.h"

namespace hm {

using detail::ClimateSample;
using detail::CompiledBiome;
using detail::CompiledTree;
using detail::LATTICE_POINTS;
using detail::LATTICE_STEP;
using detail::TREE_REACH;

namespace {

// XORed with the world seed so that one coordinate gives unrelated hashes for unrelated decisions.
// Changing a salt changes the worlds that existing seeds produce.
constexpr std::uint32_t SALT_PLANT = 0xA00Au;
constexpr std::uint32_t SALT_PLANT_KIND = 0xB00Bu;
constexpr std::uint32_t SALT_ORE = 0x9009u;
constexpr std::uint32_t SALT_LEAF = 0xC00Cu;

enum class PlantType : std::uint8_t { None, Tree, Cactus, Flower, Grass };

// Tree points into the biome's compiled list, so it is valid as long as the generator is. Height
// is the trunk length for a tree and the voxel count otherwise.
struct Plant {
    PlantType Type = PlantType::None;
    std::uint16_t Kind = 0;
    int Height = 0;
    const CompiledTree* Tree = nullptr;
};

void FillSky(ChunkVoxels& out) {
    Voxel sky;
    sky.Light = LIGHT_MAX; // sunlight only
    out.Voxels.fill(sky);
}

} // namespace

// Column heights, plants and nearby trees are planned first, because `top` must be final before
// the sky test and the light pass. Then ground, ores, plants and trees are written in that order,
// as ores look for stone and leaves for empty space. No neighbouring chunk is read: whatever
// crosses a border is worked out again from world coordinates and the seed.
void TerrainGenerator::Generate(ChunkCoord coord, ChunkVoxels& out,
                                ChunkGenerationInfo& info) const {
    const Compiled& c = *_compiled;
    info = {};
    const int ox = coord.x * CHUNK_SIZE;
    const int oy = coord.y * CHUNK_SIZE;
    const int oz = coord.z * CHUNK_SIZE;
    // Far above anything the generator makes: open sky, no noise needed.
    if (!IsChunkYInWorld(coord.y) || oy >= _maxGeneratedHeight) {
        FillSky(out);
        info.IsAboveSurface = true;
        return;
    }

    std::array<ClimateSample, LATTICE_POINTS * LATTICE_POINTS> lattice;
    // The origin has to be a multiple of LATTICE_STEP. SampleColumn snaps to world multiples of
    // the step, and both paths must use the same corners.
    const int lx0 = ox;
    const int lz0 = oz;
    for (int j = 0; j < LATTICE_POINTS; ++j)
        for (int i = 0; i < LATTICE_POINTS; ++i)
            lattice[static_cast<std::size_t>(i + j * LATTICE_POINTS)] =
                SampleLatticePoint(lx0 + i * LATTICE_STEP, lz0 + j * LATTICE_STEP);
    // Valid for columns of this chunk alone. The division truncates toward zero, so wx = lx0 - 1
    // would give cell 0 instead of the one to its left.
    auto columnAt = [&](int wx, int wz) {
        const int i = (wx - lx0) / LATTICE_STEP;
        const int j = (wz - lz0) / LATTICE_STEP;
        const std::size_t k = static_cast<std::size_t>(i + j * LATTICE_POINTS);
        return ColumnFromSamples(lattice[k], lattice[k + 1], lattice[k + LATTICE_POINTS],
                                 lattice[k + LATTICE_POINTS + 1], wx, wz);
    };

    const int waterLevel = _definition.WaterLevel;
    float maxTreeDensity = 0.0f;
    for (const CompiledBiome& b : c.Biomes)
        maxTreeDensity = std::max(maxTreeDensity, b.TreeDensity);

    // Plants are decided per column from a hash, so a tree rooted in a neighbouring chunk is
    // the same tree whichever chunk asks about it.
    auto plantAt = [&](int wx, int wz, const TerrainColumn& column) {
        Plant plant;
        // Height is one above the top ground voxel, so a column level with the water surface stays
        // bare too.
        if (column.Height <= waterLevel || column.Height + 1 >= WORLD_HEIGHT - 20)
            return plant;
        const CompiledBiome& b = c.Biome(column.BiomeIndex);
        // One roll is tested against running sums. With densities 0.02 for trees, 0.01 for cacti
        // and 0.05 for flowers, r = 0.025 gives a cactus. Trees must stay first, since the early
        // reject for outside columns compares this roll with the tree density alone.
        const float r = detail::HashToUnit(detail::Hash2(wx, wz, c.Seed ^ SALT_PLANT));
        const std::uint32_t pick = detail::Hash2(wx, wz, c.Seed ^ SALT_PLANT_KIND);
        float limit = b.TreeDensity;
        if (r < limit) {
            plant.Type = PlantType::Tree;
            plant.Tree = &b.Trees[pick % b.Trees.size()];
            // MinHeight to MaxHeight inclusive: with 4 and 6 the remainder is 0..2 and the height
            // 4..6. The constructor keeps MaxHeight at or above MinHeight, so the divisor is at
            // least 1.
            plant.Height = plant.Tree->MinHeight +
                           static_cast<int>((pick >> 8) %
                                            static_cast<std::uint32_t>(plant.Tree->MaxHeight -
                                                                       plant.Tree->MinHeight + 1));
            return plant;
        }
        if (r < (limit += b.CactusDensity)) {
            plant.Type = PlantType::Cactus;
            plant.Kind = b.Cactus;
            plant.Height = 1 + static_cast<int>((pick >> 8) % 3u);
            return plant;
        }
        if (r < (limit += b.FlowerDensity)) {
            plant.Type = PlantType::Flower;
            plant.Kind = b.Flowers[pick % b.Flowers.size()];
            plant.Height = 1;
            return plant;
        }
        if (r < limit + b.GrassDensity) {
            plant.Type = PlantType::Grass;
            plant.Kind = b.Grass;
            plant.Height = 1;
        }
        return plant;
    };

    std::array<TerrainColumn, CHUNK_AREA> columns;
    std::array<int, CHUNK_AREA> top; // y + 1 of the highest voxel that dims sunlight
    std::array<Plant, CHUNK_AREA> plants;
    int maxTop = 0;
    int maxGround = 0;
    for (int z = 0; z < CHUNK_SIZE; ++z) {
        for (int x = 0; x < CHUNK_SIZE; ++x) {
            const std::size_t k = static_cast<std::size_t>(x + z * CHUNK_SIZE);
            columns[k] = columnAt(ox + x, oz + z);
            const int h = columns[k].Height;
            top[k] = std::max(h, waterLevel);
            maxGround = std::max(maxGround, top[k]);
            plants[k] = plantAt(ox + x, oz + z, columns[k]);
            if (plants[k].Type == PlantType::Cactus)
                top[k] = std::max(top[k], h + plants[k].Height);
        }
    }

    // Trees whose trunk stands within reach of this chunk.
    std::array<detail::TreePlan, (CHUNK_SIZE + 2 * TREE_REACH) * (CHUNK_SIZE + 2 * TREE_REACH)>
        trees;
    std::size_t treeCount = 0;
    // The margin has to cover the widest crown, 2 voxels from its trunk. A column adds at most one
    // tree, so the array, sized for the whole scanned area, cannot overflow.
    for (int wz = oz - TREE_REACH; wz < oz + CHUNK_SIZE + TREE_REACH; ++wz) {
        for (int wx = ox - TREE_REACH; wx < ox + CHUNK_SIZE + TREE_REACH; ++wx) {
            const bool inside =
                wx >= ox && wx < ox + CHUNK_SIZE && wz >= oz && wz < oz + CHUNK_SIZE;
            Plant plant;
            int ground = 0;
            if (inside) {
                const std::size_t k = static_cast<std::size_t>((wx - ox) + (wz - oz) * CHUNK_SIZE);
                plant = plants[k];
                ground = columns[k].Height;
            } else {
                // The same roll plantAt makes: at or above the highest density it cannot be a tree
                // in whatever biome the column has. Testing it first saves the noise work of
                // SampleColumn.
                if (detail::HashToUnit(detail::Hash2(wx, wz, c.Seed ^ SALT_PLANT)) >=
                    maxTreeDensity)
                    continue;
                const TerrainColumn column = SampleColumn(wx, wz);
                plant = plantAt(wx, wz, column);
                ground = column.Height;
            }
            if (plant.Type != PlantType::Tree)
                continue;
            trees[treeCount++] = {wx, wz, ground, plant.Height, plant.Tree};
        }
    }

    // Tree voxels, visited once for the column tops and once for writing.
    auto forEachTreeVoxel = [&](const detail::TreePlan& t, auto&& visit) {
        // Visited coordinates are world ones and may lie outside the chunk, so the callbacks clip
        // them. With Ground 40 and Height 5 the trunk takes y 40..44 and crown is 45.
        const CompiledTree& tree = *t.Tree;
        const int crown = t.Ground + t.Height; // first row above the trunk
        for (int y = t.Ground; y < crown; ++y)
            visit(t.X, y, t.Z, tree.Trunk, true);
        if (tree.IsSpruce) {
            for (int y = t.Ground + 2; y <= crown; ++y) {
                // With Ground 40 and Height 6, rows 42 to 46 get radius 2, 2, 1, 1, 0. The
                // distance test below cuts the four corners at radius 2 but keeps the full square
                // at radius 1.
                const int radius = std::min(2, (crown - y + 1) / 2);
                for (int dz = -radius; dz <= radius; ++dz)
                    for (int dx = -radius; dx <= radius; ++dx)
                        if (std::abs(dx) + std::abs(dz) <= radius + 1 &&
                            !(dx == 0 && dz == 0 && y < crown))
                            visit(t.X + dx, y, t.Z + dz, tree.Leaves, false);
            }
            // The loop above does not run for a trunk of height 1, which gets its tip here. Taller
            // trees visit this voxel twice, which changes nothing in either pass.
            visit(t.X, crown, t.Z, tree.Leaves, false);
        } else {
            // Two rows of radius 2 around the trunk's end, then two of radius 1. The last leaf is
            // at Ground + Height + 1, hence the MaxHeight + 2 in the constructor.
            for (int y = crown - 2; y <= crown + 1; ++y) {
                const int radius = y < crown ? 2 : 1;
                for (int dz = -radius; dz <= radius; ++dz) {
                    for (int dx = -radius; dx <= radius; ++dx) {
                        if (dx == 0 && dz == 0 && y < crown)
                            continue; // the trunk
                        const bool corner = std::abs(dx) == radius && std::abs(dz) == radius;
                        // The upper two rows lose all corners, the lower ones by a hash bit.
                        // Hashing the world position makes both passes and the neighbouring chunks
                        // drop the same leaves.
                        if (corner &&
                            (y > crown - 1 ||
                             (detail::Hash3(t.X + dx, y, t.Z + dz, c.Seed ^ SALT_LEAF) & 1u) != 0))
                            continue;
                        visit(t.X + dx, y, t.Z + dz, tree.Leaves, false);
                    }
                }
            }
        }
    };
    for (std::size_t i = 0; i < treeCount; ++i) {
        forEachTreeVoxel(trees[i], [&](int wx, int y, int wz, std::uint16_t, bool) {
            const int x = wx - ox;
            const int z = wz - oz;
            if (x < 0 || x >= CHUNK_SIZE || z < 0 || z >= CHUNK_SIZE)
                return;
            // There is no test on y: a crown above this chunk must still raise top, or the light
            // pass would take the column as open to the sky.
            int& t = top[static_cast<std::size_t>(x + z * CHUNK_SIZE)];
            t = std::max(t, y + 1);
        });
    }
    for (int k = 0; k < CHUNK_AREA; ++k)
        maxTop = std::max(maxTop, top[static_cast<std::size_t>(k)]);

    // Equality counts as above, since top is one past the highest dimming voxel.
    info.IsAboveSurface = oy >= maxTop;
    if (oy >= maxTop) {
        FillSky(out);
        return;
    }
    out.Voxels.fill(Voxel{});

    // Ground and water, column by column, as runs of one kind.
    const int y1 = oy + CHUNK_SIZE;
    // Covers world y from `from` up to but not including `to`, with x and z local. Clipping lets
    // callers pass whole columns and empty ranges. The pointer step relies on vertically adjacent
    // voxels lying CHUNK_AREA apart.
    auto fill = [&](int x, int z, int from, int to, std::uint16_t kind, std::uint8_t water) {
        from = std::max(from, oy);
        to = std::min(to, y1);
        if (from >= to)
            return;
        Voxel* v = &out.At(x, from - oy, z);
        for (int y = from; y < to; ++y, v += CHUNK_AREA) {
            v->Kind = kind;
            v->Water = water;
        }
    };
    for (int z = 0; z < CHUNK_SIZE; ++z) {
        for (int x = 0; x < CHUNK_SIZE; ++x) {
            const TerrainColumn& column = columns[static_cast<std::size_t>(x + z * CHUNK_SIZE)];
            const CompiledBiome& b = c.Biome(column.BiomeIndex);
            const int h = column.Height;
            if (h > oy) {
                fill(x, z, 0, 1, c.Bedrock, 0);
                if (!c.Layers.empty()) {
                    // Layers go down from the surface in place of the biome's own. With h 10 and
                    // thicknesses 1 and 3 they take y 9 and 6..8, leaving 1..5 to stone. Once
                    // bottom reaches 1, later runs are empty. This top hides the per-column array
                    // of the same name.
                    int top = h;
                    for (const detail::CompiledLayer& layer : c.Layers) {
                        const int bottom = std::max(1, top - layer.Thickness);
                        fill(x, z, bottom, top, layer.Kind, 0);
                        top = bottom;
                    }
                    fill(x, z, 1, top, b.Stone, 0);
                } else {
                    const bool underwater = h <= waterLevel;
                    // With h 50 and a depth of 3, stone fills 1..45, the subsurface 46..48, and
                    // the surface voxel sits at 49.
                    const int subsurfaceBottom = std::max(1, h - 1 - b.SubsurfaceDepth);
                    fill(x, z, 1, subsurfaceBottom, b.Stone, 0);
                    fill(x, z, subsurfaceBottom, h - 1, underwater ? b.Shore : b.Subsurface, 0);
                    fill(x, z, std::max(1, h - 1), h, underwater ? b.Shore : b.Surface, 0);
                }
            }
            if (h < waterLevel && waterLevel > oy) {
                // Freezing changes the top water voxel alone. In water one voxel deep the first
                // run is empty and the ice lies on the ground.
                if (_definition.FreezeWater) {
                    fill(x, z, h, waterLevel - 1, c.Water, WATER_LEVEL_FULL);
                    fill(x, z, waterLevel - 1, waterLevel, c.Ice, 0);
                } else {
                    fill(x, z, h, waterLevel, c.Water, WATER_LEVEL_FULL);
                }
            }
        }
    }
    info.IsEmpty = oy >= maxGround;

    // Ore veins: chunk-local random walks that only replace host stone.
    for (std::size_t o = 0; o < c.Ores.size(); ++o) {
        const detail::CompiledOre& ore = c.Ores[o];
        const int lo = std::max(ore.MinHeight, oy);
        const int hi = std::min(ore.MaxHeight, y1);
        if (lo >= hi)
            continue;
        // Seeding by chunk and ore index makes veins repeatable. Reordering the ores changes them,
        // while appending one leaves the earlier walks as they were.
        detail::ChunkRandom random{
            detail::Hash3(coord.x, coord.y, coord.z,
                          c.Seed ^ (SALT_ORE + static_cast<std::uint32_t>(o) * 0x3C6EF372u))};
        for (int v = 0; v < ore.VeinsPerChunk; ++v) {
            int x = random.Range(0, CHUNK_SIZE);
            int y = random.Range(lo, hi) - oy;
            int z = random.Range(0, CHUNK_SIZE);
            for (int s = 0; s < ore.VeinSize; ++s) {
                Voxel& voxel = out.At(x, y, z);
                // Hosts are the Stone kinds of the biomes. Steps that revisit a voxel or miss a
                // host still count, so a vein can end up smaller than VeinSize.
                if (c.OreHost[voxel.Kind] != 0)
                    voxel.Kind = ore.Kind;
                const std::uint32_t step = random.Next();
                const int delta = (step & 1u) != 0 ? 1 : -1;
                switch ((step >> 1) % 3u) {
                case 0:
                    x = std::clamp(x + delta, 0, CHUNK_SIZE - 1);
                    break;
                case 1:
                    y = std::clamp(y + delta, lo - oy, hi - oy - 1);
                    break;
                default:
                    z = std::clamp(z + delta, 0, CHUNK_SIZE - 1);
                    break;
                }
            }
        }
    }

    // Small plants and cacti on their own column.
    for (int z = 0; z < CHUNK_SIZE; ++z) {
        for (int x = 0; x < CHUNK_SIZE; ++x) {
            const std::size_t k = static_cast<std::size_t>(x + z * CHUNK_SIZE);
            const Plant& plant = plants[k];
            if (plant.Type == PlantType::None || plant.Type == PlantType::Tree)
                continue;
            const int h = columns[k].Height;
            fill(x, z, h, h + plant.Height, plant.Kind, 0);
        }
    }
    // Trees: trunks push through plants and other crowns, leaves only fill empty space, so
    // overlapping trees come out the same in whatever order they are stamped.
    for (std::size_t i = 0; i < treeCount; ++i) {
        forEachTreeVoxel(trees[i], [&](int wx, int y, int wz, std::uint16_t kind, bool isTrunk) {
            const int x = wx - ox;
            const int z = wz - oz;
            if (x < 0 || x >= CHUNK_SIZE || z < 0 || z >= CHUNK_SIZE || y < oy || y >= y1)
                return;
            Voxel& voxel = out.At(x, y - oy, z);
            if (voxel.IsEmpty() || (isTrunk && c.Opacity[voxel.Kind] < LIGHT_MAX)) {
                voxel.Kind = kind;
                voxel.Water = 0;
            }
        });
    }
    info.IsEmpty = info.IsEmpty && std::all_of(out.Voxels.begin(), out.Voxels.end(),
                                               [](const Voxel& v) { return v.IsEmpty(); });

    // top is exclusive, so top == y1 means the highest dimming voxel is in this chunk's last row
    // and sunlight still enters from above. A larger value means something overhead shades the
    // column.
    std::array<bool, CHUNK_AREA> skyOpen;
    for (int k = 0; k < CHUNK_AREA; ++k)
        skyOpen[static_cast<std::size_t>(k)] = top[static_cast<std::size_t>(k)] <= y1;
    detail::LightGeneratedChunk(out, c.Opacity.data(), skyOpen);
}

} // namespace hm
