// Starting a world and streaming it: the initialised notification, the chunks around the player,
// visibility notifications, unloading that never loses a changed chunk, and a world that comes
// out the same whatever the threads do.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <limits>
#include <ostream>
#include <set>
#include <tuple>
#include <vector>

#include "live_world_fixture.h"
#include "platform/voxel/world/detail_generator.h"

namespace hm {
namespace {

using test::LiveWorld;
using test::LiveWorldOptions;
using test::TempFolder;

using CoordSet = std::set<std::tuple<int, int, int>>;
// Runs whole worlds and compares the chunks they announce with the chunks that ought to be near
// the player. Notifications and RecordingDetails are hooked up through the Extra option, because
// the first frame has already run when the LiveWorld constructor returns. The tests then move the
// player, step until the streamer is filled, and check the recorded coordinates against
// ChunksWithin. Chunk coordinates are turned into tuples here so that they can be ordered, kept in
// sets and compared between runs.
std::tuple<int, int, int> Key(ChunkCoord c) {
    return {c.x, c.y, c.z};
}

// Every chunk of the world that lies within the distance of the column, by coordinates.
CoordSet ChunksWithin(const VoxelWorld& world, ChunkCoord column, int distance) {
    CoordSet inside;
    // Looks only at chunks in memory, so a chunk that was never generated is missing from the
    // result without notice; callers check separately that the area is filled. Both sides are
    // squared and the limit is inclusive: at distance 3 the column (3, 0) counts with 9 <= 9,
    // while (3, 1) with 10 does not.
    for (const WorldChunk* chunk : world.Chunks())
        if (ColumnDistanceSquared(chunk->Coord(), column) <= distance * distance)
            inside.insert(Key(chunk->Coord()));
    return inside;
}

struct Notifications {
    int Initialised = 0;
    CoordSet Entered;
    CoordSet Exited;
    std::vector<std::tuple<int, int, int>> EnterOrder;

