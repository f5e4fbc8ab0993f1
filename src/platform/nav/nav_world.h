// NavWorld: the engine's navigation service: the walkable surface, queries in scene
// coordinates, and the per-frame step that serves path requests and moves the agents.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/event.h"
#include "platform/math/math.h"
#include "platform/nav/nav_hit.h"
#include "platform/nav/nav_path.h"
#include "platform/nav/nav_path_query.h"
#include "platform/nav/nav_query_settings.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_voxel_source.h"

namespace hm {

class Engine;
class NavAgent;
struct Time;

// One per engine, created by whoever owns the engine and destroyed before it; it registers
// itself with the engine, so components find it with `engine.System<NavWorld>()`. Agents enabled
// before it existed join when it is made.
//
// Each frame, in the engine's AfterUpdate phase (after every component's Update), it rebuilds
// the chunks whose voxels changed, computes up to MaxPathsPerFrame pending agent paths (round
// robin, so none starves), then moves every agent by the frame's game time. Agents move per
// frame rather than per fixed step because game code compares an agent's remaining distance
// from one Update to the next to notice that it is stuck: a frame without a fixed step would
// read as "no progress". A time scale of 0 freezes them. Main thread only.
class NavWorld {
public:
    explicit NavWorld(Engine& engine);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    Engine& GetEngine() const { return *_engine; }

    // Defaults for queries; an agent replaces the body (height, radius) with its own.
    NavQuerySettings Settings;
    int MaxPathsPerFrame = 32;

    // --- the surface ---
    // Not owned; changing it drops every chunk.
    void SetSource(const NavVoxelSource* source) { _surface.SetSource(source); }
    const NavVoxelSource* Source() const { return _surface.Source(); }
    NavSurface& Surface() { return _surface; }
    const NavSurface& Surface() const { return _surface; }
    // When the world generates or loads a chunk; a chunk is "ready" from then on.
    bool BuildChunk(NavChunkCoord coord) { return _surface.BuildChunk(coord); }
    void RemoveChunk(NavChunkCoord coord) { _surface.RemoveChunk(coord); }
    // When a voxel changes; the affected chunks are rebuilt at the next step.
    void MarkDirty(const IVec3& voxel) { _surface.MarkDirty(voxel); }
    bool IsChunkReady(NavChunkCoord coord) const { return _surface.IsChunkReady(coord); }
    // The chunk holding a scene position.
    NavChunkCoord ChunkAt(const Vec3& scenePosition) const;

    // Scene position = grid position + the source's grid origin.
    DVec3 ToGrid(const Vec3& scenePosition) const;
    Vec3 ToScene(const DVec3& gridPosition) const;

    // --- queries in scene coordinates ---
    // The nearest point on the walkable surface within maxDistance (for Settings' body).
    bool SamplePosition(const Vec3& position, NavHit& hit, float maxDistance) const;
    bool SamplePosition(const Vec3& position, NavHit& hit, float maxDistance,
                        int agentHeight) const;
    // False only for an invalid path (the start is off the surface); a partial path is a path.
    bool CalculatePath(const Vec3& from, const Vec3& to, NavPath& path);
    bool CalculatePath(const Vec3& from, const Vec3& to, const NavQuerySettings& settings,
                       NavPath& path);
    // Cells the last path search expanded.
    int LastExpandedCount() const { return _query.LastExpandedCount(); }

    // The frame step (the engine calls it through AfterUpdate; tests may call it directly).
    void Step(float deltaTime);
    // Enabled agents of this engine.
    std::size_t AgentCount() const;

private:
    friend class NavAgent;
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void InvalidatePathsThroughChangedChunks();
    void ServePathRequests();

    Engine* _engine;
    Subscription _phase;
    NavSurface _surface;
    NavPathQuery _query{_surface};
    std::size_t _nextServe = 0;
    std::vector<DVec3> _corners;
    std::vector<NavAgent*> _agents; // enabled agents, in the order they were enabled
    std::vector<NavAgent*> _frameAgents;
};

} // namespace hm
