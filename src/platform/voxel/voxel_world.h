// VoxelWorld: the voxel engine's central service in a world scene. It holds the chunks, the
// catalogue, the current world definition and its generator, and answers the queries.
//
// Main thread only. The class is split by concern over several files:
//   voxel_world.cpp          chunk store, definition, generation entry points, details
//   voxel_world_query.cpp    positions, voxels, heights, biomes, water, raw edits
//   voxel_world_light.cpp    sunlight and torch light across chunk borders
//   voxel_world_raycast.cpp  voxel ray casts
// Streaming, damage and placement, drops, events and the world file add their own
// voxel_world_<concern>.cpp files on top of the same members.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/random.h"
#include "platform/math/math.h"
#include "platform/voxel/chunk_voxels.h"
#include "platform/voxel/detail/chunk_map.h"
#include "platform/voxel/detail_generator.h"
#include "platform/voxel/frustum.h"
#include "platform/voxel/rayd.h"
#include "platform/voxel/terrain_generator.h"
#include "platform/voxel/voxel.h"
#include "platform/voxel/voxel_catalogue.h"
#include "platform/voxel/voxel_coords.h"
#include "platform/voxel/voxel_hit.h"
#include "platform/voxel/world_chunk.h"
#include "platform/voxel/world_definition.h"

namespace hm {

// A voxel slot found by a query: its chunk and index. Empty when no chunk holds the position.
struct VoxelLocation {
    WorldChunk* chunk = nullptr;
    int voxelIndex = -1;

    explicit operator bool() const { return chunk != nullptr; }
    Voxel& Get() const { return chunk->At(voxelIndex); }
};

class VoxelWorld : public Component {
public:
    static constexpr std::uint8_t TORCH_LIGHT_LEVEL = 14;

    explicit VoxelWorld(std::shared_ptr<const VoxelCatalogue> catalogue);
    ~VoxelWorld() override;

    // The world of the running scene (set while a VoxelWorld component is awake), or null.
    static VoxelWorld* Instance() { return _instance; }
    void Awake() override;
    void OnDestroy() override;

    const VoxelCatalogue& Catalogue() const { return *_catalogue; }
    const std::shared_ptr<const VoxelCatalogue>& SharedCatalogue() const { return _catalogue; }
    const VoxelKind& KindOf(const Voxel& voxel) const { return _catalogue->KindOf(voxel); }

    // --- world definition and generation (voxel_world.cpp) ---
    // The slot the generator changer fills; edit the seed in place, then ApplyWorldDefinition.
    WorldDefinition& GetWorldDefinition() { return _definition; }
    const WorldDefinition& GetWorldDefinition() const { return _definition; }
    void SetWorldDefinition(const WorldDefinition& definition) { _definition = definition; }
    // Builds the generator from the current definition, reseeds the world's random range and
    // drops every chunk. Throws DataError when the definition names unknown kinds.
    void ApplyWorldDefinition();
    // Null until ApplyWorldDefinition; shared so worker threads may keep it alive.
    const std::shared_ptr<const TerrainGenerator>& Generator() const { return _generator; }
    int WaterLevel() const { return _definition.WaterLevel; }

    // The world's own seeded random source (seeded from the definition's seed): an integer in
    // [min, max) and a float in [min, max]. Deterministic for a given call order.
    int RandomRange(int min, int max) { return _random.Range(min, max); }
    float RandomRange(float min, float max) { return _random.Range(min, max); }

    // Registered generators get Init on the first chunk generation (or now, when chunks were
    // already generated) and AddDetail for each generated chunk. Not owned.
    void AddDetailGenerator(DetailGenerator& generator);
    void RemoveDetailGenerator(DetailGenerator& generator);

    // --- chunk store ---
    WorldChunk* GetChunk(ChunkCoord coord) const { return _chunks.Find(coord); }
    // Generates (on this thread) and inserts the chunk when it is missing and lies within the
    // world's height; null above or below the world or before ApplyWorldDefinition.
    WorldChunk* GetOrCreateChunk(ChunkCoord coord);
    // Inserts a chunk whose voxels were generated elsewhere (a worker): joins its light with
    // the loaded neighbours and runs the detail generators. Replaces nothing: returns the
    // existing chunk when one is already there.
    WorldChunk* InsertGeneratedChunk(ChunkCoord coord, std::unique_ptr<ChunkVoxels> voxels,
                                     const ChunkGenerationInfo& info);
    // Inserts a chunk whose voxels came from a file: light is recomputed, no details run.
    WorldChunk* InsertLoadedChunk(ChunkCoord coord, std::unique_ptr<ChunkVoxels> voxels);
    // Destroys the chunk; every Ref<WorldChunk> to it reads empty afterwards.
    void RemoveChunk(ChunkCoord coord);
    void RemoveAllChunks();
    // All chunks in memory, in insertion order (a removal moves the last one into its place).
    const std::vector<WorldChunk*>& Chunks() const { return _chunkList; }
    std::size_t ChunkCount() const { return _chunkList.size(); }

