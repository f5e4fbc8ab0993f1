// NavAgent: a component that walks its object along paths over the walkable surface.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math/math.h"
#include "platform/nav/nav_path.h"
#include "platform/nav/nav_query_settings.h"
#include "platform/nav/nav_voxel_source.h"

namespace hm {

class NavWorld;

// The agent owns its object's position while it is on the surface: each frame the engine's
// NavWorld moves the transform along the path's corners in x and z, sets its height to the
// floor it stands on (easing a step up or down) and turns it about the vertical axis to face
// the way it goes. An agent does not avoid other agents.
//
// Destinations are served by the NavWorld after the frame's Updates: SetDestination makes the
// path pending, and the path usually exists by the next Update (or a frame later when the
// frame's budget ran out). Asking again for nearly the same destination keeps the current
// path, so game code may set it every frame. While a new path is pending the agent walks the
// old one.
class NavAgent : public Component {
public:
    NavAgent() = default;
    ~NavAgent() override;

    // Units per second, degrees per second, units per second squared (0: speed changes at once).
    float Speed = 3.5f;
    float AngularSpeed = 120.0f;
    float Acceleration = 8.0f;
    // The agent halts once its remaining distance is this small.
    float StoppingDistance = 0.0f;
    // Slow down before the end instead of arriving at full speed.
    bool AutoBraking = true;
    bool UpdateRotation = true;
    // The body: open cells needed above the floor, and half its width.
    int Height = 2;
    float Radius = 0.3f;

    // False (and nothing changes) when the agent is disabled or off the surface.
    bool SetDestination(const Vec3& target);
    Vec3 Destination() const { return _destination; }
    // Along the path from where the agent stands: 0 without a path, infinity while the first
    // path is pending.
    float RemainingDistance() const;
    bool HasPath() const { return _hasPath; }
    bool IsPathPending() const { return _isPending; }
    NavPathStatus PathStatus() const { return _path.Status; }
    // What is left of the current path: the agent's position, then the corners ahead.
    const NavPath& GetPath() const { return _path; }
    // Enabled and standing on the walkable surface.
    bool IsOnSurface() const;

    bool IsStopped() const { return _isStopped; }
    void SetStopped(bool stopped) { _isStopped = stopped; }
    // Halts on the spot, keeping the path; Resume walks on.
    void Stop() { _isStopped = true; }
    void Resume() { _isStopped = false; }
    // Forgets the path, the destination and any pending request.
    void ResetPath();
    // Moves to the surface point nearest `position` (within one unit) and drops the path.
    // False when no surface is near: the object is put at `position`, off the surface.
    bool Warp(const Vec3& position);
    // Computes a path from where the agent stands now, without following it.
    bool CalculatePath(const Vec3& target, NavPath& path) const;
    Vec3 Velocity() const { return _velocity; }
    // The world's settings with this agent's body.
    NavQuerySettings QuerySettings(const NavWorld& world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;

    // Puts the agent on the surface near its transform (or off it).
    void Place(NavWorld& world, float maxDistance);
    // Before paths are served: follows a moved grid origin, notices a transform moved by
    // someone else and a floor that changed under the agent.
    void Settle(NavWorld& world);
    void AcceptPath(NavWorld& world, NavPathStatus status, const std::vector<DVec3>& corners);
    void Walk(NavWorld& world, float deltaTime);
    // One short move along the path; false when the next column offers no floor.
    bool Advance(NavWorld& world, float distance, Vec3& position, Vec3& direction);
    void EaseHeight(NavWorld& world, Vec3& position, const Vec3& direction, float deltaTime) const;
    void TurnTowards(const Vec3& direction, float deltaTime);
    bool IsPathThrough(const std::vector<NavChunkCoord>& chunks) const;
    // The transform's position with the height of the floor the agent stands on.
    Vec3 StandPosition(const NavWorld& world) const;

    Vec3 _destination{0.0f};
    // The destination the current or pending path was asked for.
    Vec3 _requested{0.0f};
    NavPath _path;
    bool _hasPath = false;
    bool _isPending = false;
    bool _isStopped = false;
    bool _isOnSurface = false;
    // Where the agent stands, in grid cells, and where its transform was left last frame.
    IVec3 _cell{0};
    // The cell the last path request started from.
    IVec3 _requestCell{0};
    Vec3 _lastPosition{0.0f};
    DVec3 _origin{0.0};
    std::uint64_t _surfaceRevision = 0;
    float _currentSpeed = 0.0f;
    Vec3 _velocity{0.0f};
    NavChunkCoord _pathMin;
    NavChunkCoord _pathMax;
};

} // namespace hm
