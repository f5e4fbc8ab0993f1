// NavAgent: path requests, placement on the surface and the per-frame walk.
#include "platform/nav/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_world.h"

namespace hm {

namespace {

// How far from the surface an agent may be enabled, warped or pushed and still stand on it.
constexpr float PLACE_DISTANCE = 1.0f;
// A new destination this close to the one the path was made for keeps the path.
constexpr float REPATH_DISTANCE = 0.2f;
// Moves of the transform by others beyond this are teleports: the agent finds its floor anew.
constexpr float TELEPORT_DISTANCE = 0.01f;
// Walking is cut into moves this short, so no move crosses more than one column border.
constexpr float MAX_MOVE = 0.45f;
// Eased height change on steps, units per second; larger gaps are jumped at once.
constexpr float CLIMB_SPEED = 8.0f;
// Falling is eased too: at 12 units per second a drop of 3 cells takes a quarter of a second.
constexpr float FALL_SPEED = 12.0f;
// Just above the default DropDown of 3, so an ordinary step off a ledge is eased and only larger
// gaps jump.
constexpr float SNAP_HEIGHT = 3.5f;
constexpr float DEG = 3.14159265358979323846f / 180.0f;

// Brings an angle into -180 up to but not including 180, so a turn takes the short way round. From
// 170 to -170 the raw difference is -340: fmod(-160, 360) gives -160, adding 360 gives 200, and
// the result is 20.
float WrapSigned(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument, so negative remainders must be lifted into 0..360
    // before the shift back.
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees - 180.0f;
}

} // namespace

NavAgent::~NavAgent() = default;

void NavAgent::OnEnable() {
    if (NavWorld* world = GetEngine().System<NavWorld>()) {
        world->Register(*this);
        Place(*world, PLACE_DISTANCE);
    } else {
        _isOnSurface = false;
    }
}

void NavAgent::OnDisable() {
    // Always runs before the agent is destroyed, so the world never keeps a freed agent.
    if (NavWorld* world = GetEngine().System<NavWorld>())
        world->Unregister(*this);
    // Dropping the path here means a later enable starts from a fresh placement and cannot resume
    // corners made for an old position.
    ResetPath();
    _isOnSurface = false;
    _velocity = Vec3(0.0f);
    _currentSpeed = 0.0f;
}

NavQuerySettings NavAgent::QuerySettings(const NavWorld& world) const {
    NavQuerySettings settings = world.Settings;
    settings.AgentHeight = Height;
    settings.AgentRadius = Radius;
    return settings.Clamped();
}

bool NavAgent::IsOnSurface() const {
    return _isOnSurface && IsActiveAndEnabled();
}

// Walk refreshes the first corner after each move, so this length shrinks as the agent advances.
// It is measured in three dimensions, climbs included.
float NavAgent::RemainingDistance() const {
    if (!_hasPath)
        return _isPending ? std::numeric_limits<float>::infinity() : 0.0f;
    return _path.Length();
}

bool NavAgent::SetDestination(const Vec3& target) {
    if (!IsOnSurface())
        return false;
    _destination = target;
    // The comparison is with the target last asked for, not the last one passed in, so small
    // shifts add up: two moves of 0.15 in the same direction make 0.3 and trigger a new request.
    bool keep = (_hasPath || _isPending) && glm::length(target - _requested) <= REPATH_DISTANCE;
    // A partial path walked to its end is asked again once from where it ended: the search
    // box moved with the agent and may now reach further.
    if (keep && _hasPath && !_isPending && _path.Status == NavPathStatus::Partial &&
        _path.Corners.size() <= 1 && _cell != _requestCell)
        keep = false;
    if (!keep) {
        _requested = target;
        _isPending = true;
    }
    return true;
}

void NavAgent::ResetPath() {
    _hasPath = false;
    _isPending = false;
    _path.Clear();
    _velocity = Vec3(0.0f);
}

bool NavAgent::Warp(const Vec3& position) {
    ResetPath();
    GetTransform().SetPosition(position);
    NavWorld* world = GetEngine().System<NavWorld>();
    if (world == nullptr || !IsActiveAndEnabled()) {
        _isOnSurface = false;
        // Recorded even without a placement, so a later Settle does not take this move for a
        // teleport.
        _lastPosition = position;
        return false;
    }
    Place(*world, PLACE_DISTANCE);
    return _isOnSurface;
}

bool NavAgent::CalculatePath(const Vec3& target, NavPath& path) const {
    NavWorld* world = GetEngine().System<NavWorld>();
    if (world == nullptr || !IsOnSurface()) {
        // Cleared on failure so the caller cannot read corners left from an earlier result.
        path.Clear();
        return false;
    }
    return world->CalculatePath(StandPosition(*world), target, QuerySettings(*world), path);
}

// Uses the floor's height instead of the transform's, which may be part way through an eased step.
// Otherwise path starts and remaining lengths would wobble while the agent climbs or drops.
Vec3 NavAgent::StandPosition(const NavWorld& world) const {
    Vec3 position = GetTransform().Position();
    if (_isOnSurface)
        position.y = world.ToScene(DVec3(0.0, _cell.y, 0.0)).y;
    return position;
}

// Snaps the transform to the nearest floor with enough headroom and takes over its cell. On
// failure the transform stays where it is and only the surface flag drops. Either way the origin,
// position and revision are recorded, and Settle compares against these to decide when to try
// again.
void NavAgent::Place(NavWorld& world, float maxDistance) {
    _origin = world.Source() != nullptr ? world.Source()->GridOrigin() : DVec3(0.0);
    NavHit hit;
    if (world.SamplePosition(GetTransform().Position(), hit, maxDistance,
                             QuerySettings(world).AgentHeight)) {
        _cell = hit.Cell;
        _isOnSurface = true;
        GetTransform().SetPosition(hit.Position);
    } else {
        _isOnSurface = false;
    }
    // Read after the snap, so the agent's own correction is not seen as an outside move.
    _lastPosition = GetTransform().Position();
    _surfaceRevision = world.Surface().Revision();
    _currentSpeed = 0.0f;
}

void NavAgent::Settle(NavWorld& world) {
    const DVec3 origin = world.Source() != nullptr ? world.Source()->GridOrigin() : DVec3(0.0);
    if (origin != _origin) {
        // The grid moved under the scene (a floating origin): what was computed in scene
        // coordinates moves with it.
        const Vec3 delta(origin - _origin);
        for (Vec3& corner : _path.Corners)
            corner += delta;
        _destination += delta;
        _requested += delta;
        // Shifted as well, so an object moved by the same delta as the grid does not count as
        // teleported. The cell needs no change because it is in grid coordinates.
        _lastPosition += delta;
        _origin = origin;
    }
    const std::uint64_t revision = world.Surface().Revision();
    const bool isMoved = glm::length(GetTransform().Position() - _lastPosition) > TELEPORT_DISTANCE;
    if (!_isOnSurface) {
        // An agent off the surface searches again only after it was moved or some chunk changed;
        // repeating the same search would give the same answer.
        if (isMoved || revision != _surfaceRevision)
            Place(world, PLACE_DISTANCE);
        return;
    }
    if (isMoved) {
        Place(world, PLACE_DISTANCE);
        // The old corners start from the place the agent left, so a new path is requested.
        if (_hasPath)
            _isPending = true;
    } else if (revision != _surfaceRevision) {
        // The revision counts changes anywhere on the surface, so the agent's own floor is tested
        // before it is placed again.
        _surfaceRevision = revision;
        if (!world.Surface().IsWalkable(_cell, QuerySettings(world).AgentHeight))
            Place(world, PLACE_DISTANCE);
    }
}

// Takes a search result in grid coordinates and stores it as scene corners, along with the range
// of chunks it spans for IsPathThrough. An invalid or empty result also drops the path being
// walked.
void NavAgent::AcceptPath(NavWorld& world, NavPathStatus status,
                          const std::vector<DVec3>& corners) {
    _isPending = false;
    // SetDestination compares this with the current cell, so a finished partial path is not
    // requested again while the agent stays in the same cell.
    _requestCell = _cell;
    if (status == NavPathStatus::Invalid || corners.empty()) {
        _hasPath = false;
        _path.Clear();
        return;
    }
    _path.Status = status;
    _path.Corners.clear();
    for (const DVec3& corner : corners)
        _path.Corners.push_back(world.ToScene(corner));
    // The agent may not stand exactly on the search's start point, so the first corner is replaced
    // by its real position.
    _path.Corners[0] = StandPosition(world);
    _hasPath = true;

    // Floor, not a plain cast, because a cast rounds towards zero and would put -0.5 in cell 0
    // instead of -1.
    auto chunkOf = [](const DVec3& p) {
        return NavChunkOfCell({static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                               static_cast<int>(std::floor(p.z))});
    };
    // Starting from the requested target keeps the goal inside the range even when a partial path
    // ends far short of it.
    _pathMin = _pathMax = chunkOf(world.ToGrid(_requested));
    for (const DVec3& corner : corners) {
        const NavChunkCoord c = chunkOf(corner);
        _pathMin = {std::min(_pathMin.x, c.x), std::min(_pathMin.y, c.y),
                    std::min(_pathMin.z, c.z)};
        _pathMax = {std::max(_pathMax.x, c.x), std::max(_pathMax.y, c.y),
                    std::max(_pathMax.z, c.z)};
    }
}

bool NavAgent::IsPathThrough(const std::vector<NavChunkCoord>& chunks) const {
    // The box of the path's corners and destination, one chunk wider: a straightened leg may
    // run through a chunk next to the ones its corners lie in.
    for (const NavChunkCoord& c : chunks) {
        // With path chunks 2 to 4 on an axis, 1 to 5 match. The test is on a box, so a chunk well
        // off the walked line can match too.
        if (c.x >= _pathMin.x - 1 && c.x <= _pathMax.x + 1 && c.y >= _pathMin.y - 1 &&
            c.y <= _pathMax.y + 1 && c.z >= _pathMin.z - 1 && c.z <= _pathMax.z + 1)
            return true;
    }
    return false;
}

// Sets the speed, moves along the corners with Advance, then eases the height and turns. The time
// step must be above zero, since the velocity is divided by it.
void NavAgent::Walk(NavWorld& world, float deltaTime) {
    if (!_isOnSurface) {
        _velocity = Vec3(0.0f);
        return;
    }
    Vec3 position = GetTransform().Position();
    const Vec3 before = position;
    Vec3 direction(0.0f);
    bool isMoving = false;
    if (_hasPath && !_isStopped && Speed > 0.0f && _path.Corners.size() >= 2) {
        _path.Corners[0] = StandPosition(world);
        const float allowed = _path.Length() - std::max(StoppingDistance, 0.0f);
        if (allowed > 1e-4f) {
            isMoving = true;
            if (Acceleration > 0.0f) {
                const float change = Acceleration * deltaTime;
                // Approaches Speed from either side, so lowering Speed during a walk slows the
                // agent gradually.
                _currentSpeed = _currentSpeed < Speed ? std::min(Speed, _currentSpeed + change)
                                                      : std::max(Speed, _currentSpeed - change);
                // The highest speed that can still be braked to zero in the distance left, from v
                // * v = 2 * a * d. With acceleration 8 and 0.25 units left, the cap is 2 units per
                // second.
                if (AutoBraking)
                    _currentSpeed =
                        std::min(_currentSpeed, std::sqrt(2.0f * Acceleration * allowed));
            } else {
                _currentSpeed = Speed;
            }
            float distance = std::min(_currentSpeed * deltaTime, allowed);
            Vec3 walked = _path.Corners[0];
            // A frame's distance of 1.0 is walked as 0.45, 0.45 and 0.1, with the floor looked up
            // again whenever the column changes.
            while (distance > 1e-6f) {
                const float move = std::min(distance, MAX_MOVE);
                if (!Advance(world, move, walked, direction)) {
                    // The surface changed ahead of the path: ask again from here.
                    _isPending = true;
                    break;
                }
                distance -= move;
            }
            // Only x and z are taken over; the height is left to EaseHeight.
            position.x = walked.x;
            position.z = walked.z;
        }
    }
    // A halted agent accelerates from rest when it walks again.
    if (!isMoving)
        _currentSpeed = 0.0f;
    EaseHeight(world, position, direction, deltaTime);
    GetTransform().SetPosition(position);
    // Tells the next Settle that this move was the agent's own.
    _lastPosition = position;
    if (_hasPath && !_path.Corners.empty())
        _path.Corners[0] = StandPosition(world);
    _velocity = (position - before) / deltaTime;
    if (UpdateRotation && (direction.x != 0.0f || direction.z != 0.0f))
        TurnTowards(direction, deltaTime);
}

bool NavAgent::Advance(NavWorld& world, float distance, Vec3& position, Vec3& direction) {
    std::vector<Vec3>& corners = _path.Corners;
    Vec3 p = position;
    float left = distance;
    while (left > 1e-6f && corners.size() >= 2) {
        const Vec3 to = corners[1];
        const float dx = to.x - p.x;
        const float dz = to.z - p.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        // A corner straight above, below or at the current point gives no horizontal direction,
        // and dividing by its length would fail.
        if (length < 1e-5f) {
            corners.erase(corners.begin() + 1);
            continue;
        }
        direction = {dx / length, 0.0f, dz / length};
        // Distance left over at a corner goes into the next leg: with 0.45 to walk and the corner
        // 0.3 away, 0.15 is spent past it.
        if (length <= left) {
            p.x = to.x;
            p.z = to.z;
            left -= length;
            corners.erase(corners.begin() + 1);
        } else {
            p.x += direction.x * left;
            p.z += direction.z * left;
            left = 0.0f;
        }
    }
    const DVec3 grid = world.ToGrid(p);
    const int cx = static_cast<int>(std::floor(grid.x));
    const int cz = static_cast<int>(std::floor(grid.z));
    if (cx != _cell.x || cz != _cell.z) {
        const NavQuerySettings settings = QuerySettings(world);
        int bestY = 0;
        int bestGap = std::numeric_limits<int>::max();
        // Of the floors within reach, takes the one with the smallest height change. From y 10
        // with the default settings the range is 7 to 11; given floors at 7 and 10, the agent
        // stays level on 10. On a tie the lower floor wins, since floors arrive lowest first.
        world.Surface().ForFloors(cx, cz, _cell.y - settings.DropDown, _cell.y + settings.StepUp,
                                  [&](int y, int clearance) {
                                      if (clearance >= settings.AgentHeight &&
                                          std::abs(y - _cell.y) < bestGap) {
                                          bestGap = std::abs(y - _cell.y);
                                          bestY = y;
                                      }
                                  });
        // The caller's position and the cell are still unchanged here, so the agent remains on its
        // last valid floor.
        if (bestGap == std::numeric_limits<int>::max())
            return false;
        _cell = {cx, bestY, cz};
    }
    position = p;
    return true;
}

void NavAgent::EaseHeight(NavWorld& world, Vec3& position, const Vec3& direction,
                          float deltaTime) const {
    const float floorY = world.ToScene(DVec3(0.0, _cell.y, 0.0)).y;
    float target = floorY;
    // Rise while the body's front edge is over a step, so the climb is done by the time the
    // centre gets there.
    if ((direction.x != 0.0f || direction.z != 0.0f) && Radius > 0.0f) {
        const DVec3 probe = world.ToGrid(position + direction * Radius);
        const int px = static_cast<int>(std::floor(probe.x));
        const int pz = static_cast<int>(std::floor(probe.z));
        // Only higher floors are searched, so a drop begins once the centre has crossed the edge,
        // not when the front does.
        if (px != _cell.x || pz != _cell.z) {
            const NavQuerySettings settings = QuerySettings(world);
            world.Surface().ForFloors(
                px, pz, _cell.y + 1, _cell.y + settings.StepUp, [&](int y, int clearance) {
                    if (clearance >= settings.AgentHeight)
                        target = std::max(target, world.ToScene(DVec3(0.0, y, 0.0)).y);
                });
        }
    }
    const float gap = target - position.y;
    // Never below the floor under the centre, and a gap too big to ease is jumped at once.
    if (position.y < floorY || std::abs(gap) > SNAP_HEIGHT) {
        // A small shortfall is lifted to the floor under the centre, and any step ahead is eased
        // from there in later frames.
        position.y = std::abs(gap) > SNAP_HEIGHT ? target : floorY;
        return;
    }
    // The front edge leads the centre by Radius, so one unit must be climbed in Radius / speed
    // seconds. At speed 3.5 and radius 0.3 that needs about 11.7 units per second, more than the
    // base 8. The 0.1 minimum keeps the divisor off zero.
    const float climb = std::max(CLIMB_SPEED, _currentSpeed / std::max(Radius, 0.1f));
    const float step = (gap > 0.0f ? climb : FALL_SPEED) * deltaTime;
    // Lands exactly on the target when it is within one step, so the height does not oscillate
    // around it.
    position.y = std::abs(gap) <= step ? target : position.y + (gap > 0.0f ? step : -step);
}

void NavAgent::TurnTowards(const Vec3& direction, float deltaTime) {
    // With x first, yaw 0 faces +z and 90 faces +x.
    const float target = std::atan2(direction.x, direction.z) / DEG;
    const float current = GetTransform().EulerAngles().y;
    const float turn = WrapSigned(target - current);
    const float limit = AngularSpeed * deltaTime;
    float yaw = target;
    // An AngularSpeed of zero or less turns the agent at once.
    if (AngularSpeed > 0.0f && std::abs(turn) > limit)
        yaw = current + (turn > 0.0f ? limit : -limit);
    // Pitch and roll are set to zero, so any tilt given to the object is lost when it turns.
    GetTransform().SetRotation(QuatFromEulerDegrees({0.0f, yaw, 0.0f}));
}

} // namespace hm
