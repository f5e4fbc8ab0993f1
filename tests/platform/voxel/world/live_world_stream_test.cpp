// Starting a world and streaming it: the initialised notification, the chunks around the player,
// visibility notifications, unloading that never loses a changed chunk, and a world that comes
// out the same whatever the threads do.
#include <algorithm>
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
std::tuple<int, int, int> Key(ChunkCoord c) {
    return {c.x, c.y, c.z};
}

// Every chunk of the world that lies within the distance of the column, by coordinates.
CoordSet ChunksWithin(const VoxelWorld& world, ChunkCoord column, int distance) {
    CoordSet inside;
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
    EXPECT_EQ(inside.size() % 29u, 0u) << "29 columns within 3 chunks, each of full height";
    for (const WorldChunk* chunk : w.World->Chunks())
        EXPECT_EQ(chunk->IsHidden, inside.count(Key(chunk->Coord())) == 0);
    // The player stands on the ground (or the water) of its column, not inside it.
    const DVec3 feet = w.Runtime->FocusPosition();
    EXPECT_DOUBLE_EQ(feet.y, w.World->GetTerrainHeight(feet, true));

    w.Step(30);
    EXPECT_EQ(heard.Initialised, 1) << "initialised is raised once per world";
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
    const ChunkCoord untouched{0, ChunkOfVoxel(changed).y + 1, 0};
    ASSERT_NE(w.World->GetChunk(untouched), nullptr);
    heard.Entered.clear();

    w.Player->GetTransform().SetPosition({8.0f * 16.0f + 4.0f, 80.0f, 4.0f});
    w.StepUntilFilled();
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
    EXPECT_EQ(heard.Entered.count(Key(changedChunk)), 1u);
    EXPECT_EQ(w.World->GetChunk(changedChunk), kept);
    EXPECT_TRUE(w.World->GetVoxelAt(changed).IsEmpty());

    // A longer draw range is filled in the following frames.
    w.World->VisibleDistance = 4;
    w.StepUntilFilled();
    EXPECT_TRUE(w.Runtime->Streamer().IsFilled(w.Runtime->FocusPosition()));
    EXPECT_EQ(ChunksWithin(*w.World, {0, 0, 0}, 4).size() % 49u, 0u);
}

// Counts the chunks the world hands to detail generators, with the world's own random draws.
class RecordingDetails : public DetailGenerator {
public:
    explicit RecordingDetails(VoxelWorld& world) : _world(world) {}
    void Init() override { ++InitCount; }
    void AddDetail(WorldChunk& chunk) override {
        Seen.push_back(Key(chunk.Coord()));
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
        options.Extra = [&](LiveWorld& w, Scene&) {
            details = std::make_unique<RecordingDetails>(*w.World);
            w.World->AddDetailGenerator(*details);
        };
        LiveWorld w(folder.Path(), options);
        for (int step = 1; step <= 6; ++step) {
            w.Player->GetTransform().SetPosition({step * 24.0f, 80.0f, step * -10.0f});
            w.StepUntilFilled();
        }
        EXPECT_EQ(details->InitCount, 1);
        std::vector<std::tuple<int, int, int>> sorted = details->Seen;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << "a chunk was populated twice";
        w.World->RemoveDetailGenerator(*details);
        if (run == 0) {
            firstSeen = details->Seen;
            firstDraws = details->Draws;
        } else {
            EXPECT_EQ(details->Seen, firstSeen);
            EXPECT_EQ(details->Draws, firstDraws);
        }
    }
}

} // namespace
} // namespace hm