    void Listen(VoxelWorld& world) {
        // The handlers capture this object, so it has to outlive the world. The tests ensure that
        // by declaring it before the LiveWorld, as locals are destroyed in reverse order.
        world.OnInitialised.Subscribe([this] { ++Initialised; });
        world.OnChunkEnterVisibleDistance.Subscribe([this](WorldChunk& chunk) {
            Entered.insert(Key(chunk.Coord()));
            EnterOrder.push_back(Key(chunk.Coord()));
        });
        world.OnChunkExitVisibleDistance.Subscribe(
            [this](WorldChunk& chunk) { Exited.insert(Key(chunk.Coord())); });
    }
};

class WorldStartTest : public ::testing::TestWithParam<WorldGeneratorType> {};

TEST_P(WorldStartTest, StartsInTheFirstFrameWithTheChunksAroundThePlayerAnnounced) {
    TempFolder folder;
    Notifications heard;
    LiveWorldOptions options;
    options.Type = GetParam();
    options.VisibleDistance = 3;
    options.Extra = [&](LiveWorld& w, Scene&) { heard.Listen(*w.World); };
    LiveWorld w(folder.Path(), options);

    EXPECT_EQ(heard.Initialised, 1);
    EXPECT_TRUE(w.World->IsInitialised());
    EXPECT_EQ(w.World->Generator()->Type(), GetParam());
    ASSERT_TRUE(w.Runtime->Streamer().IsFilled(w.Runtime->FocusPosition()));
    const CoordSet inside = ChunksWithin(*w.World, {0, 0, 0}, 3);
    EXPECT_EQ(heard.Entered, inside);
    // Counting the columns row by row with x² + z² <= 9 gives 7 + 2·5 + 2·5 + 2·1 = 29. The
    // remainder must be zero because each column adds the same number of chunks, whatever the
    // world's height.
    EXPECT_EQ(inside.size() % 29u, 0u) << "29 columns within 3 chunks, each of full height";
    for (const WorldChunk* chunk : w.World->Chunks())
        EXPECT_EQ(chunk->IsHidden, inside.count(Key(chunk->Coord())) == 0);
    // The player stands on the ground (or the water) of its column, not inside it.
    const DVec3 feet = w.Runtime->FocusPosition();
    EXPECT_DOUBLE_EQ(feet.y, w.World->GetTerrainHeight(feet, true));

    w.Step(30);
    EXPECT_EQ(heard.Initialised, 1) << "initialised is raised once per world";
    // The player has not moved during these frames, so no chunk may leave the visible distance.
    EXPECT_TRUE(heard.Exited.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryGenerator, WorldStartTest,
                         ::testing::Values(WorldGeneratorType::Standart, WorldGeneratorType::Island,
                                           WorldGeneratorType::Flat, WorldGeneratorType::Winter,
                                           WorldGeneratorType::Mountains),
                         [](const auto& info) {
                             return std::string(WorldGeneratorTypeName(info.param));
                         });

TEST(WorldStreamTest, ChunksFollowThePlayerAndChangedChunksAreNeverDropped) {
    TempFolder folder;
    Notifications heard;
    LiveWorldOptions options;
    options.Extra = [&](LiveWorld& w, Scene&) { heard.Listen(*w.World); };
    LiveWorld w(folder.Path(), options); // visible distance 2
    const IVec3 changed = w.Ground(3, 3);
    ASSERT_TRUE(w.World->DestroyVoxel(changed, false));
    const ChunkCoord changedChunk = ChunkOfVoxel(changed);
    // Sits directly above the changed chunk in the same column, so both are equally far from the
    // player and the edit is what sets them apart.
    const ChunkCoord untouched{0, ChunkOfVoxel(changed).y + 1, 0};
    // If this chunk were not in memory now, finding it gone later would prove nothing.
    ASSERT_NE(w.World->GetChunk(untouched), nullptr);
    heard.Entered.clear();

    // x = 132 falls in chunk 8, since 132 / 16 = 8.25. With visible distance 2 the new area spans
    // columns 6 to 10 and shares nothing with the old one, -2 to 2, so every chunk around the
    // player has to be announced anew.
    w.Player->GetTransform().SetPosition({8.0f * 16.0f + 4.0f, 80.0f, 4.0f});
    w.StepUntilFilled();
    // Filled only speaks for the chunks around the player; these further frames are stepped before
    // checking what has left.
    w.Step(5);
    const CoordSet around = ChunksWithin(*w.World, {8, 0, 0}, 2);
    EXPECT_EQ(heard.Entered, around);
    EXPECT_EQ(heard.Exited.count(Key(changedChunk)), 1u);
    EXPECT_EQ(heard.Exited.count(Key(untouched)), 1u);
    // Beyond the distance and its margin: the untouched chunk left memory, the changed one stayed.
    EXPECT_EQ(w.World->GetChunk(untouched), nullptr);
    WorldChunk* kept = w.World->GetChunk(changedChunk);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->IsHidden);
    EXPECT_TRUE(w.World->GetVoxelAt(changed).IsEmpty());

    heard.Entered.clear();
    w.Player->GetTransform().SetPosition({4.0f, 80.0f, 4.0f});
    w.StepUntilFilled();
    w.Step(2);
    // The chunk stayed in memory all along and is still announced again: entering is about
    // visibility, not about loading.
    EXPECT_EQ(heard.Entered.count(Key(changedChunk)), 1u);
    // The same pointer as before the trip shows that the chunk was kept, not dropped and built
    // again.
    EXPECT_EQ(w.World->GetChunk(changedChunk), kept);
    EXPECT_TRUE(w.World->GetVoxelAt(changed).IsEmpty());

    // A longer draw range is filled in the following frames.
    w.World->VisibleDistance = 4;
    w.StepUntilFilled();
    EXPECT_TRUE(w.Runtime->Streamer().IsFilled(w.Runtime->FocusPosition()));
    // The same count for distance 4: 9 + 2·7 + 2·7 + 2·5 + 2·1 = 49 columns.
    EXPECT_EQ(ChunksWithin(*w.World, {0, 0, 0}, 4).size() % 49u, 0u);
}

// Counts the chunks the world hands to detail generators, with the world's own random draws.
class RecordingDetails : public DetailGenerator {
public:
    explicit RecordingDetails(VoxelWorld& world) : _world(world) {}
    void Init() override { ++InitCount; }
    void AddDetail(WorldChunk& chunk) override {
        Seen.push_back(Key(chunk.Coord()));
        // The draw comes from the world's shared random sequence, so the recorded values also
        // change if something else draws in between, even when the chunks arrive in the same
        // order.
        Draws.push_back(_world.RandomRange(0, 16));
    }
    int InitCount = 0;
    std::vector<std::tuple<int, int, int>> Seen;
    std::vector<int> Draws;

private:
    VoxelWorld& _world;
};

TEST(WorldStreamTest, DetailGeneratorsSeeEachChunkOnceInTheSameOrderEveryRun) {
    std::vector<std::tuple<int, int, int>> firstSeen;
    std::vector<int> firstDraws;
    for (int run = 0; run < 2; ++run) {
        TempFolder folder;
        std::unique_ptr<RecordingDetails> details;
        LiveWorldOptions options;
        // The generator needs a reference to the world, so it can only be made once the world
        // exists, yet it must be registered before the first chunks are populated.
        options.Extra = [&](LiveWorld& w, Scene&) {
            details = std::make_unique<RecordingDetails>(*w.World);
            w.World->AddDetailGenerator(*details);
        };
        LiveWorld w(folder.Path(), options);
        for (int step = 1; step <= 6; ++step) {
            // Each step moves the player one and a half chunks along x and less than one along z,
            // so new chunks keep coming in while earlier ones fall behind.
            w.Player->GetTransform().SetPosition({step * 24.0f, 80.0f, step * -10.0f});
            w.StepUntilFilled();
        }
        EXPECT_EQ(details->InitCount, 1);
        std::vector<std::tuple<int, int, int>> sorted = details->Seen;
        // Sorting a copy brings repeated coordinates next to each other for adjacent_find; Seen
        // itself keeps its order for the comparison between the runs.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << "a chunk was populated twice";
        w.World->RemoveDetailGenerator(*details);
        // The first run sets the reference and the second must match it, however differently the
        // threads were scheduled.
        if (run == 0) {
            firstSeen = details->Seen;
            firstDraws = details->Draws;
        } else {
            EXPECT_EQ(details->Seen, firstSeen);
            EXPECT_EQ(details->Draws, firstDraws);
        }
    }
}

// Waiting for the fill alone is not enough for a world that depends only on the walk: chunks
// still queued, or far ones not yet unloaded, would be settled by however many frames the next
// leg happens to take.
bool IsSettled(LiveWorld& w) {
    const DVec3 focus = w.Runtime->FocusPosition();
    if (!w.Runtime->Streamer().IsFilled(focus) || w.Runtime->Streamer().PendingCount() != 0)
        return false;
    const ChunkCoord column{ChunkOfPosition(focus).x, 0, ChunkOfPosition(focus).z};
    const int keep = w.Runtime->Streamer().VisibleDistance() + w.Runtime->Streamer().UnloadMargin;
    for (const WorldChunk* chunk : w.World->Chunks())
        if (!chunk->IsModified && ColumnDistanceSquared(chunk->Coord(), column) > keep * keep)
            return false;
    return true;
}

void AddCoords(test::Fnv1a64& fnv, const std::vector<std::tuple<int, int, int>>& coords) {
    fnv.AddUint(coords.size(), 4);
    for (const auto& [x, y, z] : coords) {
        fnv.AddInt32(x);
        fnv.AddInt32(y);
        fnv.AddInt32(z);
    }
}

// No case runs without workers: the streamer generates on the main thread only where the
// platform refuses to start threads, and no count asks for that.
struct WorkerCountCase {
    const char* Name;
    std::size_t Threads; // as the runtime takes it: 0 is every hardware thread but the main one

