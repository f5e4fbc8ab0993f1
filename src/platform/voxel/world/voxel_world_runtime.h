// VoxelWorldRuntime: the frame-driven half of the voxel world, on the VoxelWorld's own object.
// It initialises the world (definition, then the chunks around the player), streams chunks on
// worker threads, heals recoverable damage, moves the floating origin, keeps the scene objects
// of model voxels, torches and dropped items, and saves and loads the world file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/physics/physics_world.h"
#include "platform/voxel/types/game_mode.h"
#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world/chunk_streamer.h"
#include "platform/voxel/world/voxel_world_collision_source.h"
#include "platform/voxel/world/voxel_world_file.h"
#include "platform/voxel/world_file/world_file_storage.h"

namespace hm {

class GameObject;
class ItemDrop;
class Resources;
class VoxelWorld;
class WorldChunk;
struct ItemDefinition;
struct VoxelKind;

// A voxel slot by chunk coordinates and index: stable across a chunk being unloaded and
// loaded again, unlike the chunk's address.
struct VoxelSlot {
    ChunkCoord Coord;
    int Index = 0;
    friend bool operator==(const VoxelSlot&, const VoxelSlot&) = default;
};
struct VoxelSlotHash {
    std::size_t operator()(const VoxelSlot& s) const {
        return ChunkCoordHash{}(s.Coord) * 31u + static_cast<std::size_t>(s.Index);
    }
};

class VoxelWorldRuntime : public Component {
public:
    static constexpr std::string_view ITEM_DROP_TEMPLATE = "Drops/ItemDrop";
    static constexpr std::string_view VOXEL_DROP_TEMPLATE = "Drops/VoxelDrop";
    static constexpr std::string_view MODEL_OFFSET_PROPERTY = "ModelOffset";
    // Per torch: the direction to the voxel it stands or hangs on, "x y z".
    static constexpr std::string_view TORCH_SUPPORT_PROPERTY = "TorchSupport";
    // Seconds after the last hit at which a recoverable voxel is whole again.
    static constexpr float RECOVERY_DELAY = 5.0f;
    // Chunks integrated per frame once the world is running.
    static constexpr int INTEGRATION_BUDGET = 16;
    // Kinds with this many resistance points or more never break (bedrock).
    static constexpr int UNBREAKABLE_RESISTANCE = 255;

    // `userDataFolder` holds the world files (docs/world-file.md); `resources` (optional)
    // serves preset worlds. `workerThreads` 0 generates on the engine's shared WorkerPool (or,
    // without one, on a pool of its own with every hardware thread but the main one); a count
    // gives the world a pool of its own with that many threads.
    explicit VoxelWorldRuntime(std::filesystem::path userDataFolder,
                               const Resources* resources = nullptr, std::size_t workerThreads = 0);
    ~VoxelWorldRuntime() override;

    int IntegrationBudget = INTEGRATION_BUDGET;
    float OriginShiftDistance = 512.0f;
    // The mode whose folder saves and loads use, asked at each call; survival without one.
    std::function<GameMode()> ModeSource;
    // Root objects the floating origin leaves where they are (interface canvases).
    std::function<bool(const GameObject&)> IsOriginShiftExcluded;

    // The first step of initialisation: listeners install the world definition and its seed
    // (the game's generator changer). Raised in the first frame, after every Start.
    Event<> OnInitialising;
    // The pivot moved by this much; everything in the scene moved with it.
    Event<const Vec3&> OnOriginShifted;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Runs the initialisation now (otherwise the first frame does): definition, the chunks
    // within the visible distance of the player, the player onto the ground, OnInitialised.
    void Initialise();

    VoxelWorld& World() const { return *_world; }
    ChunkStreamer& Streamer() { return *_streamer; }
    WorldFileStorage& Storage() { return _storage; }
    VoxelWorldFile& File() { return _file; }
    GameMode CurrentMode() const { return ModeSource ? ModeSource() : GameMode::SurvivalMode; }
    const WorldSaveOutcome& LastSave() const { return _lastSave; }
    const WorldLoadOutcome& LastLoad() const { return _lastLoad; }
    // The player's world position, or the column (0.5, 0.5) without a player or when the
    // player's position is not one a voxel can have (NaN, infinite, past 32-bit voxels).
    DVec3 FocusPosition() const;

    // Saves are refused until the next load has run: a world that is about to read its file
    // must not be saved as generated over it.
    void HoldSavesUntilLoaded() { _isSaveHeld = true; }
    bool IsSaveHeld() const { return _isSaveHeld; }

