// Agents: walking around obstacles to a target, stopping, warping, joining land that becomes
// ready, following the ground's height, repathing when the way closes, the per-frame budget.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "nav_test_world.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/nav/box_nav_source.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_world.h"

namespace hm::test {
namespace {

// A fixed step lets frame counts read as time: 60 frames are one second, and an agent at Speed 4
// covers at most 4 / 60, about 0.067 units, in each.
constexpr float DT = 1.0f / 60.0f;

// Narrows the double position from Stand to the float vector that transforms and agents take.
Vec3 StandAt(int x, int y, int z) {
    return Vec3(Stand(x, y, z));
}

// Leaves height out, so arrival is judged on the ground plane alone; tests that care about y check
// it separately.
float FlatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

class NavAgentTest : public ::testing::Test {
protected:
    // Fills the source but builds no chunk, so a test can still add walls or stairs before
    // Build(), or leave the land unready on purpose.
    void SetUp() override {
        FillGround(source);
        world.SetSource(&source);
    }
    void Build() { BuildAll(world.Surface(), source); }
    // Positions the object before adding the component, so the agent starts out where the test
    // wants it and IsOnSurface can be checked before the first tick.
    NavAgent& MakeAgent(const Vec3& position) {
        GameObject& go = engine.PersistentScene().CreateObject("Creature");
        go.GetTransform().SetPosition(position);
        NavAgent& agent = go.AddComponent<NavAgent>();
        agent.Speed = 4.0f;
        return agent;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Tick(DT);
    }
    static Vec3 PositionOf(const NavAgent& agent) { return agent.GetTransform().Position(); }
    // A wall three high across the whole world at x = 8..9, with a doorway two wide at gapZ.
    void WallAcross(int gapZ) {
        // The upper corner of a box is exclusive, so 8 to 10 fills cells 8 and 9. The wall has to
        // come first: the second call carves the doorway out of it, clearing z = gapZ and gapZ +
        // 1.
        source.FillBox({8, GROUND, WORLD_MIN.z}, {10, GROUND + 3, WORLD_MIN.z + WORLD_SIZE.z});
        source.FillBox({8, GROUND, gapZ}, {10, GROUND + 3, gapZ + 2}, false);
    }
    // Tests the cell half a unit above the feet, so an agent whose y rounds to just under the
    // floor is not taken to be inside the ground. floor is needed because a cast alone would move
    // -0.5 into cell 0 instead of -1.
    bool IsInsideSolid(const Vec3& p) const {
        return source.IsSolid(static_cast<int>(std::floor(p.x)),
                              static_cast<int>(std::floor(p.y + 0.5f)),
                              static_cast<int>(std::floor(p.z)));
    }

