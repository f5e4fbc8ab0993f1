// ParticleSystem: the short-lived pieces of bursts the voxel world asks for (debris of a broken
// voxel, an explosion, smoke): a fixed pool, gravity, a life of about a second, and every live
// particle written into one batch as camera-facing squares.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/random.h"
#include "platform/math/math.h"
#include "platform/render/model_batch.h"
#include "platform/voxel/world/particle_burst.h"

namespace hm {

struct Camera;
class ModelLooks;

class ParticleSystem {
public:
    // The pool never grows past this: a burst that finds it full replaces the oldest pieces.
    static constexpr std::size_t CAPACITY = 4096;
    // A single request asks for at most this many, so a damaged count cannot flood the pool.
    static constexpr int MAX_PER_BURST = 256;

    explicit ParticleSystem(const ModelLooks& looks, std::uint64_t seed = 1);

    // `light` is the light at the burst, kept by its particles for their short life.
    void Spawn(const ParticleBurst& burst, ModelLight light);
    // Moves and ages every particle; those past their life are gone. `isSolid` (world
    // position) stops falling pieces on the ground; without it they fall through.
    void Update(float deltaTime, const std::function<bool(const DVec3&)>& isSolid = {});
    // Squares facing `camera`, at world positions less the floating origin's `pivot` (x, z).
    void Build(ModelBatch& batch, const Camera& camera, const DVec3& pivot) const;

    std::size_t Count() const { return _particles.size(); }
    void Clear() { _particles.clear(); }

private:
    struct Particle {
        DVec3 Position{0.0};
        Vec3 Velocity{0.0f};
        float Age = 0.0f;
        float Life = 1.0f;
        float Size = 0.1f;   // side, in blocks
        float Growth = 0.0f; // side added per second (smoke spreads)
        float Gravity = 0.0f;
        Color Start{};
        Color End{};
        FacePaint Look;
        ModelLight Light;
    };

    // Drops the oldest particles so `count` more fit.
    void MakeRoom(std::size_t count);

    const ModelLooks* _looks;
    Random _random;
    std::vector<Particle> _particles;
};

} // namespace hm
