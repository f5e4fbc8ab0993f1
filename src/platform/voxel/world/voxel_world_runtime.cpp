// VoxelWorldRuntime: lifecycle, initialisation, the per-frame work and the scene objects the
// world keeps for its voxels and drops.
#include "platform/voxel/world/voxel_world_runtime.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/world/floating_origin.h"
#include "platform/voxel/world/item_drop.h"
#include "platform/voxel/world/voxel_model.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {
// Drops are small boxes: big enough to rest on a voxel face, small enough to lie in a gap.
constexpr float DROP_SIZE = 0.3f;
constexpr float DROP_DRAG = 0.5f;
// A torch with nothing under it hangs on a wall beside it: its foot near that wall, a little
// above the cell's floor, and its flame leaning out into the room.
constexpr float WALL_TORCH_LEAN_DEGREES = 20.0f;
constexpr double WALL_TORCH_FOOT_OUT = 0.45;
constexpr double WALL_TORCH_FOOT_UP = 0.125;

// Serves both as the builder registered for the default drop templates and as the direct fallback
// in CreateDrop, so both ways give the same object.
void BuildDefaultDrop(GameObject& root) {
    root.AddComponent<BoxCollider>().SetSize(Vec3(DROP_SIZE));
    root.AddComponent<Rigidbody>().Drag = DROP_DRAG;
    root.AddComponent<ItemDrop>();
}
} // namespace

VoxelWorldRuntime::VoxelWorldRuntime(std::filesystem::path userDataFolder,
                                     const Resources* resources, std::size_t workerThreads)
    : _storage(WorldFolders(std::move(userDataFolder)), resources), _file(_storage),
      _workerThreads(workerThreads) {}

VoxelWorldRuntime::~VoxelWorldRuntime() = default;

void VoxelWorldRuntime::Awake() {
    _world = GetComponent<VoxelWorld>();
    if (_world == nullptr) {
        Log::Error("VoxelWorldRuntime on \"" + GetGameObject().Name() +
                   "\" has no VoxelWorld on its object and does nothing");
        return;
    }
    // SaveGame and LoadGame on the world go through this pointer and return false while it is
    // null.
    _world->_runtime = this;
    WorkerPool* workers = _workerThreads == 0 ? GetEngine().System<WorkerPool>() : nullptr;
    if (workers == nullptr) {
        _ownWorkers = std::make_unique<WorkerPool>(_workerThreads);
        workers = _ownWorkers.get();
    }
    _streamer = std::make_unique<ChunkStreamer>(*_world, *workers);
    _streamer->OnChunkInserted = [this](WorldChunk& chunk) { RebuildModels(chunk); };
    _streamer->OnChunkUnloading = [this](WorldChunk& chunk) { DestroyModels(chunk); };
    _streamer->IsKeptInMemory = [this](const WorldChunk& chunk) {
        return !DropsIn(chunk).empty() || !chunk.WallObjects.empty();
    };
    const VoxelCatalogue& catalogue = _world->Catalogue();
    _isModelKind.assign(catalogue.KindCount(), false);
    // Index 0 keeps the false from `assign`. RebuildModels reads this table for each non-empty
    // voxel instead of asking the catalogue, so it must cover every kind index that a chunk can
    // hold.
    for (std::size_t k = 1; k < catalogue.KindCount(); ++k) {
        const VoxelKind& kind = catalogue.Kind(static_cast<std::uint16_t>(k));
        _isModelKind[k] = kind.IsCustomModel() && !kind.ModelTemplate.empty();
    }
    InstallFileHooks();
    RegisterDefaultTemplates();
    // The voxel source is set through the engine's PhysicsWorld at the end, so one has to exist
    // before that lookup.
    if (GetEngine().System<PhysicsWorld>() == nullptr)
        _ownPhysics = std::make_unique<PhysicsWorld>(GetEngine());
    _collision = std::make_unique<VoxelWorldCollisionSource>(*_world);
    GetEngine().System<PhysicsWorld>()->SetVoxelSource(_collision.get());
}

void VoxelWorldRuntime::OnDestroy() {
    // The source is cleared only while it is still this runtime's own, so one installed by
    // somebody else stays in place.
    if (PhysicsWorld* physics = GetEngine().System<PhysicsWorld>();
        physics != nullptr && physics->VoxelSource() == _collision.get())
        physics->SetVoxelSource(nullptr);
    _ownPhysics.reset();
    // The workers stop before the world their jobs were made for goes.
    _streamer.reset();
    // The streamer was built on this pool, so the pool goes after it.
    _ownWorkers.reset();
    if (_world != nullptr && _world->_runtime == this)
        _world->_runtime = nullptr;
}