    // Declaration order matters: the nav world takes a reference to the engine and is given a
    // pointer to the source, so it is declared last and destroyed first.
    Engine engine;
    BoxNavSource source{WORLD_MIN, WORLD_SIZE};
    NavWorld world{engine};
};

TEST_F(NavAgentTest, WalksAroundAWallAndStopsWithinItsStoppingDistance) {
    WallAcross(20);
    Build();
    NavAgent& agent = MakeAgent(StandAt(4, GROUND, 5));
    agent.StoppingDistance = 0.5f;
    const Vec3 target = StandAt(14, GROUND, 5);
    ASSERT_TRUE(agent.IsOnSurface());
    ASSERT_TRUE(agent.SetDestination(target));
    // SetDestination only queues a request. Until a tick serves it the length of the route is
    // unknown, which shows as infinity rather than 0, since 0 would look like arrival.
    EXPECT_TRUE(agent.IsPathPending());
    EXPECT_EQ(agent.RemainingDistance(), std::numeric_limits<float>::infinity());

    Frames(1);
    ASSERT_FALSE(agent.IsPathPending());
    ASSERT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    float remaining = agent.RemainingDistance();
    // Straight through the wall would be 10 units. By the doorway it is two legs of about sqrt(4^2
    // + 15^2), or 15.5, plus the wall's thickness of 2.
    EXPECT_GT(remaining, 30.0f) << "round by the doorway at z 20";

    int moving = 0;
    int facing = 0;
    float farthestZ = 0.0f;
    // Twenty seconds at Speed 4 allow 80 units, more than twice the route, so running out of
    // frames means the agent got stuck.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        // Game code sets the same destination every frame; that must not restart the path.
        ASSERT_TRUE(agent.SetDestination(target));
        Frames(1);
        ASSERT_FALSE(agent.IsPathPending());
        const float now = agent.RemainingDistance();
        ASSERT_LE(now, remaining + 1e-4f) << "frame " << frame;
        remaining = now;
        const Vec3 p = PositionOf(agent);
        ASSERT_FALSE(IsInsideSolid(p)) << "frame " << frame << " at " << p.x << ", " << p.z;
        farthestZ = std::max(farthestZ, p.z);
        const Vec3 v = agent.Velocity();
        // Facing is only judged at a clear walking speed. The walk counts as over at a velocity of
        // exactly zero, and not in the first frames, so a slow start cannot end the loop early.
        if (glm::length(v) > 0.5f) {
            ++moving;
            facing += glm::dot(agent.GetTransform().Forward(), glm::normalize(v)) > 0.95f ? 1 : 0;
        } else if (frame > 2 && v == Vec3(0.0f)) {
            break;
        }
    }
    EXPECT_LE(agent.RemainingDistance(), agent.StoppingDistance + 1e-3f);
    EXPECT_LE(FlatDistance(PositionOf(agent), target), agent.StoppingDistance + 1e-3f);
    // The lower bound shows that the agent halts at the edge of its stopping distance instead of
    // walking on to the target.
    EXPECT_GT(FlatDistance(PositionOf(agent), target), agent.StoppingDistance - 0.05f);
    EXPECT_GT(farthestZ, 19.0f) << "went through the doorway";
    EXPECT_GT(facing, moving * 3 / 4) << "turns to face the way it goes";
}

TEST_F(NavAgentTest, StopResumeAndResetPath) {
    Build();
    NavAgent& agent = MakeAgent(StandAt(0, GROUND, 5));
    agent.SetDestination(StandAt(30, GROUND, 5));
    Frames(30);
    ASSERT_GT(PositionOf(agent).x, 1.0f);

    agent.Stop();
    // One frame passes before the position is recorded, so the comparison below covers only frames
    // after the stop has taken effect.
    Frames(1);
    const Vec3 stopped = PositionOf(agent);
    const float remaining = agent.RemainingDistance();
    Frames(20);
    EXPECT_EQ(PositionOf(agent), stopped);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), remaining);

    agent.Resume();
    Frames(10);
    EXPECT_GT(PositionOf(agent).x, stopped.x);

    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    const Vec3 reset = PositionOf(agent);
    Frames(10);
    EXPECT_EQ(PositionOf(agent), reset);

    // A time scale of 0 freezes walking too.
    agent.SetDestination(StandAt(30, GROUND, 5));
    // No frame has run since the path was reset, so the position must still equal the one saved
    // there. Path requests do not wait on scaled time.
    engine.GetTime().timeScale = 0.0f;
    Frames(10);
    EXPECT_EQ(PositionOf(agent), reset);
    EXPECT_TRUE(agent.HasPath()) << "the path is still served";
}

TEST_F(NavAgentTest, WarpPlacesOnTheSurfaceOrLeavesTheAgentOffIt) {
    Build();
    NavAgent& agent = MakeAgent(StandAt(0, GROUND, 0));
    agent.SetDestination(StandAt(10, GROUND, 0));
    Frames(1);

    // Half a unit above the floor is near enough to snap down, and the warp also drops the path
    // that was being followed.
    ASSERT_TRUE(agent.Warp(StandAt(20, GROUND, 20) + Vec3(0.0f, 0.5f, 0.0f)));
    EXPECT_EQ(PositionOf(agent), StandAt(20, GROUND, 20));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(agent.IsOnSurface());

    const Vec3 sky = StandAt(3, GROUND + 10, 3);
    // Ten units up there is no floor in reach. The object moves there all the same; the false
    // result says only that the agent is off the surface, where it refuses both destinations and
    // path calculations.
    EXPECT_FALSE(agent.Warp(sky));
    EXPECT_EQ(PositionOf(agent), sky);
    EXPECT_FALSE(agent.IsOnSurface());
    EXPECT_FALSE(agent.SetDestination(StandAt(10, GROUND, 0)));
    NavPath path;
    EXPECT_FALSE(agent.CalculatePath(StandAt(10, GROUND, 0), path));

    ASSERT_TRUE(agent.Warp(StandAt(3, GROUND, 3)));
    ASSERT_TRUE(agent.CalculatePath(StandAt(10, GROUND, 0), path));
    EXPECT_EQ(path.Status, NavPathStatus::Complete);
    EXPECT_FALSE(agent.HasPath()) << "calculating does not follow";

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnSurface());
    EXPECT_FALSE(agent.Warp(StandAt(5, GROUND, 5))) << "a disabled agent only moves its object";
    EXPECT_EQ(PositionOf(agent), StandAt(5, GROUND, 5));
    // Enabling looks for the surface again at once, without a tick, at the spot the disabled warp
    // left the object.
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnSurface());
}

