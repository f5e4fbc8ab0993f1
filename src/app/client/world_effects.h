// WorldEffects: each frame, what the world pass draws besides terrain, gathered from the scene:
// every visible box model posed, every dropped item, the cracks of damaged voxels, and the
// particle bursts the voxel world asked for since the last frame.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/model/rig_library.h"
#include "platform/render/effects_scene.h"
#include "platform/render/model_looks.h"
#include "platform/render/particle_system.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

class BoxModel;
class Scene;
class VoxelWorld;
class WorldChunk;

class WorldEffects {
public:
    // The scene and particles are the model renderer's (or a test's); both outlive this.
    WorldEffects(EffectsScene& scene, ParticleSystem& particles, const ModelLooks& looks,
                 RigLibrary rigs);
    ~WorldEffects();
    WorldEffects(const WorldEffects&) = delete;
    WorldEffects& operator=(const WorldEffects&) = delete;

    // After the engine's tick: follows `world` (null leaves the world, dropping its cracks and
    // particles), ages the particles by `deltaTime` and refills the effects scene from `scene`.
    void Gather(const Scene* scene, VoxelWorld* world, float deltaTime);

    const RigLibrary& Rigs() const { return _rigs; }
    // `model` posed and dressed as the world pass draws it (its own transform, unlit); false
    // when its rig is unknown.
    bool PoseModel(BoxModel& model, ModelDraw& draw);
    // Voxels that may show a crack: hit since they were last seen whole.
    std::size_t CrackCandidates() const { return _cracked.size(); }

private:
    struct VoxelHash {
        std::size_t operator()(const IVec3& v) const {
            return ChunkCoordHash{}(ChunkCoord{v.x, v.y, v.z});
        }
    };

    void Attach(VoxelWorld* world);
    void FindDamage(const WorldChunk& chunk);
    void GatherModels(const Scene& scene, VoxelWorld* world);
    void GatherDrops(const Scene& scene, VoxelWorld* world);
    void GatherCracks(VoxelWorld& world);

    EffectsScene& _scene;
    ParticleSystem& _particles;
    const ModelLooks& _looks;
    RigLibrary _rigs;
    Ref<VoxelWorld> _world;
    std::vector<Subscription> _subscriptions;
    // A damaged voxel and the kind it had when hit: a different kind there now is not cracked.
    std::unordered_map<IVec3, std::uint16_t, VoxelHash> _cracked;
    std::unordered_set<std::string> _unknownRigs; // reported once each
};

} // namespace hm