// A template already registered under one of these paths is kept, which lets a game supply its own
// drops.
void VoxelWorldRuntime::RegisterDefaultTemplates() {
    PrefabRegistry& prefabs = GetEngine().Prefabs();
    for (std::string_view path : {ITEM_DROP_TEMPLATE, VOXEL_DROP_TEMPLATE})
        if (!prefabs.Contains(path))
            prefabs.Register(std::string(path), &BuildDefaultDrop);
}

DVec3 VoxelWorldRuntime::FocusPosition() const {
    // Chunk coordinates are taken from the focus by integer conversion, which a NaN or a place
    // past any voxel position would make undefined: such a player streams around the origin.
    constexpr double LIMIT = 2147483520.0;
    if (_world != nullptr && _world->PlayerObject) {
        const DVec3 at = _world->ToWorldPosition(_world->PlayerObject->GetTransform().Position());
        // Every comparison with NaN is false, so a NaN coordinate fails here and falls through to
        // the origin column, just as one that is too large does.
        if (std::abs(at.x) <= LIMIT && std::abs(at.y) <= LIMIT && std::abs(at.z) <= LIMIT)
            return at;
    }
    return {0.5, 0.0, 0.5};
}

void VoxelWorldRuntime::Initialise() {
    // The flag stops a listener of OnInitialising from starting a second initialisation inside the
    // first.
    if (_world == nullptr || _isInitialising || _world->IsInitialised())
        return;
    _isInitialising = true;
    OnInitialising.Raise();
    _world->ApplyWorldDefinition();
    // Records by slot belong to the previous content. They go before the new chunks come in,
    // because RebuildModels would otherwise apply old offsets and torch supports to new voxels.
    _models.clear();
    _modelOffsets.clear();
    _torchSupports.clear();
    _extraProperties.clear();
    _streamer->Reset();
    // The start is generated at once, with the main thread helping: the world is there in the
    // first frame however many frames a slow device would have needed.
    _streamer->Fill(FocusPosition());
    // Comes after Fill, so the terrain around the focus exists when its height is asked for.
    PlacePlayerOnGround();
    _isInitialising = false;
    // Set before the event, so listeners already see an initialised world and a call to Initialise
    // from one of them returns at once.
    _world->_isInitialised = true;
    _world->OnInitialised.Raise();
}

void VoxelWorldRuntime::PlacePlayerOnGround() {
    if (!_world->PlayerObject)
        return;
    Transform& player = _world->PlayerObject->GetTransform();
    const DVec3 position = _world->ToWorldPosition(player.Position());
    const int ground = _world->GetTerrainHeight(position, true);
    // The player is lifted but not lowered: at y 40 over ground 62 they move to 62, at y 80 they
    // stay. The column does not change.
    if (position.y < static_cast<double>(ground))
        player.SetPosition(
            _world->ToScenePosition({position.x, static_cast<double>(ground), position.z}));
}

void VoxelWorldRuntime::Update() {
    if (_world == nullptr)
        return;
    // The frame that initialises does nothing else; streaming, recovery and origin shifts begin
    // with the next Update.
    if (!_world->IsInitialised()) {
        Initialise();
        return;
    }
    _streamer->Update(FocusPosition(), IntegrationBudget);
    RecoverDamage();
    ShiftOriginIfFar();
    std::erase_if(_drops, [](const Ref<ItemDrop>& drop) { return !drop; });
}

// Keeps one entry per voxel, and another hit restarts its wait: a hit at second 10 is due at 15,
// and a further one at 13 moves that to 18.
void VoxelWorldRuntime::ScheduleRecovery(WorldChunk& chunk, int index) {
    const double at = GetTime().time + RECOVERY_DELAY;
    for (Recovery& entry : _recoveries) {
        if (entry.Chunk.Get() == &chunk && entry.Index == index) {
            entry.At = at;
            return;
        }
    }
    _recoveries.push_back({Ref<WorldChunk>(chunk), index, chunk.At(index).Kind, at});
}

