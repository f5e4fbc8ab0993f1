// WorldSource: where the client gets the voxel world it shows. The world scene's own world
// when the scene has one; otherwise a world the client generates around the viewer itself.
#pragma once

#include "platform/math/math.h"

namespace hm {

class Engine;
class VoxelWorld;

class WorldSource {
public:
    virtual ~WorldSource() = default;

    // Null while there is nothing to show.
    virtual VoxelWorld* World() = 0;
    // Once per frame after the engine's tick: bring chunks within `distance` chunks of the
    // viewer in (and far ones out) when this source streams; a scene's world streams itself.
    virtual void Follow(const DVec3& viewer, int distance) = 0;
    // True when the client generated the world itself (no world scene content yet).
    virtual bool IsStandIn() const = 0;
};

// The active scene's VoxelWorld, streamed by the scene around its
// player object. A player without an enabled controller is put under the free viewer by Follow,
// so the streaming follows what the viewer sees; a controlled player moves itself.
class SceneWorldSource final : public WorldSource {
public:
    static constexpr double EYE_HEIGHT = 1.6;

    explicit SceneWorldSource(const Engine& engine) : _engine(&engine) {}

    VoxelWorld* World() override;
    void Follow(const DVec3& viewer, int distance) override;
    bool IsStandIn() const override { return false; }
    // Where the viewer starts: the player's eyes, or above the origin without a player.
    DVec3 StartPosition();

private:
    const Engine* _engine;
};

} // namespace hm
