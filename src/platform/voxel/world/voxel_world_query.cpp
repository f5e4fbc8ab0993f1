// VoxelWorld queries: positions to chunks and voxels, heights, biomes, water, raw edits.
#include <algorithm>

#include "platform/voxel/world/voxel_world.h"

namespace hm {

// Null when the chunk is not loaded; nothing is created.
WorldChunk* VoxelWorld::GetChunk(const DVec3& position) const {
    return _chunks.Find(ChunkOfPosition(position));
}

WorldChunk* VoxelWorld::GetOrCreateChunk(const DVec3& position) {
    return GetOrCreateChunk(ChunkOfPosition(position));
}

// With `createChunk` false this is a pure lookup. An empty location means there is no chunk, so
// callers must check it before using the index. The height is not tested here, unlike in SetVoxel.
VoxelLocation VoxelWorld::GetVoxelIndex(const IVec3& voxel, bool createChunk) {
    const ChunkCoord coord = ChunkOfVoxel(voxel);
    WorldChunk* chunk = createChunk ? GetOrCreateChunk(coord) : _chunks.Find(coord);
    if (chunk == nullptr)
        return {};
    return {chunk, LocalIndexOfVoxel(voxel)};
}

VoxelLocation VoxelWorld::GetVoxelIndex(const DVec3& position, bool createChunk) {
    return GetVoxelIndex(VoxelPosition(position), createChunk);
}

int VoxelWorld::GetTerrainHeight(const DVec3& position, bool includeWater) const {
    const IVec3 v = VoxelPosition(position);
    return GetTerrainHeight(v.x, v.z, includeWater);
}

// The height is one above the topmost matching voxel: ground at y 63 gives 64, and 0 means nothing
// was found. Mask and shift also suit negative coordinates: x = -1 is the last voxel of chunk -1.
int VoxelWorld::GetTerrainHeight(int x, int z, bool includeWater) const {
    const int localX = x & CHUNK_MASK;
    const int localZ = z & CHUNK_MASK;
    const int cx = x >> CHUNK_SHIFT;
    const int cz = z >> CHUNK_SHIFT;
    // From the top down through loaded chunks; an unloaded chunk that the generator may have
    // filled sends the question to the generator.
    for (int cy = WORLD_HEIGHT_CHUNKS - 1; cy >= 0; --cy) {
        const WorldChunk* chunk = _chunks.Find({cx, cy, cz});
        if (chunk == nullptr) {
            // Unloaded chunks above the generator's reach count as empty and are skipped. The
            // first one within reach ends the search with the generator's answer, even if chunks
            // below it are loaded and edited.
            if (_generator && cy * CHUNK_SIZE < _generator->MaxGeneratedHeight()) {
                const int ground = _generator->TerrainHeight(x, z);
                return includeWater ? std::max(ground, _generator->WaterLevel()) : ground;
            }
            continue;
        }
        for (int ly = CHUNK_MASK; ly >= 0; --ly) {
            const Voxel voxel = chunk->At(VoxelIndex(localX, ly, localZ));
            if (voxel.IsEmpty()) {
                if (includeWater && voxel.WaterLevel() > 0)
                    return cy * CHUNK_SIZE + ly + 1;
                continue;
            }
            const VoxelKind& kind = KindOf(voxel);
            // Any voxel holding water is treated as water, whatever its kind, so without
            // `includeWater` the search continues beneath it.
            if (kind.IsWater() || voxel.WaterLevel() > 0) {
                if (includeWater)
                    return cy * CHUNK_SIZE + ly + 1;
                continue;
            }
            if (kind.IsSolid && !kind.IsPlant)
                return cy * CHUNK_SIZE + ly + 1;
        }
    }
    return 0;
}

// Without a generator the result is 0, which cannot be told apart from the first biome.
int VoxelWorld::GetBiomeIndex(const DVec3& position) const {
    if (!_generator)
        return 0;
    const IVec3 v = VoxelPosition(position);
    return _generator->SampleColumn(v.x, v.z).BiomeIndex;
}

std::string_view VoxelWorld::GetBiomeName(const DVec3& position) const {
    if (!_generator)
        return {};
    return _generator->BiomeName(GetBiomeIndex(position));
}

// 0 stands for a dry voxel as well as for one that cannot be read.
int VoxelWorld::GetWaterLevel(const DVec3& position) const {
    const std::optional<Voxel> voxel = GetVoxel(position);
    return voxel ? voxel->WaterLevel() : 0;
}

bool VoxelWorld::IsWater(const DVec3& position) const {
    const std::optional<Voxel> voxel = GetVoxel(position);
    return voxel && (voxel->WaterLevel() > 0 || KindOf(*voxel).IsWater());
}

// A voxel on a chunk border touches the next chunk too, so that one is marked as well. The tests
// are independent because a corner voxel touches three neighbours.
void VoxelWorld::MarkBorderNeighborsDirty(WorldChunk& chunk, int index) {
    const int x = IndexX(index);
    const int y = IndexY(index);
    const int z = IndexZ(index);
    auto mark = [&](ChunkFace face) {
        if (WorldChunk* n = chunk.Neighbor(face))
            n->IsDirty = true;
    };
    if (x == 0)
        mark(ChunkFace::NegX);
    if (x == CHUNK_MASK)
        mark(ChunkFace::PosX);
    if (y == 0)
        mark(ChunkFace::NegY);
    if (y == CHUNK_MASK)
        mark(ChunkFace::PosY);
    if (z == 0)
        mark(ChunkFace::NegZ);
    if (z == CHUNK_MASK)
        mark(ChunkFace::PosZ);
}

// Edits loaded chunks only and returns false otherwise. With `updateLight` false the stored light
// still fits the old voxel, so a caller making many edits has to relight afterwards, for example
// with RelightChunk.
bool VoxelWorld::SetVoxel(const IVec3& voxel, const Voxel& value, bool updateLight) {
    if (!IsVoxelYInWorld(voxel.y))
        return false;
    WorldChunk* chunk = _chunks.Find(ChunkOfVoxel(voxel));
    if (chunk == nullptr)
        return false;
    const int index = LocalIndexOfVoxel(voxel);
    // Copied before the slot is overwritten, because the light update compares the old kind with
    // the one then in the chunk.
    const Voxel before = chunk->At(index);
    Voxel slot = value;
    slot.Light = before.Light; // light is the world's to derive, not the caller's to set
    chunk->Set(index, slot);
    chunk->MarkModified();
    MarkBorderNeighborsDirty(*chunk, index);
    if (updateLight)
        UpdateLightAfterEdit(*chunk, index, before);
    return true;
}

bool VoxelWorld::SetVoxelKind(const IVec3& voxel, std::uint16_t kind, int rotation,
                              bool updateLight) {
    if (kind >= _catalogue->KindCount())
        return false;
    // Starts from a fresh voxel, so the rotation and water level of the old one are not carried
    // over. Water kinds are placed full.
    Voxel value;
    value.Kind = kind;
    value.SetRotation(rotation);
    if (_catalogue->Kind(kind).IsWater())
        value.SetWaterLevel(WATER_LEVEL_FULL);
    return SetVoxel(voxel, value, updateLight);
}

// The frustum must be in scene space. Moving between the spaces only shifts positions, so the box
// keeps the chunk's size.
bool VoxelWorld::IsChunkInView(const WorldChunk& chunk, const Frustum& sceneFrustum) const {
    const DVec3 origin = chunk.Origin();
    const Vec3 min = ToScenePosition(origin);
    const Vec3 max = min + Vec3(static_cast<float>(CHUNK_SIZE));
    return sceneFrustum.IsBoxVisible(min, max);
}

DVec3 VoxelWorld::ToWorldPosition(const Vec3& scenePosition) const {
    return {static_cast<double>(scenePosition.x) - _originPivot.x,
            static_cast<double>(scenePosition.y),
            static_cast<double>(scenePosition.z) - _originPivot.z};
}

// Adds the pivot in double precision and narrows afterwards. World x 100000000.25 with a pivot of
// -100000000 gives exactly 0.25, whereas narrowing first would lose the fraction. Height is not
// shifted, and ToWorldPosition is the inverse.
Vec3 VoxelWorld::ToScenePosition(const DVec3& worldPosition) const {
    return {static_cast<float>(worldPosition.x + _originPivot.x),
            static_cast<float>(worldPosition.y),
            static_cast<float>(worldPosition.z + _originPivot.z)};
}

} // namespace hm