void VoxelWorldRuntime::RecoverDamage() {
    const double now = GetTime().time;
    // The predicate does the healing as well as the choosing: an entry not yet due stays, while
    // one that is due, or whose chunk is gone, is dropped.
    std::erase_if(_recoveries, [now](const Recovery& entry) {
        if (!entry.Chunk)
            return true;
        if (entry.At > now)
            return false;
        const Voxel voxel = entry.Chunk->At(entry.Index);
        // Another kind in the slot means the voxel was replaced while waiting, so the damage there
        // belongs to something else and is left alone.
        if (voxel.Kind == entry.Kind && voxel.Damage != 0) {
            entry.Chunk->SetDamage(entry.Index, 0);
            entry.Chunk->IsDirty = true;
        }
        return true;
    });
}

void VoxelWorldRuntime::ShiftOriginIfFar() {
    if (!_world->PlayerObject)
        return;
    const Vec3 shift =
        OriginShiftFor(_world->PlayerObject->GetTransform().Position(), OriginShiftDistance);
    if (shift.x == 0.0f && shift.z == 0.0f)
        return;
    // The pivot and the roots move by the same amount, so objects keep their world positions.
    // Children follow their parents, which is why moving the roots is enough.
    _world->SetOriginPivot(_world->GetOriginPivot() + DVec3(shift));
    const std::vector<Transform*> roots = GetScene().Roots();
    for (Transform* root : roots) {
        if (IsOriginShiftExcluded && IsOriginShiftExcluded(root->GetGameObject()))
            continue;
        root->Translate(shift);
    }
    // Physics takes over the moved transforms before listeners hear of the shift.
    if (PhysicsWorld* physics = GetEngine().System<PhysicsWorld>())
        physics->SyncTransforms();
    OnOriginShifted.Raise(shift);
}

// ---- model objects ----

GameObject* VoxelWorldRuntime::FindModel(const VoxelSlot& slot) const {
    auto it = _models.find(slot);
    // Null also when the entry is still there but its object has since been destroyed.
    return it != _models.end() ? it->second.Get() : nullptr;
}

// Shared last step of CreateModel, CreateTorchModel and CreatePlaceholder. It accepts null so that
// a failed Instantiate can be passed straight in, and then records nothing.
GameObject* VoxelWorldRuntime::PlaceModelObject(GameObject* object, WorldChunk& chunk, int index,
                                                const DVec3& offset, const VoxelKind* kind,
                                                const ItemDefinition* torch) {
    if (object == nullptr)
        return nullptr;
    const IVec3 voxel = VoxelOfChunkIndex(chunk.Coord(), index);
    // Centred on the cell's floor: voxel (3, 10, -2) without an offset gives (3.5, 10, -1.5).
    const DVec3 where = DVec3(voxel) + offset + DVec3(0.5, 0.0, 0.5);
    Transform& transform = object->GetTransform();
    transform.SetPosition(_world->ToScenePosition(where));
    // Rotation counts quarter turns about the vertical axis, so 3 becomes 270 degrees.
    transform.SetEulerAngles({0.0f, 90.0f * static_cast<float>(chunk.At(index).Rotation()), 0.0f});
    VoxelModel* model = object->GetComponent<VoxelModel>();
    if (model == nullptr)
        model = &object->AddComponent<VoxelModel>();
    model->Chunk = Ref<WorldChunk>(chunk);
    model->VoxelIndex = index;
    model->Voxel = voxel;
    model->Kind = kind;
    model->TorchItem = torch;
    model->Offset = offset;
    // This replaces an earlier entry without destroying its object, so callers must first destroy
    // or look up what the slot holds.
    _models[{chunk.Coord(), index}] = Ref<GameObject>(object);
    return object;
}

GameObject* VoxelWorldRuntime::CreateModel(WorldChunk& chunk, int index, const DVec3& offset) {
    const VoxelSlot slot{chunk.Coord(), index};
    DestroyModel(slot);
    // A zero offset is stored as no entry, since CollectProperties writes a record for each entry
    // in this map. The offset is settled before the template check, so it is kept even when no
    // object is made.
    if (offset == DVec3(0.0))
        _modelOffsets.erase(slot);
    else
        _modelOffsets[slot] = offset;
    const VoxelKind& kind = _world->KindOf(chunk.At(index));
    if (!kind.IsCustomModel() || kind.ModelTemplate.empty())
        return nullptr;
    return PlaceModelObject(GetEngine().Instantiate(kind.ModelTemplate), chunk, index, offset,
                            &kind, nullptr);
}

