// DeathFx: the smoke burst and its countdown on game time.
#include "creatures/death_fx.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/voxel/world/particle_burst.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {
// Draws a smoke burst through the voxel world and counts down the time it is taken to last. Play
// starts both, Update runs the countdown, and IsDeathFxPlaying lets the waiting creature poll it.
constexpr int SMOKE_PARTICLES = 16;
constexpr Color SMOKE_START{0.85f, 0.85f, 0.85f, 0.9f};
constexpr Color SMOKE_END{0.55f, 0.55f, 0.55f, 0.0f};
} // namespace

void DeathFx::Play() {
    // Set before the world lookup, so the wait lasts its full Duration even when there is no world
    // to draw in.
    _remaining = Duration;
    VoxelWorld* world = VoxelWorld::Of(&GetScene());
    if (world == nullptr)
        return;
    const Vec3 scene = GetTransform().Position();
    const DVec3 pivot = world->GetOriginPivot();
    ParticleBurst burst;
    // Scene to world position: with pivot.x at 100, scene x 107.5 becomes 7.5. Height has no
    // offset.
    burst.Position = {scene.x - pivot.x, scene.y, scene.z - pivot.z};
    burst.Style = ParticleStyle::Smoke;
    burst.Count = SMOKE_PARTICLES;
    burst.GradientStart = SMOKE_START;
    burst.GradientEnd = SMOKE_END;
    world->EmitParticles(burst);
}

void DeathFx::Update() {
    if (_remaining > 0.0f)
        _remaining -= GetTime().deltaTime;
}

bool IsDeathFxPlaying(const GameObject* fx) {
    if (fx == nullptr)
        return false;
    const DeathFx* effect = fx->GetComponent<DeathFx>();
    return effect != nullptr && effect->IsPlaying();
}

} // namespace hm
