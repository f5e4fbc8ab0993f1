// VoxelWorld: the voxel engine's central service in a world scene. It holds the chunks, the
// catalogue, the current world definition and its generator, and answers the queries.
//
// Main thread only. The class is split by concern over several files of this library:
//   voxel_world.cpp          chunk store, definition, generation entry points, details
//   voxel_world_query.cpp    positions, voxels, heights, biomes, water, raw edits
//   voxel_world_light.cpp    sunlight and torch light across chunk borders
//   voxel_world_raycast.cpp  voxel ray casts
//   voxel_world_edit.cpp     damage, destruction, placement, models and wall objects
//   voxel_world_drops.cpp    items lying in the world and thrown ones
//   voxel_world_save.cpp     saving and loading through the world file
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/math/math.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/terrain_generator.h"
#include "platform/voxel/terrain/world_definition.h"
#include "platform/voxel/types/chunk_voxels.h"
#include "platform/voxel/types/voxel.h"
#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world/detail/chunk_map.h"
#include "platform/voxel/world/detail_generator.h"
#include "platform/voxel/world/frustum.h"
#include "platform/voxel/world/rayd.h"
#include "platform/voxel/world/voxel_hit.h"
#include "platform/voxel/world/world_chunk.h"
#include "platform/voxel/world_file/world_file_problem.h"
#include "platform/voxel/world_file/world_file_records.h"

namespace hm {

class ItemDrop;
class VoxelWorldRuntime;
struct ParticleBurst;

// A voxel slot found by a query: its chunk and index. Empty when no chunk holds the position.
struct VoxelLocation {
    WorldChunk* chunk = nullptr;
    int voxelIndex = -1;

    explicit operator bool() const { return chunk != nullptr; }
    const Voxel Get() const { return chunk->At(voxelIndex); }
    void Set(const Voxel& value) const { chunk->Set(voxelIndex, value); }
};

class VoxelWorld : public Component {
public:
    static constexpr std::uint8_t TORCH_LIGHT_LEVEL = 14;

    explicit VoxelWorld(std::shared_ptr<const VoxelCatalogue> catalogue);
    ~VoxelWorld() override;