    // ---- used by the VoxelWorld operations (voxel_world_*.cpp) ----
    bool Save();
    bool Load(bool firstLoad, bool keepPosition);

    // Model objects of voxels and torches, by slot.
    GameObject* FindModel(const VoxelSlot& slot) const;
    GameObject* CreateModel(WorldChunk& chunk, int index, const DVec3& offset);
    GameObject* CreateTorchModel(WorldChunk& chunk, int index, const ItemDefinition& item);
    GameObject* CreatePlaceholder(WorldChunk& chunk, int index);
    // What a torch in the slot stands or hangs on; absent for torches of older files.
    void SetTorchSupport(const VoxelSlot& slot, const IVec3& support) {
        _torchSupports[slot] = support;
    }
    void ForgetTorchSupport(const VoxelSlot& slot) { _torchSupports.erase(slot); }
    std::optional<IVec3> TorchSupport(const VoxelSlot& slot) const;
    void DestroyModel(const VoxelSlot& slot);
    // The voxel left its slot: its model and what was recorded about it go.
    void ForgetSlot(const VoxelSlot& slot);
    // Every model object of the chunk made again from its voxels and light sources.
    void RebuildModels(WorldChunk& chunk);
    void DestroyModels(const WorldChunk& chunk);

    // Dropped items.
    ItemDrop* CreateDrop(const ItemDefinition& item, float quantity, const DVec3& position,
                         const Vec3& velocity, float pickUpDelay);
    std::vector<ItemDrop*> DropsIn(const WorldChunk& chunk) const;
    std::vector<ItemDrop*> Drops() const;

    void ScheduleRecovery(WorldChunk& chunk, int index);
    void AddDynamicVoxel(GameObject& object) { _dynamicVoxels.emplace_back(&object); }
    void FixDynamicVoxels();

private:
    struct Recovery {
        Ref<WorldChunk> Chunk;
        int Index = 0;
        std::uint16_t Kind = 0;
        double At = 0.0;
    };

    void InstallFileHooks();
    void RegisterDefaultTemplates();
    void RecoverDamage();
    void ShiftOriginIfFar();
    void PlacePlayerOnGround();
    // A wall torch leans out from the wall it was hung on; one of an older file, which does
    // not say, from the first solid wall beside it when there is no floor under it.
    void LeanTorchOnWall(GameObject& torch, const IVec3& voxel, const VoxelSlot& slot) const;
    GameObject* PlaceModelObject(GameObject* object, WorldChunk& chunk, int index,
                                 const DVec3& offset, const VoxelKind* kind,
                                 const ItemDefinition* torch);

    VoxelWorld* _world = nullptr;
    WorldFileStorage _storage;
    VoxelWorldFile _file;
    std::size_t _workerThreads;
    // Declared before the streamer, whose task group must go first.
    std::unique_ptr<WorkerPool> _ownWorkers; // when the engine had none or a count was asked
    std::unique_ptr<ChunkStreamer> _streamer;
    bool _isInitialising = false;
    bool _isSaveHeld = false;
    WorldSaveOutcome _lastSave;
    WorldLoadOutcome _lastLoad;

    std::unordered_map<VoxelSlot, Ref<GameObject>, VoxelSlotHash> _models;
    std::unordered_map<VoxelSlot, DVec3, VoxelSlotHash> _modelOffsets;
    std::unordered_map<VoxelSlot, IVec3, VoxelSlotHash> _torchSupports;
    std::vector<Ref<ItemDrop>> _drops;
    std::vector<Recovery> _recoveries;
    std::vector<Ref<GameObject>> _dynamicVoxels;
    // Per-voxel properties of the world file that this build does not use, written back as read.
    std::unordered_map<VoxelSlot, std::vector<VoxelPropertyRecord>, VoxelSlotHash> _extraProperties;
    std::vector<bool> _isModelKind;            // by kind index
    std::unique_ptr<PhysicsWorld> _ownPhysics; // when the engine had none
    std::unique_ptr<VoxelWorldCollisionSource> _collision;
    // The header rotations as loaded: a save writes them back unchanged while the player has
    // not turned, since degrees to a rotation and back need not give the same bits.
    Vec3 _loadedCharacterEuler{0.0f};
    Quat _loadedCharacterRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _loadedCameraEuler{0.0f};
    Quat _loadedCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace hm
