// The spawner's rules over a flat field, and creatures leaving and coming back with their
// chunk, through the world file's "ChunkData" record too.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creatures/chunk_data_saver.h"
#include "creatures/chunk_mobs.h"
#include "creatures/mobs_generator.h"
#include "creatures_scene.h"
#include "platform/json/json.h"
#include "platform/voxel/world/world_chunk.h"
#include "worlds/world_settings.h"

namespace hm {
namespace {

using test::FIELD;
using test::GROUND;

// Without a terrain generator every place has the empty biome name.
constexpr const char* FIELD_BIOME = "";

// One aggressive and one harmless kind, both allowed in the nameless biome, so a refused spawn
// comes from the rule under test and not from the biome. The upper distance of 1000 takes in the
// whole field from the player's corner, which leaves the lower one for tests to vary.
MobsGeneratorSettings Spawner(float chance, float minDistance) {
    MobsGeneratorSettings s;
    s.PersentToSpawn = chance;
    s.MinDistanceToSpawnAroundPlayer = minDistance;
    s.MaxDistanceToSpawnAroundPlayer = 1000.0f;
    s.AgressiveMobs = {{"Zombie", {FIELD_BIOME}}};
    s.HarmlessMobs = {{"Cow", {FIELD_BIOME}}};
    return s;
}

class SpawningTest : public test::CreaturesScene {
protected:
    // The builder lambda holds its own copies of both arguments, so it does not depend on this
    // call's parameters staying alive.
    void LoadWith(MobsGeneratorSettings settings, bool isWaitingForFile = false) {
        Load([settings, isWaitingForFile](Scene& scene, VoxelWorld& world) {
            world.GetGameObject().AddComponent<MobsGenerator>(settings);
            if (isWaitingForFile)
                scene.CreateObject("WorldSettings").AddComponent<WorldSettings>().IsNeedLoadGame =
                    true;
        });
        // The player stands far off, in a corner of the field.
        PutPlayer({-150.5f, GROUND, -150.5f});
    }
    MobsGenerator& Generator() { return *World().GetGameObject().GetComponent<MobsGenerator>(); }

