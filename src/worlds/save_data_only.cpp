// SaveDataOnly: the physics hold over missing terrain.
#include "worlds/save_data_only.h"

#include "platform/physics/rigidbody.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

void SaveDataOnly::Start() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body == nullptr || body->IsKinematic())
        return;
    VoxelWorld* world = GetScene().System<VoxelWorld>();
    if (world == nullptr)
        return;
    _body = Ref<Rigidbody>(body);
    WorldChunk* chunk = world->GetChunk(world->ToWorldPosition(GetTransform().Position()));
    if (chunk != nullptr && chunk->IsRendered)
        return;
    body->SetKinematic(true);
    _isHolding = true;
    StartRoutine(Hold(Ref<WorldChunk>(chunk)));
}

Routine SaveDataOnly::Hold(Ref<WorldChunk> chunk) {
    // The routine dies with the object, so reaching the loop again means it still exists.
    for (;;) {
        if (!chunk || chunk->IsRendered) {
            if (Rigidbody* body = _body.Get())
                body->SetKinematic(false);
            _isHolding = false;
            co_return;
        }
        co_await EndOfFrame{};
    }
}

} // namespace hm
