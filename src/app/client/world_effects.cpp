// WorldEffects: the scene's models and drops, the world's cracks and bursts, each frame.
#include "app/client/world_effects.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/model/armor_look.h"
#include "platform/model/box_model.h"
#include "platform/voxel/items/item_definition.h"
#include "platform/voxel/world/item_drop.h"
#include "platform/voxel/world/particle_burst.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {

// Dropped items bob and turn, so they read as things to pick up rather than scenery.
constexpr float DROP_TURN_DEGREES_PER_SECOND = 90.0f;
// Half the bob's full travel: GatherDrops scales this by 1 + sin, a factor from 0 to 2, so a drop
// floats 0 to 0.16 above its own position and never dips below it.
constexpr float DROP_BOB_HEIGHT = 0.08f;
constexpr float DROP_BLOCK_SIZE = 0.3f;
constexpr float DROP_CARD_SIZE = 0.5f;

// The index here is also the index into CrackDraw::FaceLight, so reordering the steps would put
// one face's light on another.
constexpr std::array<IVec3, BOX_FACE_COUNT> FACE_STEPS = {IVec3(0, 0, 1),  IVec3(1, 0, 0),
                                                          IVec3(0, 0, -1), IVec3(-1, 0, 0),
                                                          IVec3(0, 1, 0),  IVec3(0, -1, 0)};

// Light in a cell of the world; unloaded cells read as open sky, as the mesher treats them.
ModelLight LightAt(const VoxelWorld* world, const IVec3& cell) {
    const std::optional<Voxel> voxel = world != nullptr ? world->FindVoxel(cell) : std::nullopt;
    // A null world ends up here too and gets the same default light as an unloaded cell.
    if (!voxel)
        return {};
    // Casting before dividing keeps the fraction: a level equal to LIGHT_MAX gives 1.0 and half of
    // it gives 0.5.
    return {static_cast<float>(voxel->SunLight()) / LIGHT_MAX,
            static_cast<float>(voxel->TorchLight()) / LIGHT_MAX};
}

// Takes a scene position, which must be converted to world coordinates before it can name a cell.
ModelLight LightAtScene(const VoxelWorld* world, const Vec3& scenePosition) {
    if (world == nullptr)
        return {};
    return LightAt(world, VoxelPosition(world->ToWorldPosition(scenePosition)));
}

} // namespace

// `looks` is kept by reference like the scene and particles, so it must outlive this object too.
WorldEffects::WorldEffects(EffectsScene& scene, ParticleSystem& particles, const ModelLooks& looks,
                           RigLibrary rigs)
    : _scene(scene), _particles(particles), _looks(looks), _rigs(std::move(rigs)) {}

WorldEffects::~WorldEffects() = default;

// Runs every frame through Gather and does its work only when the world changes.
void WorldEffects::Attach(VoxelWorld* world) {
    // A world destroyed under us reads as null too: it still has to be let go of, or its
    // particles and cracks would go on being drawn.
    const bool isAttached = !_subscriptions.empty();
    // With null passed and subscriptions still held, the last world was destroyed or is being
    // left, so the cleanup below runs once; with none held there is nothing to undo.
    if (_world.Get() == world && (world != nullptr || !isAttached))
        return;
    // The old handlers write into _cracked and _particles, so they go before both are emptied.
    _subscriptions.clear();
    _cracked.clear();
    _particles.Clear();
    _world = Ref<VoxelWorld>(world);
    if (world == nullptr)
        return;
    // Keyed by cell, so repeated hits keep one entry holding the latest kind. Entries that no
    // longer deserve a crack are weeded out in GatherCracks.
    _subscriptions.emplace_back(world->OnVoxelDamaged, [this](WorldChunk& chunk, int index, int&) {
        const Voxel& voxel = chunk.At(index);
        _cracked[VoxelOfChunkIndex(chunk.Coord(), index)] = voxel.Kind;
    });
    // Chunks read back from a save may bring damage with them, as may those hit before the
    // client looked; 4,096 voxels a chunk are cheap to look at.
    _subscriptions.emplace_back(world->OnChunkEnterVisibleDistance,
                                [this](WorldChunk& chunk) { FindDamage(chunk); });
    // Chunks already loaded are scanned directly, since the subscription reports only later
    // arrivals. Scanning a chunk twice just rewrites the same entries.
    for (WorldChunk* chunk : world->Chunks())
        FindDamage(*chunk);
    // Light is sampled once, when the burst spawns. The burst's position is already in world
    // coordinates, so it needs no conversion.
    _subscriptions.emplace_back(world->OnParticleBurst, [this, world](const ParticleBurst& burst) {
        _particles.Spawn(burst, LightAt(world, VoxelPosition(burst.Position)));
    });
}

void WorldEffects::FindDamage(const WorldChunk& chunk) {
    for (int index = 0; index < CHUNK_VOLUME; ++index) {
        const Voxel& voxel = chunk.At(index);
        if (voxel.Damage != 0)
            _cracked[VoxelOfChunkIndex(chunk.Coord(), index)] = voxel.Kind;
    }
}

void WorldEffects::Gather(const Scene* scene, VoxelWorld* world, float deltaTime) {
    // Comes first, so that the particles and cracks handled below belong to the world passed in.
    Attach(world);
    _scene.Clear();
    _scene.Pivot = world != nullptr ? world->GetOriginPivot() : DVec3(0.0);
    _particles.Update(deltaTime, [world](const DVec3& position) {
        const std::optional<Voxel> voxel =
            world != nullptr ? world->GetVoxel(position) : std::nullopt;
        // The empty optional stops the test before `world` is used, which covers a null world as
        // well; particles meet nothing solid there or in cells without a voxel.
        return voxel && !voxel->IsEmpty() && world->KindOf(*voxel).IsSolid;
    });
    if (scene != nullptr) {
        GatherModels(*scene, world);
        GatherDrops(*scene, world);
    }
    if (world != nullptr)
        GatherCracks(*world);
}