    // Every chunk of the field's ground layer offered to the spawner, row by row; the pools
    // of what came, in order.
    std::vector<std::string> OfferField() {
        // A spawn shows as a rise in the chunk's count, so creatures already there are not
        // reported. The new one is read from the back of the list, which relies on spawns being
        // appended. The fixed visiting order lets a test check the rotation by index.
        std::vector<std::string> spawned;
        for (int cz = -FIELD; cz <= FIELD; ++cz) {
            for (int cx = -FIELD; cx <= FIELD; ++cx) {
                WorldChunk& chunk = *World().GetChunk(ChunkCoord{cx, 0, cz});
                const int before = CountMobsInChunk(chunk);
                Generator().AddDetail(chunk);
                if (CountMobsInChunk(chunk) > before)
                    spawned.push_back(
                        dynamic_cast<Enemy*>(chunk.Mobs->back().Get())->GetPoolName());
            }
        }
        return spawned;
    }
};

TEST_F(SpawningTest, TheChanceGatesEverySpawn) {
    struct Case {
        float chance;
        bool isAnySpawned;
    };
    // Only the two ends of the range are used, since there the outcome does not hang on a random
    // draw.
    for (const Case c : {Case{0.0f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.chance);
        LoadWith(Spawner(c.chance, 0.5f));
        EXPECT_EQ(!OfferField().empty(), c.isAnySpawned);
    }
}

TEST_F(SpawningTest, ThreeHarmlessSpawnsComeBeforeEachAggressiveOne) {
    LoadWith(Spawner(1.0f, 0.5f));
    const std::vector<std::string> spawned = OfferField();
    // Two full rounds of four are needed below; stopping here also keeps the loop from indexing
    // past the end.
    ASSERT_GE(spawned.size(), 8u);
    // Indexes 3 and 7 leave a remainder of 3 and must be zombies; 0 to 2 and 4 to 6 must be cows.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(spawned[i], i % 4 == 3 ? "Zombie" : "Cow") << i;
    // Each spawn joined its chunk and stands on the field.
    const WorldChunk& first = *World().GetChunk(ChunkCoord{-FIELD, 0, -FIELD});
    ASSERT_TRUE(first.Mobs && !first.Mobs->empty());
    const auto* mob = dynamic_cast<const Enemy*>(first.Mobs->front().Get());
    EXPECT_EQ(mob->CurrentChunk.Get(), &first);
    EXPECT_NEAR(mob->GetTransform().Position().y, GROUND, 0.01f);
}

TEST_F(SpawningTest, DesertsSpawnOnlyAggressiveCreaturesAndLeaveTheRotationAlone) {
    MobsGeneratorSettings settings = Spawner(1.0f, 0.5f);
    // Naming the empty biome a desert turns the whole field into one.
    settings.DesertBiomes = {FIELD_BIOME};
    LoadWith(settings);
    const std::vector<std::string> spawned = OfferField();
    ASSERT_FALSE(spawned.empty());
    for (const std::string& pool : spawned)
        EXPECT_EQ(pool, "Zombie");
    // Still zero after a whole field of zombies: desert spawns do not move the counter behind the
    // three-to-one rotation.
    EXPECT_EQ(Generator().CountMissingAgressiveEnemy(), 0);
}

TEST_F(SpawningTest, AFullChunkNearSpawnsOrAWorldStillLoadingGetsNoCreature) {
    LoadWith(Spawner(1.0f, 0.5f));
    // Chance 1 and a small minimum distance leave the limit of three as the reason for refusal.
    // The cows stand at x 2.5, 4.5 and 6.5, all inside this chunk.
    WorldChunk& chunk = *World().GetChunk(ChunkCoord{0, 0, 0});
    for (int i = 0; i < 3; ++i)
        AddMobToChunk(chunk, Take("Cow", {2.5f + 2.0f * i, GROUND, 2.5f}));
    Generator().AddDetail(chunk);
    EXPECT_EQ(CountMobsInChunk(chunk), 3);
    EXPECT_EQ(Generator().SpawnCount(), 0);

    // Two neighbouring chunks: the second target lies too near the first spawn.
    LoadWith(Spawner(1.0f, 40.0f));
    // Chunks are 16 blocks wide, so two points in these neighbours are at most 32 apart along x
    // and 16 along z, about 35.8 in all, which is under 40. The player is over 200 away and cannot
    // be what blocks the second spawn.
    Generator().AddDetail(*World().GetChunk(ChunkCoord{0, 0, 0}));
    Generator().AddDetail(*World().GetChunk(ChunkCoord{1, 0, 0}));
    EXPECT_EQ(Generator().SpawnCount(), 1);

    // The same settings fill the field when no file is awaited, so the flag alone accounts for the
    // empty result.
    LoadWith(Spawner(1.0f, 0.5f), true);
    EXPECT_TRUE(OfferField().empty());
}

class ChunkRecordsTest : public test::CreaturesScene {
protected:
    void SetUp() override {
        Load([](Scene& scene, VoxelWorld&) {
            scene.CreateObject("ChunkDataSaver").AddComponent<ChunkDataSaver>();
        });
    }
    ChunkDataSaver& Saver() {
        return *engine.ActiveScene()->FindFirstActiveComponent<ChunkDataSaver>();
    }
    WorldChunk& Chunk(int cx, int cz) { return *World().GetChunk(ChunkCoord{cx, 0, cz}); }
    // The home chunk is the one passed in, not worked out from `at`, so a test can place a
    // creature outside the chunk it belongs to.
    Enemy& AddTo(WorldChunk& chunk, const std::string& pool, Vec3 at, int health) {
        Enemy& mob = Take(pool, at);
        AddMobToChunk(chunk, mob);
        mob.CurrentChunk = chunk;
        mob.SetCurrentHealth(health);
        return mob;
    }
    // Keeps the chunk's order, and treats a list that was never made like an empty one.
    std::vector<Enemy*> Live(const WorldChunk& chunk) {
        std::vector<Enemy*> mobs;
        if (chunk.Mobs)
            for (const Ref<Component>& m : *chunk.Mobs)
                mobs.push_back(dynamic_cast<Enemy*>(m.Get()));
        return mobs;
    }
};

TEST_F(ChunkRecordsTest, CreaturesLeaveWithTheirChunkAndComeBackAsTheyWere) {
    WorldChunk& chunk = Chunk(0, 0);
    Enemy& cow = AddTo(chunk, "Cow", {3.5f, GROUND, 3.5f}, 7);
    // Wandered into the next chunk, it still belongs to the one it was spawned in.
    AddTo(chunk, "Zombie", {20.5f, GROUND, 3.5f}, 4);
    cow.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    cow.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});

    // Raising the event by hand stands in for the player walking away; the saver answers it by
    // turning live creatures into records.
    World().OnChunkExitVisibleDistance.Raise(chunk);
    EXPECT_TRUE(Live(chunk).empty());
    EXPECT_TRUE(chunk.IsNotEmpty);
    // The object is switched off rather than destroyed, so the `cow` reference can still be used
    // here.
    EXPECT_FALSE(cow.GetGameObject().ActiveSelf());
    ASSERT_EQ(Saver().CurrentMobsData().at(chunk.Coord()).size(), 2u);

