// WorkBench: the zone test and the bench state it drives.
#include "crafting/work_bench.h"

#include <cmath>

#include "core/game_installer.h"
#include "crafting/craft.h"
#include "platform/engine/game_object.h"
#include "platform/voxel/world/voxel_world.h"
#include "ui/universal_pop_up.h"

namespace hm {

void WorkBench::Update() {
    const VoxelWorld* world = World();
    const GameObject* player = world != nullptr ? world->PlayerObject.Get() : nullptr;
    if (player == nullptr)
        return;
    // A box about the bench, tested each frame: the player's body is the only thing that
    // counts, and a box this small costs less than keeping a trigger in step with it.
    const Vec3 offset = player->GetTransform().Position() - GetTransform().Position();
    const bool isInside = std::fabs(offset.x) <= ZONE_HALF_WIDTH &&
                          std::fabs(offset.z) <= ZONE_HALF_WIDTH && offset.y >= -1.0f &&
                          offset.y <= ZONE_HEIGHT;
    if (isInside != _isActive)
        ChangeBenchState(isInside);
}

void WorkBench::OnDisable() {
    if (_isActive)
        ChangeBenchState(false);
}

void WorkBench::ChangeBenchState(bool isWork) {
    _isActive = isWork;
    if (UniversalPopUp* popUp = GameInstaller::Link<UniversalPopUp>().Get())
        popUp->ChangeViewMessageStatus(MESSAGE, isWork);
    // Two benches are not counted: leaving either zone ends the bench's help.
    if (Craft* craft = GameInstaller::Link<Craft>().Get())
        craft->IsBrenchActive = isWork;
}

} // namespace hm