void WorldEffects::GatherModels(const Scene& scene, VoxelWorld* world) {
    std::vector<BoxModel*> models;
    scene.FindAllComponents(models);
    for (BoxModel* model : models) {
        if (!model->IsActiveAndEnabled() || !model->IsMeshVisible)
            continue;
        // Posed into a local first, so a model with an unknown rig leaves no blank entry in the
        // scene.
        ModelDraw posed;
        if (!PoseModel(*model, posed))
            continue;
        ModelDraw& draw = _scene.AddModel();
        draw = std::move(posed);
        // Lit by the cell the middle of the model is in, not the one its feet stand on.
        draw.Light = LightAtScene(world, model->GetTransform().Position() + Vec3(0.0f, 0.5f, 0.0f));
    }
}

bool WorldEffects::PoseModel(BoxModel& model, ModelDraw& draw) {
    const Rig* rig = _rigs.Find(model.Rig);
    if (rig == nullptr) {
        // The insert succeeds only the first time a rig name is missed, so several models sharing
        // it give one warning, naming the first, rather than one per frame.
        if (_unknownRigs.insert(model.Rig).second)
            Log::Warning("box model '" + model.GetGameObject().Name() + "' names rig '" +
                         model.Rig + "', which data/Models does not have; not drawn");
        return false;
    }
    model.SetPoseSet(rig->Poses);
    draw.RigData = rig;
    model.ComputePose(*rig, draw.Pose);
    draw.World = model.GetTransform().LocalToWorld();
    // A model's own skin wins; an empty one falls back to the rig's.
    draw.SkinLayer = _looks.SkinLayer(model.Skin.empty() ? rig->Skin : model.Skin);
    draw.IsHeadVisible = model.IsHeadVisible;
    draw.IsViewModel = model.IsViewModel;
    draw.HeldItem = model.HeldItem;
    // Only filled slots are written, so a reused `draw` would keep earlier armor; GatherModels
    // passes a fresh one each time.
    for (std::size_t slot = 0; slot < model.Armor.size(); ++slot) {
        if (!model.Armor[slot].empty())
            draw.Armor[slot] = ArmorLookOf(model.Armor[slot]);
    }
    draw.Tint = model.Tint;
    draw.Blink = model.BlinkEffect;
    draw.BlinkColor = model.BlinkColor;
    return true;
}

void WorldEffects::GatherDrops(const Scene& scene, VoxelWorld* world) {
    std::vector<ItemDrop*> drops;
    scene.FindAllComponents(drops);
    for (const ItemDrop* drop : drops) {
        // The null item test must stay ahead of the dereference below.
        if (!drop->IsActiveAndEnabled() || drop->IsPickedUp() || drop->Stack.item == nullptr)
            continue;
        const ItemDefinition& item = *drop->Stack.item;
        const bool isBlock = _looks.Item(item).Form != ItemLook::Shape::Card;
        const float age = drop->Age();
        const Vec3 at = drop->GetTransform().Position() +
                        Vec3(0.0f, DROP_BOB_HEIGHT * (1.0f + std::sin(age * 2.5f)), 0.0f);
        ItemDraw draw;
        draw.Item = &item;
        // Rotation applies before translation, so the drop spins about its own vertical axis
        // instead of circling the scene origin. At 90 degrees a second a full turn takes four
        // seconds.
        draw.World = glm::rotate(glm::translate(Mat4(1.0f), at),
                                 glm::radians(age * DROP_TURN_DEGREES_PER_SECOND), Vec3(0, 1, 0));
        draw.Size = isBlock ? DROP_BLOCK_SIZE : DROP_CARD_SIZE;
        draw.Light = LightAtScene(world, at);
        _scene.Items.push_back(draw);
    }
}

void WorldEffects::GatherCracks(VoxelWorld& world) {
    const DVec3& pivot = world.GetOriginPivot();
    // No increment in the header: erase already returns the next entry, so only the path that
    // keeps an entry advances.
    for (auto it = _cracked.begin(); it != _cracked.end();) {
        const std::optional<Voxel> voxel = world.FindVoxel(it->first);
        // Mended, broken, replaced or unloaded: nothing to show, and nothing to keep watching.
        if (!voxel || voxel->Damage == 0 || voxel->Kind != it->second) {
            it = _cracked.erase(it);
            continue;
        }
        const IVec3& cell = it->first;
        CrackDraw crack;
        // The pivot is subtracted in doubles before narrowing to float. With cell x 20,000,001 and
        // pivot 20,000,000 this gives exactly 1; narrowing first would round both to the same
        // float and give 0.
        crack.SceneMin = Vec3(DVec3(cell.x - pivot.x, cell.y, cell.z - pivot.z));
        crack.Stage = ModelLooks::CrackStage(voxel->Damage, world.KindOf(*voxel).ResistancePoints);
        // Each face takes the light of the neighbouring cell it looks into, not that of the
        // cracked voxel itself.
        for (std::size_t face = 0; face < FACE_STEPS.size(); ++face)
            crack.FaceLight[face] = LightAt(&world, cell + FACE_STEPS[face]);
        _scene.Cracks.push_back(crack);
        ++it;
    }
}

} // namespace hm
