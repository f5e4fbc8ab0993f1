// WorldSource: where the client gets the voxel world it shows: the active scene's VoxelWorld,
// streamed by the scene around its player object.
#pragma once

#include "platform/math/math.h"

namespace hm {

class Engine;
class VoxelWorld;

// A player without an enabled controller is put under the free viewer by Follow, so the
// streaming follows what the viewer sees; a controlled player moves itself.
class WorldSource {
public:
    static constexpr double EYE_HEIGHT = 1.6;

    explicit WorldSource(const Engine& engine) : _engine(&engine) {}

    // Null while there is nothing to show.
    VoxelWorld* World();
    // Once per frame after the engine's tick: a bare player follows the viewer. The distance is
    // the world's own; the client never writes it after entering.
    void Follow(const DVec3& viewer);
    // Where the viewer starts: the player's eyes, or above the origin without a player.
    DVec3 StartPosition();

private:
    const Engine* _engine;
};

} // namespace hm