TEST_F(NavAgentTest, AgentOnLandNotYetReadyStandsOnItOnceItsChunkIsBuilt) {
    NavAgent& agent = MakeAgent(StandAt(4, GROUND, 4));
    EXPECT_FALSE(agent.IsOnSurface());
    EXPECT_FALSE(agent.SetDestination(StandAt(8, GROUND, 8)));
    Frames(3);
    EXPECT_FALSE(agent.IsOnSurface());

    EXPECT_FALSE(world.IsChunkReady(world.ChunkAt(PositionOf(agent))));
    // The chunk is ready as soon as this returns; the agent is given one tick to find the floor
    // under it.
    world.BuildChunk({0, 0, 0});
    EXPECT_TRUE(world.IsChunkReady(world.ChunkAt(PositionOf(agent))));
    Frames(1);
    EXPECT_TRUE(agent.IsOnSurface());
    EXPECT_TRUE(agent.SetDestination(StandAt(8, GROUND, 8)));
}

TEST(NavAgentJoinTest, AgentsEnabledBeforeTheNavWorldExistedJoinIt) {
    Engine engine;
    GameObject& go = engine.PersistentScene().CreateObject("Early");
    go.GetTransform().SetPosition(StandAt(3, GROUND, 3));
    NavAgent& agent = go.AddComponent<NavAgent>();
    EXPECT_FALSE(agent.IsOnSurface());

    // The world picks up agents that already exist while it is constructed, hence the count of 1
    // before any source is set or frame run.
    NavWorld world(engine);
    EXPECT_EQ(world.AgentCount(), 1u);
    BoxNavSource source(WORLD_MIN, WORLD_SIZE);
    FillGround(source);
    world.SetSource(&source);
    BuildAll(world.Surface(), source);
    engine.Tick(DT);
    EXPECT_TRUE(agent.IsOnSurface());
    ASSERT_TRUE(agent.SetDestination(StandAt(10, GROUND, 3)));
    // Speed keeps its default here, so the three seconds require an average of at least 7 / 3,
    // about 2.3 units per second.
    for (int i = 0; i < 180; ++i)
        engine.Tick(DT);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), StandAt(10, GROUND, 3)), 1e-3f);
}

TEST_F(NavAgentTest, FollowsTheGroundUpAStaircase) {
    // Columns x = 6 to 9 rise to GROUND + 1 up to GROUND + 4, one voxel at a time, and the plateau
    // from x = 10 continues at the last height.
    for (int i = 0; i < 4; ++i)
        source.FillBox({6 + i, GROUND, WORLD_MIN.z},
                       {7 + i, GROUND + i + 1, WORLD_MIN.z + WORLD_SIZE.z});
    source.FillBox({10, GROUND, WORLD_MIN.z},
                   {WORLD_MIN.x + WORLD_SIZE.x, GROUND + 4, WORLD_MIN.z + WORLD_SIZE.z});
    Build();
    NavAgent& agent = MakeAgent(StandAt(2, GROUND, 5));
    const Vec3 target = StandAt(16, GROUND + 4, 5);
    agent.SetDestination(target);
    float lastY = PositionOf(agent).y;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Frames(1);
        const Vec3 p = PositionOf(agent);
        ASSERT_GE(p.y, lastY - 1e-5f) << "only climbs";
        ASSERT_FALSE(IsInsideSolid(p)) << "frame " << frame;
        lastY = p.y;
    }
    EXPECT_LT(FlatDistance(PositionOf(agent), target), 1e-3f);
    EXPECT_FLOAT_EQ(PositionOf(agent).y, GROUND + 4.0f);
}