GameObject* VoxelWorldRuntime::CreateTorchModel(WorldChunk& chunk, int index,
                                                const ItemDefinition& item) {
    const VoxelSlot slot{chunk.Coord(), index};
    DestroyModel(slot);
    if (item.AttachTorchTemplate.empty())
        return nullptr;
    GameObject* object = PlaceModelObject(GetEngine().Instantiate(item.AttachTorchTemplate), chunk,
                                          index, DVec3(0.0), nullptr, &item);
    // PlaceModelObject has already stood the torch upright in the middle of the cell; leaning then
    // overrides that position and rotation where a wall holds it.
    if (object != nullptr)
        LeanTorchOnWall(*object, VoxelOfChunkIndex(chunk.Coord(), index), slot);
    return object;
}

std::optional<IVec3> VoxelWorldRuntime::TorchSupport(const VoxelSlot& slot) const {
    const auto it = _torchSupports.find(slot);
    if (it == _torchSupports.end())
        return std::nullopt;
    return it->second;
}

void VoxelWorldRuntime::LeanTorchOnWall(GameObject& torch, const IVec3& voxel,
                                        const VoxelSlot& slot) const {
    auto holds = [this](const IVec3& at) {
        const Voxel found = _world->GetVoxelAt(at);
        return !found.IsEmpty() && _world->KindOf(found).IsSolid;
    };
    static constexpr IVec3 SIDES[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    const std::optional<IVec3> remembered = TorchSupport(slot);
    // A remembered support decides alone, without looking at the voxels: (0, -1, 0) has a vertical
    // part and means the floor. Without one, a solid voxel below does.
    if (remembered ? remembered->y != 0 : holds(voxel + IVec3(0, -1, 0)))
        return; // standing on the floor
    // With nothing remembered, the first solid side in the order +x, -x, +z, -z wins. If no side
    // matches, the torch stays upright in the middle of its cell.
    for (const IVec3& side : SIDES) {
        if (remembered ? side != *remembered : !holds(voxel + side))
            continue;
        // For voxel (4, 10, 7) and a wall at +x the foot is at (4.95, 10.125, 7.5), just short of
        // the wall.
        const DVec3 foot =
            DVec3(voxel) + DVec3(0.5, WALL_TORCH_FOOT_UP, 0.5) + DVec3(side) * WALL_TORCH_FOOT_OUT;
        // Turning the model's up towards the room, away from the wall.
        const Vec3 away = -Vec3(side);
        // The axis is horizontal and at right angles to the wall's direction. For a wall at +x,
        // `away` is -x and the axis is +z, so a positive angle tips the top towards -x. The sides
        // are all horizontal, so the cross product is not zero and can be normalised.
        const Quat lean = glm::angleAxis(glm::radians(WALL_TORCH_LEAN_DEGREES),
                                         glm::normalize(glm::cross(VEC3_UP, away)));
        Transform& transform = torch.GetTransform();
        transform.SetPosition(_world->ToScenePosition(foot));
        transform.SetRotation(lean);
        return;
    }
}

// Unlike CreateModel this keeps an object the slot already has, so repeated calls return the same
// one.
GameObject* VoxelWorldRuntime::CreatePlaceholder(WorldChunk& chunk, int index) {
    if (GameObject* existing = FindModel({chunk.Coord(), index}))
        return existing;
    if (chunk.At(index).IsEmpty())
        return nullptr;
    const VoxelKind& kind = _world->KindOf(chunk.At(index));
    return PlaceModelObject(&GetScene().CreateObject("Placeholder"), chunk, index, DVec3(0.0),
                            &kind, nullptr);
}

// Drops the object and its entry but keeps the slot's offset and other records, so the model can
// be made again in the same place.
void VoxelWorldRuntime::DestroyModel(const VoxelSlot& slot) {
    auto it = _models.find(slot);
    if (it == _models.end())
        return;
    if (GameObject* object = it->second.Get())
        GetEngine().Destroy(*object);
    _models.erase(it);
}

// For a voxel that is gone for good, where DestroyModel alone would leave its offset to be saved.
// Torch supports are not touched; ForgetTorchSupport removes those.
void VoxelWorldRuntime::ForgetSlot(const VoxelSlot& slot) {
    DestroyModel(slot);
    _modelOffsets.erase(slot);
    _extraProperties.erase(slot);
}

void VoxelWorldRuntime::DestroyModels(const WorldChunk& chunk) {
    for (auto it = _models.begin(); it != _models.end();) {
        if (it->first.Coord == chunk.Coord()) {
            if (GameObject* object = it->second.Get())
                GetEngine().Destroy(*object);
            // `erase` returns the following entry, so the loop advances by itself only when
            // nothing was removed.
            it = _models.erase(it);
        } else {
            ++it;
        }
    }
}

void VoxelWorldRuntime::RebuildModels(WorldChunk& chunk) {
    DestroyModels(chunk);
    for (int index = 0; index < CHUNK_VOLUME; ++index) {
        const std::uint16_t kind = chunk.KindAt(index);
        if (kind == EMPTY_VOXEL_KIND || !_isModelKind[kind])
            continue;
        auto offset = _modelOffsets.find({chunk.Coord(), index});
        // The conditional yields a copy of the offset, which matters because CreateModel writes to
        // the same map while using its argument.
        CreateModel(chunk, index, offset != _modelOffsets.end() ? offset->second : DVec3(0.0));
    }
    // A copy, so the loop does not depend on the chunk's own list staying unchanged while torch
    // objects are made.
    const std::vector<LightSource> lights = chunk.LightSources;
    for (const LightSource& light : lights)
        if (light.Item != nullptr && chunk.At(light.VoxelIndex).IsEmpty())
            CreateTorchModel(chunk, light.VoxelIndex, *light.Item);
}

// ---- dropped items ----

ItemDrop* VoxelWorldRuntime::CreateDrop(const ItemDefinition& item, float quantity,
                                        const DVec3& position, const Vec3& velocity,
                                        float pickUpDelay) {
    Engine& engine = GetEngine();
    GameObject* object = nullptr;
    // Three attempts in turn: the item's own template, the default one, and finally a bare object
    // built by hand. The drop therefore exists even if neither template can be instantiated.
    if (!item.droppedTemplate.empty())
        object = engine.Instantiate(item.droppedTemplate);
    if (object == nullptr)
        object = engine.Instantiate(ITEM_DROP_TEMPLATE);
    if (object == nullptr) {
        object =
            &GetScene().CreateObject(std::string(PrefabRegistry::BaseName(ITEM_DROP_TEMPLATE)));
        BuildDefaultDrop(*object);
    }
    ItemDrop* drop = object->GetComponent<ItemDrop>();
    // An item's own template need not carry an ItemDrop; it gets one here, as the stack and delay
    // are stored on it.
    if (drop == nullptr)
        drop = &object->AddComponent<ItemDrop>();
    drop->Stack = ItemStack{&item, quantity, {}};
    drop->PickUpDelay = pickUpDelay;
    const Vec3 scenePosition = _world->ToScenePosition(position);
    object->GetTransform().SetPosition(scenePosition);
    if (Rigidbody* body = object->GetComponent<Rigidbody>()) {
        // The body is moved along with the transform, so both start from the drop's position.
        body->MovePosition(scenePosition);
        body->SetVelocity(velocity);
    }
    _drops.emplace_back(drop);
    return drop;
}

std::vector<ItemDrop*> VoxelWorldRuntime::Drops() const {
    std::vector<ItemDrop*> drops;
    // Entries stay in the list until Update finds their reference empty, so drops already picked
    // up or waiting to be destroyed are filtered out here.
    for (const Ref<ItemDrop>& drop : _drops)
        if (drop && !drop->IsPickedUp() && !drop->GetGameObject().IsDestroyQueued())
            drops.push_back(drop.Get());
    return drops;
}

std::vector<ItemDrop*> VoxelWorldRuntime::DropsIn(const WorldChunk& chunk) const {
    std::vector<ItemDrop*> inside;
    for (ItemDrop* drop : Drops()) {
        // Membership follows from where the drop is now, so one that has rolled over a border
        // counts for the chunk it rolled into.
        const DVec3 position = _world->ToWorldPosition(drop->GetTransform().Position());
        if (ChunkOfPosition(position) == chunk.Coord())
            inside.push_back(drop);
    }
    return inside;
}

void VoxelWorldRuntime::FixDynamicVoxels() {
    // The list is taken out before the loop, so an object added while MakeVoxelFixed runs lands in
    // the emptied member and cannot disturb the iteration. Save calls this before it writes, so
    // loose voxels are handled ahead of the file.
    const std::vector<Ref<GameObject>> dynamic = std::move(_dynamicVoxels);
    _dynamicVoxels.clear();
    for (const Ref<GameObject>& object : dynamic)
        if (object && !object->IsDestroyQueued())
            _world->MakeVoxelFixed(*object);
}

} // namespace hm
