// NavWorld: the service registry, scene-space queries and the frame step.
#include "platform/nav/nav_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/nav/nav_agent.h"

namespace hm {

// Runs navigation for one engine: it hooks the frame phase and converts between scene coordinates
// and the grid coordinates that the surface and path query work in. Step rebuilds dirty floors
// first, flags agents whose paths cross changed chunks, settles the agents, serves pending paths
// and then walks, so each stage sees the result of the one before. Direct queries and agent
// requests share one corner buffer, whose contents last only until the next search.
NavWorld::NavWorld(Engine& engine) : _engine(&engine) {
    engine.RegisterSystem<NavWorld>(*this);
    _phase = Subscription(engine.Phase(FramePhase::AfterUpdate),
                          [this](const Time& time) { Step(time.deltaTime); });
    // Agents enabled before the world existed join now, in their scenes' creation order.
    std::vector<NavAgent*> existing;
    for (Scene* scene : {engine.ActiveScene(), &engine.PersistentScene()}) {
        if (scene != nullptr)
            scene->FindAllComponents(existing);
    }
    for (NavAgent* agent : existing) {
        if (agent->IsActiveAndEnabled()) {
            Register(*agent);
            agent->Place(*this, 1.0f);
        }
    }
}

NavWorld::~NavWorld() {
    // Dropped first, so no Step can be called on a world that is being torn down.
    _phase.Reset();
    _engine->UnregisterSystem<NavWorld>(*this);
}

void NavWorld::Register(NavAgent& agent) {
    // The check keeps an agent that registers twice from being settled, served and walked twice a
    // frame.
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end())
        _agents.push_back(&agent);
}

void NavWorld::Unregister(NavAgent& agent) {
    std::erase(_agents, &agent);
}

std::size_t NavWorld::AgentCount() const {
    return _agents.size();
}

DVec3 NavWorld::ToGrid(const Vec3& scenePosition) const {
    // Without a source the origin is zero and grid equals scene. With an origin x of 1000, scene x
    // 1002.5 becomes grid x 2.5.
    const DVec3 origin = Source() != nullptr ? Source()->GridOrigin() : DVec3(0.0);
    return DVec3(scenePosition) - origin;
}

Vec3 NavWorld::ToScene(const DVec3& gridPosition) const {
    const DVec3 origin = Source() != nullptr ? Source()->GridOrigin() : DVec3(0.0);
    return Vec3(gridPosition + origin);
}

NavChunkCoord NavWorld::ChunkAt(const Vec3& scenePosition) const {
    const DVec3 grid = ToGrid(scenePosition);
    // Floor before the cast, because a cast truncates toward zero: -0.5 must give cell -1 in chunk
    // -1, not cell 0.
    return NavChunkOfCell({static_cast<int>(std::floor(grid.x)),
                           static_cast<int>(std::floor(grid.y)),
                           static_cast<int>(std::floor(grid.z))});
}

bool NavWorld::SamplePosition(const Vec3& position, NavHit& hit, float maxDistance) const {
    return SamplePosition(position, hit, maxDistance, Settings.Clamped().AgentHeight);
}

bool NavWorld::SamplePosition(const Vec3& position, NavHit& hit, float maxDistance,
                              int agentHeight) const {
    // Cleared up front so that a miss leaves no result from an earlier query.
    hit = NavHit{};
    const DVec3 grid = ToGrid(position);
    DVec3 found;
    IVec3 cell;
    if (!_surface.SamplePosition(grid, maxDistance, agentHeight, found, cell))
        return false;
    hit.Position = ToScene(found);
    hit.Distance = static_cast<float>(glm::length(found - grid));
    hit.Cell = cell;
    hit.IsHit = true;
    return true;
}

bool NavWorld::CalculatePath(const Vec3& from, const Vec3& to, NavPath& path) {
    return CalculatePath(from, to, Settings, path);
}

bool NavWorld::CalculatePath(const Vec3& from, const Vec3& to, const NavQuerySettings& settings,
                             NavPath& path) {
    path.Status = _query.FindPath(ToGrid(from), ToGrid(to), settings, _corners);
    path.Corners.clear();
    for (const DVec3& corner : _corners)
        path.Corners.push_back(ToScene(corner));
    return path.Status != NavPathStatus::Invalid;
}

void NavWorld::Step(float deltaTime) {
    _surface.RebuildDirty();
    // The walk uses a copy of the list, refreshed each step before any use, so pointers of agents
    // unregistered since the last step are gone.
    _frameAgents = _agents;
    InvalidatePathsThroughChangedChunks();
    // Nothing below calls back into game code, so the list cannot change while it is walked.
    for (NavAgent* agent : _frameAgents)
        agent->Settle(*this);
    ServePathRequests();
    // With no elapsed time only walking is skipped; floors and paths stay current.
    if (deltaTime > 0.0f) {
        for (NavAgent* agent : _frameAgents)
            agent->Walk(*this, deltaTime);
    }
}

void NavWorld::InvalidatePathsThroughChangedChunks() {
    const std::vector<NavChunkCoord>& changed = _surface.ChangedChunks();
    if (changed.empty())
        return;
    for (NavAgent* agent : _frameAgents) {
        if (agent->_hasPath && agent->IsPathThrough(changed))
            agent->_isPending = true;
    }
    // Cleared only after every agent was checked, or the same chunks would force new searches each
    // frame.
    _surface.ClearChangedChunks();
}

void NavWorld::ServePathRequests() {
    const std::size_t count = _frameAgents.size();
    if (count == 0)
        return;
    // The modulo keeps the saved start in range when agents have left since the last frame.
    const std::size_t first = _nextServe % count;
    int served = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = (first + k) % count;
        NavAgent& agent = *_frameAgents[i];
        // An agent off the surface stays pending and uses up none of the budget.
        if (!agent._isPending || !agent._isOnSurface)
            continue;
        if (served >= MaxPathsPerFrame) {
            // The next frame resumes at the first agent left waiting: with 100 pending and a
            // budget of 32, agents 0 to 31 are served and 32 goes first next time.
            _nextServe = i;
            return;
        }
        const NavPathStatus status =
            _query.FindPath(ToGrid(agent.StandPosition(*this)), ToGrid(agent._requested),
                            agent.QuerySettings(*this), _corners);
        agent.AcceptPath(*this, status, _corners);
        ++served;
    }
    _nextServe = first;
}

} // namespace hm
