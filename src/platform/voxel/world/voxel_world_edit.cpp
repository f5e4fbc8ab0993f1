// Changes to the living world: damage and its recovery, destruction with drops, placing voxels,
// models and torches, wall objects, placeholders and voxels that move under physics.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/world/particle_burst.h"
#include "platform/voxel/world/voxel_model.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"

namespace hm {

namespace {
// A broken voxel's item hops up a little, so it does not sit inside the next voxel down.
constexpr float BREAK_DROP_SPEED = 2.0f;
// The box is centred in a cell one unit wide, so this size leaves 0.01 of clearance on each side
// and a freshly loosened voxel does not start out touching its neighbours.
constexpr float DYNAMIC_VOXEL_SIZE = 0.98f;
// Cells above a dynamic voxel's own that may take it when it is made fixed again.
constexpr int FIX_SEARCH_HEIGHT = 4;

// Voxel coordinates name a cell's low corner, so cell (2, 5, -1) has its centre at (2.5, 5.5,
// -0.5).
DVec3 CentreOf(const IVec3& voxel) {
    return DVec3(voxel) + DVec3(0.5);
}

// Water and plants a body can walk through give way to a new voxel; a plant whose kind is solid
// does not.
bool IsFreeForPlacing(const Voxel& voxel, const VoxelKind& kind) {
    return voxel.IsEmpty() || kind.IsWater() || (kind.IsPlant && !kind.IsSolid);
}

// A torch leaves its cell's voxel empty and exists as an entry in the chunk's light list, so a
// test with IsEmpty alone would take a torch's cell for a free one.
bool HasLightSource(const WorldChunk& chunk, int index) {
    return std::any_of(chunk.LightSources.begin(), chunk.LightSources.end(),
                       [index](const LightSource& light) { return light.VoxelIndex == index; });
}
} // namespace

// Returns true when the hit destroyed the voxel; a hit that merely wears it down returns false,
// just like one that had no effect. DamageVoxelsInSphere counts broken voxels by this result.
bool VoxelWorld::DamageVoxel(const IVec3& voxel, int damage, bool isRecoverable, bool playSound) {
    VoxelLocation at = GetVoxelIndex(voxel, false);
    if (!at || at.Get().IsEmpty())
        return false;
    const VoxelKind& kind = KindOf(at.Get());
    if (kind.IsWater() || kind.ResistancePoints >= VoxelWorldRuntime::UNBREAKABLE_RESISTANCE)
        return false;
    // The event gets this local variable, and its value after the event is what counts: zero or
    // less ends the hit with no damage stored.
    int amount = damage;
    OnVoxelDamaged.Raise(*at.chunk, at.voxelIndex, amount);
    // A handler may have changed the voxel or unloaded its chunk.
    at = GetVoxelIndex(voxel, false);
    // The kind is compared as well, so a hit aimed at one voxel does not carry over to another
    // that a handler put in its place.
    if (!at || at.Get().Kind != kind.Index || amount <= 0)
        return false;
    // Damage adds up over hits. With 10 resistance points and 6 damage stored, a hit of 4 reaches
    // 10 and breaks the voxel, while a hit of 3 stores 9.
    const int total = static_cast<int>(at.Get().Damage) + amount;
    if (total >= kind.ResistancePoints) {
        // A hit that is heard breaking is seen breaking too; sphere damage passes no sound and
        // raises its own bursts when asked to.
        if (playSound) {
            OnPlaySound.Raise(kind.Sounds.Break, CentreOf(voxel));
            ParticleBurst burst;
            burst.Position = CentreOf(voxel);
            burst.Material = &kind;
            OnParticleBurst.Raise(burst);
        }
        return DestroyVoxel(voxel, true);
    }
    at.chunk->SetDamage(at.voxelIndex, static_cast<std::uint8_t>(total));
    // World saving skips chunks that are not marked as modified, so a change without this mark
    // would be missing from the file.
    at.chunk->MarkModified();
    if (isRecoverable && _runtime != nullptr)
        _runtime->ScheduleRecovery(*at.chunk, at.voxelIndex);
    if (playSound)
        OnPlaySound.Raise(kind.Sounds.Hit, CentreOf(voxel));
    return false;
}

// Walks the box of cells around the sphere and hits those whose centre lies within the radius.
// Returns how many voxels broke, not how many were hurt.
int VoxelWorld::DamageVoxelsInSphere(const DVec3& origin, int damage, float radius, bool attenuate,
                                     bool addParticles, bool playSound, bool /*showCracks*/,
                                     bool allowRecoverable) {
    // Cracks are drawn from each voxel's damage, so there is nothing extra to show or hide.
    if (radius <= 0.0f || damage <= 0)
        return 0;
    const double r = radius;
    const IVec3 min = VoxelPosition(origin - DVec3(r));
    const IVec3 max = VoxelPosition(origin + DVec3(r));
    int broken = 0;
    // Only y is clamped, because the world has a floor and a ceiling but no such limits on x and z
    // here.
    for (int y = std::max(min.y, 0); y <= std::min(max.y, WORLD_HEIGHT - 1); ++y)
        for (int z = min.z; z <= max.z; ++z)
            for (int x = min.x; x <= max.x; ++x) {
                const IVec3 voxel(x, y, z);
                const double distance = glm::length(CentreOf(voxel) - origin);
                if (distance > r)
                    continue;
                const std::optional<Voxel> current = FindVoxel(voxel);
                if (!current || current->IsEmpty())
                    continue;
                // Damage falls off linearly to zero at the radius. With damage 10 and radius 2, a
                // centre 0.5 away takes 10 * 0.75 = 7.5, rounded to 8, and one 1.95 away takes
                // 0.25, rounded to 0 and skipped below.
                const int amount =
                    attenuate ? static_cast<int>(std::lround(damage * (1.0 - distance / r)))
                              : damage;
                if (amount <= 0)
                    continue;
                // Looked up from the copy read before the hit, since the cell no longer holds this
                // kind once DamageVoxel has broken it, and the burst and sound still need it.
                const VoxelKind& kind = KindOf(*current);
                if (!DamageVoxel(voxel, amount, allowRecoverable, false))
                    continue;
                ++broken;
                if (addParticles) {
                    ParticleBurst burst;
                    burst.Position = CentreOf(voxel);
                    burst.Material = &kind;
                    OnParticleBurst.Raise(burst);
                }
                if (playSound)
                    OnPlaySound.Raise(kind.Sounds.Break, CentreOf(voxel));
            }
    return broken;
}

// Reads all it needs from the voxel first, then empties the cell, then tells listeners and spawns
// the drops. Returns false for an empty cell or one whose chunk is not found.
bool VoxelWorld::DestroyVoxel(const IVec3& voxel, bool dropItem) {
    const VoxelLocation at = GetVoxelIndex(voxel, false);
    if (!at || at.Get().IsEmpty())
        return false;
    const VoxelKind& kind = KindOf(at.Get());
    // Held as a Ref and tested again before the event below, so a chunk that has gone by then is
    // not handed to listeners.
    const Ref<WorldChunk> chunk(at.chunk);
    const int index = at.voxelIndex;
    std::vector<const ItemDefinition*> extraDrops;
    if (_runtime != nullptr)
        _runtime->ForgetSlot({chunk->Coord(), index});
    // Objects hung on the voxel fall with it.
    std::erase_if(chunk->WallObjects, [&](WallObject& hung) {
        if (hung.VoxelIndex != index)
            return false;
        // The item is noted here and dropped after the cell has been emptied. It counts even when
        // the hung object itself no longer exists.
        if (hung.MyItemDefinition != nullptr)
            extraDrops.push_back(hung.MyItemDefinition);
        if (GameObject* object = hung.HungObject.Get())
            GetEngine().Destroy(*object);
        return true;
    });
    SetVoxel(voxel, Voxel{});
    DropTorchesHeldBy(voxel);
    if (chunk)
        OnVoxelDestroyed.Raise(*chunk, index, kind);
    if (dropItem) {
        const Vec3 hop(0.0f, BREAK_DROP_SPEED, 0.0f);
        // A kind may have no drop at all, which does not stop the hung objects' items from being
        // dropped, one of each.
        if (kind.Drop != nullptr && kind.DropQuantity > 0.0f)
            DropItem(*kind.Drop, kind.DropQuantity, CentreOf(voxel), hop);
        for (const ItemDefinition* item : extraDrops)
            DropItem(*item, 1.0f, CentreOf(voxel), hop);
    }
    return true;
}

void VoxelWorld::DropTorchesHeldBy(const IVec3& voxel) {
    if (_runtime == nullptr)
        return;
    // Steps from the broken voxel to the cells a torch held by it may stand in: on top or at one
    // of the four sides. The cell below is not looked at.
    static constexpr IVec3 AROUND[5] = {{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const IVec3& step : AROUND) {
        const IVec3 torch = voxel + step;
        const VoxelLocation at = GetVoxelIndex(torch, false);
        if (!at || !HasLightSource(*at.chunk, at.voxelIndex))
            continue;
        // Only a torch that says what holds it can tell: one of an older file stays put.
        const std::optional<IVec3> support =
            _runtime->TorchSupport({at.chunk->Coord(), at.voxelIndex});
        // The support is kept as the step from the torch to its holder, the reverse of the step
        // taken here. A torch at step (1, 0, 0) belongs to this voxel if its support is (-1, 0,
        // 0); otherwise another voxel holds it and it stays.
        if (support && *support == -step)
            RemoveTorch(torch, true);
    }
}

// Reads the kind from the world at the moment of the call, so call it while the voxel is still
// there; afterwards it would find the empty kind's sound.
void VoxelWorld::PlayDestroySound(const DVec3& position) {
    const std::optional<Voxel> voxel = GetVoxel(position);
    const VoxelKind& kind = voxel ? KindOf(*voxel) : _catalogue->Kind(EMPTY_VOXEL_KIND);
    OnPlaySound.Raise(kind.Sounds.Break, position);
}

// Rounds to the nearest quarter turn and wraps it into 0 to 3. The extra + 4 is needed because %
// keeps the sign: -90 degrees gives -1, then 3, and 450 degrees gives 5, then 1.
int VoxelWorld::RotationFromYaw(float yawDegrees) {
    const long quarter = std::lround(yawDegrees / 90.0f);
    return static_cast<int>(((quarter % 4) + 4) % 4);
}

bool VoxelWorld::PlaceVoxel(const IVec3& voxel, const VoxelKind& kind, int rotation) {
    if (!IsVoxelYInWorld(voxel.y) || kind.Index == EMPTY_VOXEL_KIND)
        return false;
    VoxelLocation at = GetVoxelIndex(voxel, true);
    if (!at || !IsFreeForPlacing(at.Get(), KindOf(at.Get())) ||
        HasLightSource(*at.chunk, at.voxelIndex))
        return false;
    const int turn = rotation & VOXEL_ROTATION_MASK;
    DVec3 position = DVec3(voxel);
    OnBeforePlace.Raise(kind, turn, position);
    // Handlers of the event may have changed the world, so the cell is looked up and tested again
    // before anything is written.
    at = GetVoxelIndex(voxel, true);
    if (!at || !IsFreeForPlacing(at.Get(), KindOf(at.Get())))
        return false;
    SetVoxelKind(voxel, kind.Index, turn);
    // The model's offset is measured from the cell's low corner, so it is zero unless position was
    // changed during the event.
    if (_runtime != nullptr && kind.IsCustomModel())
        _runtime->CreateModel(*at.chunk, at.voxelIndex, position - DVec3(voxel));
    OnPlaySound.Raise(kind.Sounds.Place, CentreOf(voxel));
    return true;
}

// Stricter than PlaceVoxel: the cell must be truly empty, so water and plants refuse a torch. The
// support is the step from the torch to the voxel that holds it.
bool VoxelWorld::PlaceTorch(const IVec3& voxel, const ItemDefinition& item, const IVec3& support) {
    if (!IsVoxelYInWorld(voxel.y))
        return false;
    const VoxelLocation at = GetVoxelIndex(voxel, true);
    if (!at || !at.Get().IsEmpty() || HasLightSource(*at.chunk, at.voxelIndex))
        return false;
    // Nothing else has been recorded yet at this point, so a refused light leaves no model or
    // support behind.
    if (!AddTorchLight(voxel, std::min<std::uint8_t>(item.lightIntensity, LIGHT_MAX), &item))
        return false;
    at.chunk->MarkModified();
    if (_runtime != nullptr) {
        _runtime->SetTorchSupport({at.chunk->Coord(), at.voxelIndex}, support);
        _runtime->CreateTorchModel(*at.chunk, at.voxelIndex, item);
    }
    return true;
}

bool VoxelWorld::RemoveTorch(const IVec3& voxel, bool dropItem) {
    const VoxelLocation at = GetVoxelIndex(voxel, false);
    if (!at)
        return false;
    auto light = std::find_if(at.chunk->LightSources.begin(), at.chunk->LightSources.end(),
                              [&](const LightSource& l) { return l.VoxelIndex == at.voxelIndex; });
    if (light == at.chunk->LightSources.end())
        return false;
    // Read before RemoveTorchLight, which takes the entry out of the list and leaves the iterator
    // unusable.
    const ItemDefinition* item = light->Item;
    RemoveTorchLight(voxel);
    at.chunk->MarkModified();
    if (_runtime != nullptr) {
        _runtime->DestroyModel({at.chunk->Coord(), at.voxelIndex});
        _runtime->ForgetTorchSupport({at.chunk->Coord(), at.voxelIndex});
    }
    if (dropItem && item != nullptr)
        DropItem(*item, 1.0f, CentreOf(voxel));
    return true;
}

GameObject* VoxelWorld::GetModelObject(const WorldChunk& chunk, int voxelIndex) const {
    return _runtime != nullptr ? _runtime->FindModel({chunk.Coord(), voxelIndex}) : nullptr;
}

// An existing model is returned in place of a placeholder, so a cell does not get both. With
// create false this merely asks and may return null.
GameObject* VoxelWorld::GetPlaceholder(WorldChunk& chunk, int voxelIndex, bool create) {
    if (_runtime == nullptr)
        return nullptr;
    if (GameObject* model = _runtime->FindModel({chunk.Coord(), voxelIndex}))
        return model;
    return create ? _runtime->CreatePlaceholder(chunk, voxelIndex) : nullptr;
}

void VoxelWorld::AttachWallObject(WorldChunk& chunk, WallObject wallObject) {
    chunk.WallObjects.push_back(std::move(wallObject));
}

// Also sweeps out entries whose object is already gone. The object itself is neither destroyed nor
// turned into an item here.
void VoxelWorld::DetachWallObject(WorldChunk& chunk, const GameObject& hungObject) {
    std::erase_if(chunk.WallObjects, [&](const WallObject& hung) {
        return hung.HungObject.Get() == &hungObject || !hung.HungObject;
    });
}

GameObject* VoxelWorld::MakeVoxelDynamic(const IVec3& voxel) {
    const VoxelLocation at = GetVoxelIndex(voxel, false);
    if (!at || at.Get().IsEmpty() || _runtime == nullptr)
        return nullptr;
    const Voxel value = at.Get();
    const VoxelKind& kind = KindOf(value);
    if (kind.IsWater() || kind.IsCustomModel())
        return nullptr;
    GameObject& object = GetScene().CreateObject("DynamicVoxel");
    object.GetTransform().SetPosition(ToScenePosition(CentreOf(voxel)));
    object.AddComponent<BoxCollider>().SetSize(Vec3(DYNAMIC_VOXEL_SIZE));
    object.AddComponent<Rigidbody>();
    DynamicVoxel& dynamic = object.AddComponent<DynamicVoxel>();
    // Kind and rotation are what MakeVoxelFixed needs to put the voxel back; they come from the
    // copy taken before the cell is emptied below.
    dynamic.Kind = value.Kind;
    dynamic.Rotation = value.Rotation();
    SetVoxel(voxel, Voxel{});
    _runtime->AddDynamicVoxel(object);
    return &object;
}

// Returns false only for an object without a DynamicVoxel. True means the object is being removed,
// whether its voxel found a cell or not.
bool VoxelWorld::MakeVoxelFixed(GameObject& dynamicVoxel) {
    DynamicVoxel* dynamic = dynamicVoxel.GetComponent<DynamicVoxel>();
    if (dynamic == nullptr)
        return false;
    const DVec3 position = ToWorldPosition(dynamicVoxel.GetTransform().Position());
    const IVec3 cell = VoxelPosition(position);
    bool isPlaced = false;
    // Tries the cell the body's centre is in, then those above it: from y 10 it looks at 10 to 14
    // and takes the first empty one. Water and plants are not replaced.
    for (int up = 0; up <= FIX_SEARCH_HEIGHT && !isPlaced; ++up) {
        const IVec3 candidate = cell + IVec3(0, up, 0);
        if (!IsVoxelYInWorld(candidate.y))
            break;
        const VoxelLocation at = GetVoxelIndex(candidate, true);
        if (at && at.Get().IsEmpty())
            isPlaced = SetVoxelKind(candidate, dynamic->Kind, dynamic->Rotation);
    }
    // No room anywhere near: the voxel still is not lost, it becomes its item.
    if (!isPlaced) {
        const VoxelKind& kind = _catalogue->Kind(dynamic->Kind);
        if (kind.Drop != nullptr)
            DropItem(*kind.Drop, kind.DropQuantity, position);
    }
    // The voxel has been handed over by now, so anything that still reads this component finds no
    // kind in it.
    dynamic->Kind = EMPTY_VOXEL_KIND;
    GetEngine().Destroy(dynamicVoxel);
    return true;
}

// Sets a flag on each chunk and builds nothing here.
void VoxelWorld::RedrawAllChunks() {
    for (WorldChunk* chunk : _chunkList)
        chunk->IsRefresh = true;
}

} // namespace hm
