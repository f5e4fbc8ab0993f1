// A real engine with a flat stone field for the creature rules: navigation, physics, tweens,
// the registry with the health bar, the pools with creatures made from kinds written in code,
// a player on the field, and the voxel world's floors built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_installer.h"
#include "core/object_pool.h"
#include "creatures/agressive_enemy.h"
#include "creatures/creature_prefabs.h"
#include "creatures/creature_template.h"
#include "creatures/enemy_stats_visualisator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_world.h"
#include "platform/nav/voxel_nav_link.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_manager.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/world_definition.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm::test {

// Gives creature tests a small running world whose distances and timings are plain numbers. The
// fixture's constructor prepares the kinds and catches the log; Load() then builds the scene,
// ticks it once, lays the floor and makes the floor walkable. After that a test takes creatures
// from the pools with Take(), moves the player with PutPlayer() and lets time pass with Frames()
// or Seconds(). Load() has to come before any of these, since they all work on the active scene.
// The floor voxels carry STONE as their kind.
constexpr std::uint16_t STONE = 1;
// The field's floor: creatures stand at this height.
constexpr int GROUND = 4;
// The field covers chunks -FIELD..FIELD on x and z.
constexpr int FIELD = 2;

inline std::shared_ptr<VoxelCatalogue> MakeFieldCatalogue() {
    auto catalogue = std::make_shared<VoxelCatalogue>();
    VoxelKind stone;
    stone.name = "Stone";
    stone.title = "Stone";
    stone.IsSolid = true;
    catalogue->AddKind(stone);
    ItemDefinition meat;
    meat.name = "RawMeat";
    meat.title = "RawMeat";
    meat.MaxQuantity = 64.0f;
    catalogue->AddItem(std::move(meat));
    ItemDefinition egg;
    egg.name = "SpawnEggCow";
    egg.title = "SpawnEggCow";
    egg.MaxQuantity = 64.0f;
    egg.category = ItemCategory::General;
    egg.ActionCategory = ActionType::MobeSpawner;
    // Must equal the name of a kind made in the fixture's constructor, because Load() names the
    // pools after the kinds.
    egg.MobIdInPool = "Cow";
    catalogue->AddItem(std::move(egg));
    return catalogue;
}

// Fills the layers y = 0 to 3, so the top face of the floor lies at y = 4, which is GROUND.
inline std::unique_ptr<ChunkVoxels> GroundChunk() {
    auto voxels = std::make_unique<ChunkVoxels>();
    for (int y = 0; y < GROUND; ++y)
        for (int z = 0; z < CHUNK_SIZE; ++z)
            for (int x = 0; x < CHUNK_SIZE; ++x)
                voxels->At(x, y, z).Kind = STONE;
    return voxels;
}

// Makes a kind with round numbers that the tests count on. The distances are ordered on purpose:
// attack at 1.5, flight at 5, view at 8, so a test picks a behaviour by where it puts the player.
// Changing a value here shifts the expected times, positions and health in the creature tests.
inline CreatureTemplate Kind(std::string name, CreatureKind kind) {
    CreatureTemplate t;
    t.Name = std::move(name);
    t.Kind = kind;
    t.Rig = t.Name;
    t.LocName = "Mob" + t.Name;
    t.MaxHealth = 10;
    t.WalkSpeed = 1.0f;
    t.RunSpeed = 4.0f;
    t.RangeOfView = 8.0f;
    t.MaxTimeToChangePoint = 1.0f;
    t.DistanceToCanAttack = 1.5f;
    t.TimeToSetDamage = 1.0f;
    t.Damage = 2;
    t.DistanceToRun = 5.0f;
    t.BoxSize = {0.8f, 1.2f, 0.8f};
    return t;
}

class CreaturesScene : public ::testing::Test {
protected:
    // A binary fraction, so timers summed over frames are exact.
    static constexpr float FRAME = 1.0f / 64.0f;