    // --- positions and voxels (voxel_world_query.cpp); positions are world positions ---
    WorldChunk* GetChunk(const DVec3& position) const;
    WorldChunk* GetOrCreateChunk(const DVec3& position);
    VoxelLocation GetVoxelIndex(const DVec3& position, bool createChunk = false);
    VoxelLocation GetVoxelIndex(const IVec3& voxel, bool createChunk = false);
    // The voxel at a position, or null when its chunk is not loaded. Never creates.
    const Voxel* GetVoxel(const DVec3& position) const { return GetVoxelPtr(VoxelPosition(position)); }
    // By value: the empty voxel where nothing is loaded. The fast path for per-voxel loops.
    Voxel GetVoxelAt(const IVec3& voxel) const {
        const Voxel* found = GetVoxelPtr(voxel);
        return found != nullptr ? *found : Voxel{};
    }
    Voxel* GetVoxelPtr(const IVec3& voxel) const {
        WorldChunk* chunk = _chunks.Find(ChunkOfVoxel(voxel));
        return chunk != nullptr ? &chunk->At(LocalIndexOfVoxel(voxel)) : nullptr;
    }
    const VoxelKind& GetVoxelKind(const IVec3& voxel) const { return KindOf(GetVoxelAt(voxel)); }

    // y of the top face of the highest ground voxel in the column (plants are not ground),
    // optionally counting water as ground. Reads loaded chunks and falls back to the
    // generator where the column is not loaded; 0 for an empty column.
    int GetTerrainHeight(const DVec3& position, bool includeWater = false) const;
    int GetTerrainHeight(int x, int z, bool includeWater = false) const;
    // Biome of the generator at the column (the game matches names from data).
    int GetBiomeIndex(const DVec3& position) const;
    std::string_view GetBiomeName(const DVec3& position) const;
    // Water level 0..15 of the voxel at the position; 0 where nothing is loaded.
    int GetWaterLevel(const DVec3& position) const;
    // The voxel holds water (a water level, or a kind that renders as water).
    bool IsWater(const DVec3& position) const;

    // Raw write: no events, no drops. Marks the chunk modified and dirty (and a neighbour
    // dirty when the voxel lies on its border) and updates light when `updateLight`.
    // False when no chunk holds the voxel (nothing is created).
    bool SetVoxel(const IVec3& voxel, const Voxel& value, bool updateLight = true);
    bool SetVoxelKind(const IVec3& voxel, std::uint16_t kind, int rotation = 0,
                      bool updateLight = true);

    // Chunk bounds against a frustum built in scene coordinates (the origin pivot applied).
    bool IsChunkInView(const WorldChunk& chunk, const Frustum& sceneFrustum) const;

    // The floating origin: scene position = world position - pivot on x and z.
    const DVec3& GetOriginPivot() const { return _originPivot; }
    void SetOriginPivot(const DVec3& pivot) { _originPivot = {pivot.x, 0.0, pivot.z}; }
    DVec3 ToWorldPosition(const Vec3& scenePosition) const;
    Vec3 ToScenePosition(const DVec3& worldPosition) const;

    // --- light (voxel_world_light.cpp) ---
    // Adds a torch light at the voxel (recorded in its chunk's LightSources) and floods it
    // across chunk borders; false when the voxel's chunk is not loaded.
    bool AddTorchLight(const IVec3& voxel, std::uint8_t level = TORCH_LIGHT_LEVEL,
                       const ItemDefinition* item = nullptr);
    // Removes the torch light at the voxel and darkens what it alone lit.
    bool RemoveTorchLight(const IVec3& voxel);
    // Recomputes a chunk's light from scratch (after its voxels were replaced), then joins
    // it with its neighbours.
    void RelightChunk(WorldChunk& chunk);

    // --- ray cast (voxel_world_raycast.cpp) ---
    // Walks voxel by voxel from the ray's origin up to `maxDistance`; the first voxel whose
    // kind's opacity is at least `minOpacity` (and is not empty) is the hit. Unloaded chunks
    // are passed through, never created.
    bool RayCast(const Rayd& ray, VoxelHit& hit, double maxDistance, int minOpacity = 1) const;

private:
    void InsertChunk(WorldChunk& chunk);
    void LinkNeighbors(WorldChunk& chunk);
    void UnlinkNeighbors(WorldChunk& chunk);
    void RunDetailGenerators(WorldChunk& chunk);
    void MarkBorderNeighborsDirty(WorldChunk& chunk, int index);

    // Light internals (voxel_world_light.cpp).
    struct LightNode {
        WorldChunk* chunk;
        std::uint16_t index;
        std::uint8_t level;
    };
    void JoinChunkLight(WorldChunk& chunk);
    void UpdateLightAfterEdit(WorldChunk& chunk, int index, const Voxel& before);
    void PropagateAdd(std::vector<LightNode>& queue, bool sun);
    void PropagateRemove(std::vector<LightNode>& removeQueue, std::vector<LightNode>& addQueue,
                         bool sun);
    std::uint8_t SkyEntryLight(const WorldChunk& chunk, int x, int z) const;
    bool IsTorchSource(const WorldChunk& chunk, int index, std::uint8_t& level) const;

    inline static VoxelWorld* _instance = nullptr;

    std::shared_ptr<const VoxelCatalogue> _catalogue;
    WorldDefinition _definition;
    std::shared_ptr<const TerrainGenerator> _generator;
    Random _random;
    DVec3 _originPivot{0.0};

    detail::ChunkMap _chunks;
    std::vector<WorldChunk*> _chunkList;
    std::vector<std::unique_ptr<WorldChunk>> _chunkStorage; // parallel to _chunkList

    std::vector<DetailGenerator*> _detailGenerators;
    bool _detailGeneratorsInitialised = false;

    // Per kind index, copied from the catalogue so light loops touch one small table.
    std::vector<std::uint8_t> _opacity;
    std::vector<std::uint8_t> _emission;
    // Reused light queues, so edits allocate nothing once warm.
    std::vector<LightNode> _lightAdd;
    std::vector<LightNode> _lightRemove;
};

} // namespace hm
