// VoxelPositionChanger: furniture and flowers set on carpets and tables sit on them instead of
// floating a cell above: it moves the model of a voxel about to be placed.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"

namespace hm {

class PlayerController;
class VoxelWorld;
struct VoxelKind;

class VoxelPositionChanger : public Component {
public:
    // How far a piece sinks onto a carpet or rises onto a table top.
    static constexpr double CARPET_OR_TABLE_STEP = 0.45;

    // The controller whose crosshair names what the piece is set on; the player's active one
    // when empty.
    Ref<PlayerController> _characterController;

    // The world's before-place handler: `position` is the model's corner, moved in place.
    void ChangePosition(const VoxelKind& voxelDefinition, int rotation, DVec3& position) const;
    bool IsLoaded() const { return _isLoaded; }

    void OnEnable() override;
    void OnDisable() override { _subscriptions.clear(); }

private:
    VoxelWorld* World() const;
    PlayerController* Controller() const;

    bool _isLoaded = false;
    std::vector<Subscription> _subscriptions;
};

} // namespace hm
