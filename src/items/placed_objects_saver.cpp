// PlacedObjectsSaver: the placed objects' records follow the world's save.
#include "items/placed_objects_saver.h"

#include <vector>

#include "items/game_tool.h"
#include "platform/engine/scene.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world_file/world_file_records.h"

namespace hm {

// Ties the saving of placed objects to the voxel world's custom-save event, through a subscription
// held while the component is enabled.
void PlacedObjectsSaver::Start() {
    _isStarted = true;
    Listen();
}

void PlacedObjectsSaver::OnEnable() {
    // Before Start has run nothing is subscribed here; afterwards this restores what OnDisable
    // dropped.
    if (_isStarted)
        Listen();
}

void PlacedObjectsSaver::Listen() {
    VoxelWorld* world = GetScene().System<VoxelWorld>();
    if (world == nullptr)
        return;
    _onSave = Subscription(world->OnCustomSave, [this](std::vector<CustomDataEntry>&) {
        GameTool::SaveAll(GetScene());
    });
}

void PlacedObjectsSaver::OnDisable() {
    _onSave = {};
}

} // namespace hm