    World().OnChunkEnterVisibleDistance.Raise(chunk);
    // The creatures are looked for only after two frames, so their return need not be complete
    // when the event call ends.
    Frames(2);
    const std::vector<Enemy*> back = Live(chunk);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->GetPoolName(), "Cow");
    EXPECT_NEAR(glm::length(back[0]->GetTransform().Position() - Vec3{3.5f, GROUND, 3.5f}), 0.0f,
                0.01f);
    EXPECT_NEAR(back[0]->GetTransform().LocalEulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(back[0]->GetTransform().LocalScale(), Vec3(1.5f));
    EXPECT_EQ(back[0]->GetCurrentHealth(), 7);
    EXPECT_EQ(back[1]->GetPoolName(), "Zombie");
    EXPECT_EQ(back[1]->GetCurrentHealth(), 4);
    // At x 20.5 the zombie stands in chunk 1 (16 to 32), yet it returns to chunk 0.
    EXPECT_EQ(back[1]->CurrentChunk.Get(), &chunk);
}

TEST_F(ChunkRecordsTest, TheWorldFileKeepsRecordsOfChunksOutOfViewLiveOnesAndMarkers) {
    WorldChunk& away = Chunk(0, 0);
    WorldChunk& near = Chunk(1, 1);
    AddTo(away, "Cow", {3.5f, GROUND, 3.5f}, 6);
    Enemy& zombie = AddTo(near, "Zombie", {20.5f, GROUND, 20.5f}, 9);
    World().OnChunkExitVisibleDistance.Raise(away);
    // Moved after it left: the file has the record, not the live copy's place.
    Pool().TakeFromPool("Cow")->GetTransform().SetPosition({5.5f, GROUND, 5.5f});

    SaveDictionary dictionary;
    Saver().OnSaveGame(dictionary);
    std::vector<ChunkData> records;
    ASSERT_TRUE(json::Read(*dictionary.Find(ChunkDataSaver::SAVE_LOAD_KEY), records));
    // The total equals the number of chunks because the two with creatures hold one each and every
    // other chunk adds a single marker.
    ASSERT_EQ(records.size(), World().Chunks().size());
    int creatures = 0;
    for (const ChunkData& r : records) {
        if (r.IsMarker()) {
            EXPECT_TRUE(r.NameInPool.empty());
            continue;
        }
        ++creatures;
        if (r.NameInPool == "Cow") {
            EXPECT_EQ(ChunkDataSaver::ConvertPoint3ToVector3(r.Position),
                      (Vec3{3.5f, GROUND, 3.5f}));
            EXPECT_EQ(r.Health, 6);
        } else {
            EXPECT_EQ(r.NameInPool, "Zombie");
            EXPECT_EQ(r.Health, 9);
            // The chunk is saved by its centre: for chunk (1, 0, 1) that is 16 + 8 = 24 on x and
            // z, and 8 on y.
            EXPECT_EQ(ChunkDataSaver::ConvertPoint3ToVector3(r.ChunkPosition),
                      (Vec3{24.0f, 8.0f, 24.0f}));
        }
    }
    EXPECT_EQ(creatures, 2);

    // Read back into a new world object: creatures of chunks out of view wait for their
    // chunk; those of chunks on show come back at once.
    zombie.GetGameObject().SetActive(false);
    // Emptied so that a creature found here later can only have come from the file.
    near.Mobs->clear();
    // The reader goes by this flag: records of a hidden chunk wait, the others become creatures.
    away.IsHidden = true;
    GameObject& loaded = engine.ActiveScene()->CreateObject("Loaded");
    ChunkDataSaver& reader = loaded.AddComponent<ChunkDataSaver>();
    reader.OnLoadGame(dictionary);
    Frames(2);
    EXPECT_EQ(Live(near).size(), 1u);
    EXPECT_TRUE(Live(away).empty());
    // Waiting records stay in the map, while those already turned into creatures are gone from it,
    // so none is held twice.
    EXPECT_EQ(reader.CurrentMobsData().count(away.Coord()), 1u);
    EXPECT_EQ(reader.CurrentMobsData().count(near.Coord()), 0u);
}

TEST_F(ChunkRecordsTest, AnUnreadableRecordLeavesTheWorldWithoutSavedCreatures) {
    SaveDictionary dictionary;
    // Valid JSON of the wrong shape: a number where the position's coordinates belong. Loading
    // must log one line and carry on with no records.
    dictionary.Set(ChunkDataSaver::SAVE_LOAD_KEY, "[{\"Position\": 3}]");
    Saver().OnLoadGame(dictionary);
    EXPECT_TRUE(Saver().CurrentMobsData().empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cannot be read"), std::string::npos);
}

} // namespace
} // namespace hm