    // The world of a scene (registered there while the component is awake), or null. A scene
    // holds at most one.
    static VoxelWorld* Of(const Scene* scene) {
        return scene != nullptr ? scene->System<VoxelWorld>() : nullptr;
    }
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
    // The same for voxels a worker already split into planes.
    WorldChunk* InsertGeneratedChunk(ChunkCoord coord, ChunkStorage storage,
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
    // The voxel at a position, or nothing when its chunk is not loaded. Never creates. A copy:
    // write through SetVoxel or the chunk.
    std::optional<Voxel> GetVoxel(const DVec3& position) const {
        return FindVoxel(VoxelPosition(position));
    }
    // By value: the empty voxel where nothing is loaded. The fast path for per-voxel loops.
    Voxel GetVoxelAt(const IVec3& voxel) const {
        const WorldChunk* chunk = _chunks.Find(ChunkOfVoxel(voxel));
        return chunk != nullptr ? chunk->At(LocalIndexOfVoxel(voxel)) : Voxel{};
    }
    std::optional<Voxel> FindVoxel(const IVec3& voxel) const {
        const WorldChunk* chunk = _chunks.Find(ChunkOfVoxel(voxel));
        if (chunk == nullptr)
            return std::nullopt;
        return chunk->At(LocalIndexOfVoxel(voxel));
    }
    // Only the kind: one plane read instead of six. Empty where nothing is loaded.
    std::uint16_t GetVoxelKindIndex(const IVec3& voxel) const {
        const WorldChunk* chunk = _chunks.Find(ChunkOfVoxel(voxel));
        return chunk != nullptr ? chunk->KindAt(LocalIndexOfVoxel(voxel)) : EMPTY_VOXEL_KIND;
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

    // --- the living world ---
    // Streaming, changes, drops and saving. The VoxelWorldRuntime component on the same object
    // drives them and keeps their frame-to-frame state (models, drops, the streamer).
    // Every event is raised on the main thread.
    Event<> OnInitialised; // the chunks around the start are in memory (once per world)
    Event<> OnGameLoaded;  // a world file was read and applied
    // Before a voxel takes damage: (chunk, voxel index, damage by reference).
    Event<WorldChunk&, int, int&> OnVoxelDamaged;
    // After a voxel was destroyed: (chunk, voxel index, the kind it had).
    Event<WorldChunk&, int, const VoxelKind&> OnVoxelDestroyed;
    // Before a voxel is placed: (kind, rotation 0..3, position by reference). The position
    // starts at the voxel's minimum corner in world coordinates; moving it moves the kind's
    // model object, never the voxel's cell.
    Event<const VoxelKind&, int, DVec3&> OnBeforePlace;
    Event<WorldChunk&> OnChunkEnterVisibleDistance;
    Event<WorldChunk&> OnChunkExitVisibleDistance;
    // The world file's custom data: save listeners append named blocks, load listeners get
    // each block back.
    Event<std::vector<CustomDataEntry>&> OnCustomSave;
    Event<const CustomDataEntry&> OnCustomLoad;
    // What the player should be told about a save or load that went wrong.
    Event<const WorldFileProblem&> OnWorldFileProblem;
    // Sounds and particles the world asks for; the scene forwards them to audio and effects.
    Event<std::string_view, const DVec3&> OnPlaySound;
    Event<const ParticleBurst&> OnParticleBurst;

    std::string SaveFileName; // the world file's name, without folder or extension
    bool IsBuildMode = false;
    bool IsGlobalIllumination = false;
    int VisibleDistance = 4; // in chunks, around the player
    float FogDistance = 65.0f;
    Ref<GameObject> PlayerObject; // the player character; streaming follows it
    Ref<GameObject> MainCamera;

    bool IsInitialised() const { return _isInitialised; }
    bool IsSavedFileLoaded() const { return _isSavedFileLoaded; }
    VoxelWorldRuntime* Runtime() const { return _runtime; }

    // The whole world file of the current mode; false when nothing could be written.
    bool SaveGame();
    // Reads the world file; true and OnGameLoaded when one was applied.
    bool LoadGame(bool firstLoad, bool keepPosition);

    // Changes. Positions are world voxel positions; every change relights and marks the chunk.
    // True when the voxel broke (and dropped its item).
    bool DamageVoxel(const IVec3& voxel, int damage, bool isRecoverable = false,
                     bool playSound = true);
    // Every voxel whose centre lies within `radius`; returns how many broke.
    int DamageVoxelsInSphere(const DVec3& origin, int damage, float radius, bool attenuate,
                             bool addParticles, bool playSound, bool showCracks,
                             bool allowRecoverable);
    bool DestroyVoxel(const IVec3& voxel, bool dropItem = true);
    bool DestroyVoxel(const DVec3& position, bool dropItem = true) {
        return DestroyVoxel(VoxelPosition(position), dropItem);
    }
    void PlayDestroySound(const DVec3& position);
    void EmitParticles(const ParticleBurst& burst) { OnParticleBurst.Raise(burst); }
    // Creates the chunk when needed; false when the cell is taken or outside the world.
    bool PlaceVoxel(const IVec3& voxel, const VoxelKind& kind, int rotation);
    // Quarter turns 0..3 facing a look direction's yaw in degrees.
    static int RotationFromYaw(float yawDegrees);
    // `support` points from the torch's cell to the voxel that holds it: down for a floor,
    // sideways for a wall. The torch remembers it, leans from that wall, and falls (as its
    // item) when that voxel is destroyed.
    bool PlaceTorch(const IVec3& voxel, const ItemDefinition& item,
                    const IVec3& support = IVec3(0, -1, 0));
    bool RemoveTorch(const IVec3& voxel, bool dropItem = true);
    // The scene object of a voxel whose kind is drawn by a model, or null.
    GameObject* GetModelObject(const WorldChunk& chunk, int voxelIndex) const;
    // The model object, or with `create` a bare companion object for any non-empty voxel.
    GameObject* GetPlaceholder(WorldChunk& chunk, int voxelIndex, bool create);
    void AttachWallObject(WorldChunk& chunk, WallObject wallObject);
    void DetachWallObject(WorldChunk& chunk, const GameObject& hungObject);
    // A voxel that leaves the grid as a moving body, and back into the cell it stands in.
    GameObject* MakeVoxelDynamic(const IVec3& voxel);
    bool MakeVoxelFixed(GameObject& dynamicVoxel);
    void RedrawChunk(WorldChunk& chunk) { chunk.IsRefresh = true; }
    void RedrawAllChunks();

    // Drops: items lying in the world (ItemDrop components), saved with their chunk.
    ItemDrop* SpawnItem(std::string_view itemName, const DVec3& position, float quantity);
    ItemDrop* DropItem(const ItemDefinition& item, float quantity, const DVec3& position,
                       const Vec3& velocity = Vec3(0.0f));
    // From a scene position along a direction, as a throw from the character.
    ItemDrop* ThrowItem(const ItemDefinition& item, float quantity, const Vec3& sceneOrigin,
                        const Vec3& direction);

private:
    // Torches that stood or hung on `voxel`, which has just gone, fall as their items.
    void DropTorchesHeldBy(const IVec3& voxel);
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

    friend class VoxelWorldRuntime;
    VoxelWorldRuntime* _runtime = nullptr;
    bool _isInitialised = false;
    bool _isSavedFileLoaded = false;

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