    // Test names and messages show the count, not the bytes of the case.
    friend void PrintTo(const WorkerCountCase& c, std::ostream* out) {
        *out << "workerThreads " << c.Threads;
    }
};

class WorldStreamDeterminismTest : public ::testing::TestWithParam<WorkerCountCase> {};

// The hash of the walk below with seed 77 and the game's Standart world. Update it only when
// generation or streaming is meant to change the world; any other change to it is the fault
// this test is here to catch.
constexpr std::uint64_t WALK_WORLD_HASH = 0x0349e4ed4ee5fa08ull;

TEST_P(WorldStreamDeterminismTest, AWalkGivesThePinnedWorldWhateverTheWorkerCount) {
    TempFolder folder;
    Notifications heard;
    std::unique_ptr<RecordingDetails> details;
    LiveWorldOptions options;
    options.WorkerThreads = GetParam().Threads;
    options.Extra = [&](LiveWorld& w, Scene&) {
        heard.Listen(*w.World);
        details = std::make_unique<RecordingDetails>(*w.World);
        w.World->AddDetailGenerator(*details);
    };
    LiveWorld w(folder.Path(), options);
    // A changed chunk stays in memory when the walk leaves it behind.
    ASSERT_TRUE(w.World->DestroyVoxel(w.Ground(3, 3), false));

    test::Fnv1a64 fnv;
    // Out beyond the unload distance, then back over ground that was unloaded and is made again.
    const std::vector<Vec3> walk = {{24.0f, 80.0f, -10.0f},  {48.0f, 80.0f, -20.0f},
                                    {72.0f, 80.0f, -30.0f},  {96.0f, 80.0f, -40.0f},
                                    {120.0f, 80.0f, -50.0f}, {144.0f, 80.0f, -60.0f},
                                    {72.0f, 80.0f, -30.0f},  {4.0f, 80.0f, 4.0f}};
    for (const Vec3& at : walk) {
        w.Player->GetTransform().SetPosition(at);
        ASSERT_TRUE(w.StepUntil([&] { return IsSettled(w); },
                                "settled (filled, nothing queued, far chunks unloaded)"));
        // Which chunks were announced on each leg; the order within a frame follows the
        // world's chunk list, which unloading reorders, so only the sets are pinned.
        AddCoords(fnv, {heard.Entered.begin(), heard.Entered.end()});
        AddCoords(fnv, {heard.Exited.begin(), heard.Exited.end()});
        heard.Entered.clear();
        heard.Exited.clear();
    }
    w.World->RemoveDetailGenerator(*details);
    EXPECT_EQ(details->InitCount, 1);
    AddCoords(fnv, details->Seen);
    fnv.AddUint(details->Draws.size(), 4);
    for (int draw : details->Draws)
        fnv.AddInt32(draw);
    fnv.AddUint(test::HashWorld(*w.World), 8);
    EXPECT_EQ(fnv.Value, WALK_WORLD_HASH)
        << "the walk hashes to " << std::hex << std::showbase << fnv.Value;
}

// Chunks of a world file may lie at any column a 32-bit voxel position reaches; their distance
// must not wrap around.
TEST(WorldStreamTest, ColumnDistancesHoldOverTheWholeRangeOfAWorldFile) {
    constexpr int FAR = 134217720; // the last chunk column inside 32-bit voxel positions
    struct Case {
        ChunkCoord a;
        ChunkCoord b;
        std::int64_t expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, 5, -4}, 25},
        {{FAR, 0, FAR}, {0, 0, 0}, 2 * std::int64_t{FAR} * FAR},
        {{-FAR, 0, -FAR}, {FAR, 0, FAR}, 8 * std::int64_t{FAR} * FAR},
        {{62500000, 0, 62500000}, {0, 0, 0}, 2 * std::int64_t{62500000} * 62500000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnDistanceSquared(c.a, c.b), c.expected) << c.a.x << " to " << c.b.x;
}

// A player whose position no voxel can have streams around the origin instead of handing a NaN
// or a far float to the integer chunk arithmetic.
TEST(WorldStreamTest, AFocusThatIsNoPlaceStreamsAroundTheOrigin) {
    TempFolder folder;
    LiveWorld w(folder.Path());
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f}) {
        w.Player->GetTransform().SetPosition({bad, 80.0f, bad});
        EXPECT_EQ(w.Runtime->FocusPosition(), DVec3(0.5, 0.0, 0.5)) << bad;
        w.Step(3);
    }
}

