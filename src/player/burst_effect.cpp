// BurstEffect: one burst per Play, timed on the game clock so a paused game holds it.
#include "player/burst_effect.h"

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

void BurstEffect::Play() {
    _endsAt = GetEngine().GetTime().time + Duration;
    VoxelWorld* world = VoxelWorld::Of(&GetGameObject().GetScene());
    if (world == nullptr)
        return;
    ParticleBurst burst;
    burst.Position = world->ToWorldPosition(GetTransform().Position());
    burst.Style = Style;
    burst.Count = Count;
    burst.Intensity = Intensity;
    burst.GradientStart = GradientStart;
    burst.GradientEnd = GradientEnd;
    world->EmitParticles(burst);
}

bool BurstEffect::IsPlaying() const {
    return GetEngine().GetTime().time < _endsAt;
}

} // namespace hm
