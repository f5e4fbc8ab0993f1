// ParticleSystem: the styles' motions and the pool.
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/model_looks.h"
#include "platform/voxel/catalogue/voxel_kind.h"

namespace hm {

// Turns burst requests into moving squares kept in one vector in spawn order. Spawn makes room and
// appends particles whose motion depends on the burst's style, Update ages and moves them and
// drops the expired, and Build reads the result and writes one billboard per particle. Evictions
// take from the front, so new particles go to the back and removals must keep the order. The looks
// object is held by pointer and must outlive the system.
ParticleSystem::ParticleSystem(const ModelLooks& looks, std::uint64_t seed)
    : _looks(&looks), _random(seed) {
    _particles.reserve(CAPACITY);
}

void ParticleSystem::MakeRoom(std::size_t count) {
    // The list is kept in spawn order, so the oldest particles are at its front.
    if (_particles.size() + count <= CAPACITY)
        return;
    // With 4000 held and 200 asked for, 104 go. The cap at the current size keeps the erase inside
    // the vector should `count` alone exceed CAPACITY.
    const std::size_t excess = std::min(_particles.size() + count - CAPACITY, _particles.size());
    _particles.erase(_particles.begin(), _particles.begin() + static_cast<std::ptrdiff_t>(excess));
}

void ParticleSystem::Spawn(const ParticleBurst& burst, ModelLight light) {
    const int count = std::clamp(burst.Count, 0, MAX_PER_BURST);
    // A NaN would pass through clamp unchanged, hence the finite test first. Only the explosion's
    // speed uses this value.
    const float intensity =
        std::isfinite(burst.Intensity) ? std::clamp(burst.Intensity, 0.1f, 20.0f) : 1.0f;
    const bool isPositionGood = std::isfinite(burst.Position.x) &&
                                std::isfinite(burst.Position.y) && std::isfinite(burst.Position.z);
    // Leaves before MakeRoom, so a burst with a bad position evicts nothing.
    if (!isPositionGood)
        return;
    const std::array<std::uint16_t, 3> faces = burst.Material != nullptr
                                                   ? _looks->KindFaces(*burst.Material)
                                                   : std::array<std::uint16_t, 3>{};
    MakeRoom(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Particle& p = _particles.emplace_back();
        p.Light = light;
        p.Start = burst.GradientStart;
        p.End = burst.GradientEnd;
        const Vec3 spread(_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f),
                          _random.Range(-1.0f, 1.0f));
        switch (burst.Style) {
        case ParticleStyle::Debris:
            p.Position = burst.Position + DVec3(spread * 0.3f);
            p.Velocity = Vec3(spread.x * 1.5f, _random.Range(1.5f, 3.5f), spread.z * 1.5f);
            p.Gravity = 14.0f;
            p.Life = _random.Range(0.6f, 1.2f);
            p.Size = _random.Range(0.09f, 0.16f);
            break;
        case ParticleStyle::Explosion: {
            p.Position = burst.Position;
            // Intensity 1 scales the drawn speed by sqrt(0.2), about 0.45; the upper limit of 20
            // scales it by about 1.45.
            const float speed = _random.Range(2.0f, 6.0f) * std::sqrt(intensity / 10.0f + 0.1f);
            // Normalising a vector of almost no length would divide by nearly zero, so such a
            // piece flies straight up instead.
            p.Velocity =
                glm::length(spread) > 0.01f ? glm::normalize(spread) * speed : Vec3(0, speed, 0);
            p.Gravity = 1.0f;
            p.Life = _random.Range(0.5f, 1.2f);
            p.Size = _random.Range(0.2f, 0.35f);
            break;
        }
        case ParticleStyle::Smoke:
            p.Position = burst.Position + DVec3(spread * 0.2f);
            p.Velocity = Vec3(spread.x * 0.3f, _random.Range(0.5f, 1.5f), spread.z * 0.3f);
            // Negative gravity makes Update add upward speed, so smoke climbs faster as it ages.
            p.Gravity = -0.5f;
            p.Life = _random.Range(1.0f, 2.0f);
            p.Size = 0.25f;
            p.Growth = 0.3f;
            break;
        }
        if (burst.Material != nullptr) {
            // A piece of the voxel's side: a quarter of the tile, somewhere on it.
            const float u = std::floor(_random.Range(0.0f, 3.99f)) * 0.25f;
            // The floor gives 0 to 3, so a draw of 2.6 starts the piece at 0.5 and ends it at
            // 0.75; the far edge never passes 1.
            const float v = std::floor(_random.Range(0.0f, 3.99f)) * 0.25f;
            p.Look = {ModelSource::Faces, static_cast<float>(faces[1]),
                      Vec4(u, v, u + 0.25f, v + 0.25f), Color{}};
            // Replaces the burst's gradient set above, so a textured piece keeps one tint for its
            // whole life.
            p.Start = p.End = Color{};
        } else {
            p.Look = {ModelSource::Flat, 0.0f, Vec4(0.0f), Color{}};
        }
    }
}

void ParticleSystem::Update(float deltaTime, const std::function<bool(const DVec3&)>& isSolid) {
    // Written as a negated test so that NaN is turned away along with zero and negative steps.
    if (!(deltaTime > 0.0f))
        return;
    for (Particle& p : _particles) {
        p.Age += deltaTime;
        if (p.Age >= p.Life)
            continue;
        p.Velocity.y -= p.Gravity * deltaTime;
        p.Size += p.Growth * deltaTime;
        const DVec3 next = p.Position + DVec3(p.Velocity * deltaTime);
        // Calling an empty std::function throws, so it is tested first. On a hit the position
        // stays put and only the velocity changes, halving sideways on each blocked update.
        if (isSolid && isSolid(next)) {
            // Lands and slides to a stop instead of sinking into the ground.
            p.Velocity = Vec3(p.Velocity.x * 0.5f, 0.0f, p.Velocity.z * 0.5f);
        } else {
            p.Position = next;
        }
    }
    // Removed in order, so a full pool still gives up its oldest first.
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Life; });
}

void ParticleSystem::Build(ModelBatch& batch, const Camera& camera, const DVec3& pivot) const {
    const Vec3 right = camera.Right();
    const Vec3 up = camera.Up();
    for (const Particle& p : _particles) {
        // Update has removed everything with Age at or past Life, so t stays below 1: a piece aged
        // 0.5 of 2 seconds gives 0.25.
        const float t = p.Age / p.Life;
        FacePaint look = p.Look;
        look.Tint = LerpColor(p.Start, p.End, t);
        // The subtraction happens in doubles and only the small result is narrowed to float, which
        // keeps precision far from the world's origin.
        const Vec3 scene(DVec3(p.Position.x - pivot.x, p.Position.y, p.Position.z - pivot.z));
        const float half = p.Size * 0.5f;
        batch.AddBillboard(scene, right * half, up * half, look, p.Light);
    }
}

} // namespace hm