TEST_F(NavAgentTest, ClosingTheWayAheadMakesTheAgentAskAgain) {
    WallAcross(4);
    Build();
    NavAgent& agent = MakeAgent(StandAt(0, GROUND, 4));
    agent.SetDestination(StandAt(16, GROUND, 4));
    Frames(20);
    ASSERT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    // Twenty frames cover at most 1.33 units, so the doorway closes while it is still ahead of the
    // agent.
    ASSERT_LT(PositionOf(agent).x, 7.0f);

    source.FillBox({8, GROUND, 4}, {10, GROUND + 3, 6});
    // Editing the source does not update the surface by itself. Without these marks the old floor
    // in the doorway would remain and the path would stay Complete.
    for (int z = 4; z < 6; ++z)
        for (int x = 8; x < 10; ++x)
            world.MarkDirty({x, GROUND, z});
    Frames(1);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial) << "new path, served in the same frame";
    Frames(60 * 5);
    const Vec3 p = PositionOf(agent);
    // The wall begins at x = 8, so the closest reachable cell is x = 7 and the agent has to end
    // between those two.
    EXPECT_LT(p.x, 8.0f);
    EXPECT_GT(p.x, 7.0f) << "waits at the wall, as close as it gets";
    EXPECT_FALSE(IsInsideSolid(p));
}

TEST_F(NavAgentTest, PathsAreServedWithinTheFrameBudgetInTurn) {
    Build();
    world.MaxPathsPerFrame = 2;
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        agents.push_back(&MakeAgent(StandAt(i * 2, GROUND, 0)));
        agents.back()->SetDestination(StandAt(i * 2, GROUND, 20));
    }
    auto pending = [&] {
        int n = 0;
        for (const NavAgent* a : agents)
            n += a->IsPathPending() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(pending(), 5);
    Frames(1);
    EXPECT_EQ(pending(), 3);
    // The first two ask again; the waiting ones still go first.
    agents[0]->SetDestination(StandAt(0, GROUND, 30));
    agents[1]->SetDestination(StandAt(2, GROUND, 30));
    // The queue now holds agents 2, 3, 4, 0, 1. This frame serves 2 and 3, the next 4 and 0, and
    // the last one 1, which is why two more frames empty it.
    Frames(1);
    EXPECT_EQ(pending(), 3);
    EXPECT_FALSE(agents[2]->IsPathPending());
    EXPECT_FALSE(agents[3]->IsPathPending());
    Frames(2);
    EXPECT_EQ(pending(), 0);
}

TEST_F(NavAgentTest, KeepsWalkingWhenTheGridOriginMoves) {
    const DVec3 first{-100.0, 0.0, 40.0};
    source.SetGridOrigin(first);
    Build();
    // The offset is added in double and narrowed afterwards, in the same way for start and target.
    NavAgent& agent = MakeAgent(Vec3(Stand(0, GROUND, 5) + first));
    agent.SetDestination(Vec3(Stand(20, GROUND, 5) + first));
    Frames(60);
    const float remaining = agent.RemainingDistance();
    ASSERT_GT(remaining, 5.0f);

    // The world moves its pivot and shifts the scene's objects with it.
    const DVec3 second{-60.0, 0.0, 10.0};
    source.SetGridOrigin(second);
    // Both shifts must happen before the next tick. They differ by (40, 0, -30), so with only one
    // applied the agent would be 50 units away from its own path.
    agent.GetTransform().Translate(Vec3(second - first));
    Frames(1);
    // One frame's step is about 0.067, more than the tolerance of 0.05, so an agent that paused
    // for the move would fail here as well.
    EXPECT_NEAR(agent.RemainingDistance(), remaining - 4.0f * DT, 0.05f);
    Frames(60 * 6);
    EXPECT_LT(FlatDistance(PositionOf(agent), Vec3(Stand(20, GROUND, 5) + second)), 1e-3f);
}

} // namespace
} // namespace hm::test