    CreaturesScene() {
        // Keeps everything above Info in `log` and remembers the sink that was there, which the
        // destructor puts back.
        _previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info)
                log.emplace_back(line);
        });
        auto kinds = std::make_shared<CreatureTemplates>();
        // One loot table, so a death in survival has something to drop.
        LootSpawnTable meat;
        meat.name = "Meat";
        meat.Loot.push_back({catalogue->FindItem("RawMeat"), 1});
        // The table goes in before its address is taken below; adding another table after that
        // could move the storage and leave the Loot pointer dangling.
        kinds->LootTables.push_back(std::move(meat));
        kinds->Kinds = {Kind("Cow", CreatureKind::Harmless), Kind("Zombie", CreatureKind::Zombie),
                        Kind("Wolf", CreatureKind::Agressive),
                        Kind("Skeleton", CreatureKind::Skeleton)};
        kinds->Kinds[0].LootTable = "Meat";
        kinds->Kinds[0].Loot = &kinds->LootTables[0];
        // The archer gets a longer reach than the rest, and a view range of 12 so that it still
        // sees farther than it shoots.
        kinds->Kinds[3].DistanceToCanAttack = 8.0f;
        kinds->Kinds[3].RangeOfView = 12.0f;
        templates = kinds;
    }

    ~CreaturesScene() override {
        // The link was built on the voxel world and the navigation, so it goes before the engine
        // shuts down. The sink is put back last: it writes to a member of this fixture, which must
        // still exist for messages logged during the shutdown.
        link.reset();
        engine.Shutdown();
        Log::SetSink(_previousSink);
    }

    // Builds the scene; `extra` adds the test's objects to it before it loads.
    void Load(const std::function<void(Scene&, VoxelWorld&)>& extra = {}) {
        RegisterCreaturePrefabs(engine.Prefabs(), templates);
        // `extra` is captured by value, as the function is stored with the engine and outlives
        // this call's argument.
        engine.RegisterScene("World", [this, extra](Scene& scene) {
            scene.CreateObject("Installers").AddComponent<GameInstaller>();
            std::vector<PoolManagerEntry> pools;
            for (const CreatureTemplate& kind : templates->Kinds)
                pools.push_back({kind.Name, "Prefabs/" + kind.Name, 2, false});
            // The puff of a dying creature has its own pool, beside those of the kinds.
            pools.push_back({"DeathFX", std::string(DEATH_FX_PREFAB), 1, false});
            scene.CreateObject("ObjectPool").AddComponent<ObjectPool>(pools);
            scene.CreateObject("EnemyStats")
                .AddComponent<EnemyStatsVisualisator>(nullptr, nullptr, nullptr, nullptr);
            GameObject& worldObject = scene.CreateObject("VoxelWorld");
            VoxelWorld& world = worldObject.AddComponent<VoxelWorld>(catalogue);
            WorldDefinition definition;
            definition.WaterLevel = 0;
            world.SetWorldDefinition(definition);
            GameObject& player = scene.CreateObject("Player");
            player.AddComponent<PlayerAvatar>(catalogue);
            // Parked about 62 blocks from the usual spot at (0.5, 0.5), far beyond the longest
            // view range of 12, so creatures stay unaware of the player until a test calls
            // PutPlayer().
            player.GetTransform().SetPosition({44.5f, GROUND, 44.5f});
            world.PlayerObject = player;
            if (extra)
                extra(scene, world);
        });
        engine.LoadScene("World");
        // One frame lets the scene come up before World() is asked for and the chunks are put in.
        engine.Tick(FRAME);
        // From -2 to 2 on both axes makes 25 chunks, with chunk (0, 0, 0) in the middle.
        for (int cx = -FIELD; cx <= FIELD; ++cx)
            for (int cz = -FIELD; cz <= FIELD; ++cz)
                World().InsertLoadedChunk({cx, 0, cz}, GroundChunk());
        // Comes after the chunks, because the floors are built from the voxels already in the
        // world.
        link = std::make_unique<VoxelNavLink>(World(), nav);
        link->BuildAllChunks();
    }

    VoxelWorld& World() { return *VoxelWorld::Of(engine.ActiveScene()); }
    PlayerAvatar& Avatar() { return *World().PlayerObject->GetComponent<PlayerAvatar>(); }
    void PutPlayer(Vec3 at) { World().PlayerObject->GetTransform().SetPosition(at); }
    ObjectPool& Pool() { return *ObjectPool::instance; }

    // A creature of the pool, placed on the field and woken up.
    template <class T = Enemy>
    T& Take(const std::string& pool, Vec3 at) {
        GameObject* copy = Pool().TakeFromPool(pool);
        EXPECT_NE(copy, nullptr);
        // The position is set before any frame runs, so the creature wakes where the test wants it
        // and takes that place as its spawn point.
        copy->GetTransform().SetPosition(at);
        Frames(2);
        T* enemy = copy->GetComponent<T>();
        EXPECT_NE(enemy, nullptr);
        return *enemy;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Tick(FRAME);
    }
    // Rounds to the nearest whole frame: 0.9 s is 57.6 frames and runs 58, while 1 s is exactly
    // 64.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }

    // Set by its initializer before the constructor body runs, which already looks up the meat in
    // it.
    std::shared_ptr<VoxelCatalogue> catalogue = MakeFieldCatalogue();
    std::shared_ptr<CreatureTemplates> templates;
    // Declared before the navigation, physics and tweens, which are built on it. Members are
    // destroyed in reverse order, so those three go before the engine does.
    Engine engine;
    NavWorld nav{engine};
    PhysicsWorld physics{engine};
    TweenManager tweens{engine};
    std::unique_ptr<VoxelNavLink> link;
    std::vector<std::string> log;

private:
    Log::Sink _previousSink;
};

} // namespace hm::test