// Joining in step, a frame takes the same chunks whatever the worker count, so a headless run
// sees the same world at every frame, not only once everything has settled.
TEST(WorldStreamTest, JoiningInStepGivesTheSameChunksEveryFrameWhateverTheWorkerCount) {
    using Coords = std::vector<std::tuple<int, int, int>>;
    std::vector<std::vector<Coords>> runs; // per run, the chunks in memory after each frame
    for (const std::size_t threads : {std::size_t{1}, std::size_t{4}}) {
        TempFolder folder;
        LiveWorldOptions options;
        options.WorkerThreads = threads;
        LiveWorld w(folder.Path(), options);
        w.Runtime->Streamer().IsJoinWaiting = true;
        w.Runtime->IntegrationBudget = 3;
        w.Player->GetTransform().SetPosition({90.0f, 80.0f, -40.0f});
        std::vector<Coords> frames;
        for (int frame = 0; frame < 40; ++frame) {
            w.Step(1);
            Coords coords;
            for (const WorldChunk* chunk : w.World->Chunks())
                coords.emplace_back(chunk->Coord().x, chunk->Coord().y, chunk->Coord().z);
            std::sort(coords.begin(), coords.end());
            frames.push_back(std::move(coords));
        }
        runs.push_back(std::move(frames));
    }
    EXPECT_TRUE(runs[0] == runs[1]) << "the chunks a frame holds depend on the worker count";
}

INSTANTIATE_TEST_SUITE_P(WorkerCounts, WorldStreamDeterminismTest,
                         ::testing::Values(WorkerCountCase{"AllButOne", 0},
                                           WorkerCountCase{"One", 1}, WorkerCountCase{"Two", 2},
                                           WorkerCountCase{"Four", 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace hm
