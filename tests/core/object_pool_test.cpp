// ObjectPool in a real engine scene: growth, return rules, reuse, lifecycle, and pool data files.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/object_pool.h"
#include "core/pool_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hm {
namespace {

using ::testing::HasSubstr;

// Real scenes with a pool are built in an engine, and the tests follow copies as they are taken,
// returned, destroyed or unloaded, watching both the objects and the pool's records. The fixture's
// entries are read when the world scene is built, so a test that wants other entries changes them
// before LoadWorld. Log output is captured through a replaced sink, which lets tests count
// warnings and errors. A second fixture parses pool data files without an engine, and the last
// test feeds the shipped file into a live pool.
constexpr float DT = 1.0f / 60.0f;

// Counts its own lifecycle steps; `value` stands for state a copy carries between uses.
class Probe : public Component {
public:
    void Awake() override { ++awakeCount; }
    void OnEnable() override { ++enableCount; }
    void OnDisable() override { ++disableCount; }
    int awakeCount = 0;
    int enableCount = 0;
    int disableCount = 0;
    int value = 0;
};

// Owns its text, because the sink receives a view that need not stay valid after the call.
struct LogLine {
    LogLevel level;
    std::string text;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink goes in before anything else so that messages from registration and loading are
        // caught too. The replaced sink is kept for TearDown.
        _previousSink = Log::SetSink([this](LogLevel level, std::string_view text) {
            logs.push_back({level, std::string(text)});
        });
        engine.Prefabs().Register("Prefabs/Probe", [](GameObject& root) {
            root.AddComponent<Probe>();
            // A template with its own offset shows that copies are still placed at the origin.
            root.GetTransform().SetLocalPosition({3.0f, 3.0f, 3.0f});
        });
        engine.Prefabs().Register("Test/Other",
                                  [](GameObject& root) { root.AddComponent<Probe>(); });
        engine.RegisterScene("World", [this](Scene& scene) {
            GameObject& poolObject = scene.CreateObject("Pool");
            // The pool and HolderB sit at different places so that a wrong way of parenting shows.
            // A copy at local zero here is at world x 100; moving it to HolderB at x 10 must leave
            // it at local zero, whereas keeping the world position would give local x 90.
            poolObject.GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
            scene.CreateObject("HolderA");
            scene.CreateObject("HolderB").GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
            // The lambda reads the member when the scene is built, not when it is registered,
            // which is why tests can replace the entries after SetUp.
            poolObject.AddComponent<ObjectPool>(entries);
        });
        // A scene without a pool, used to see what unloading the world does.
        engine.RegisterScene("MainMenu", [](Scene& scene) { scene.CreateObject("Menu"); });
    }

    void TearDown() override {
        // The engine stops first, while the capturing sink is still installed. The sink holds a
        // pointer to this fixture, so the old one must be back before the fixture is destroyed.
        engine.Shutdown();
        Log::SetSink(_previousSink);
    }

    // Returns the pool that the scene published in the static instance. The reference is good
    // until that scene unloads, so a test that loads another scene must fetch the pool again.
    ObjectPool& LoadWorld() {
        engine.LoadScene("World");
        engine.Tick(DT);
        EXPECT_NE(ObjectPool::instance, nullptr);
        return *ObjectPool::instance;
    }

    // Looks in the scene that is active at the time of the call, so the name must exist there.
    Transform& Holder(const char* name) { return engine.ActiveScene()->Find(name)->GetTransform(); }

    // Counts from the start of the test, since the captured lines are not cleared in between.
    int CountLogs(LogLevel level) const {
        int n = 0;
        for (const LogLine& line : logs)
            n += line.level == level ? 1 : 0;
        return n;
    }

    // The name must already have records: FindRecords gives null for a name it does not know, and
    // the result is dereferenced here.
    static int FreeCount(const ObjectPool& pool, const char* name) {
        int n = 0;
        for (const PoolManagerRec& rec : *pool.FindRecords(name))
            n += rec.isFree ? 1 : 0;
        return n;
    }

    Engine engine;
    // The fields are pool name, template path, number of copies and whether copies start active.
    // One entry starts inactive and the other active, so both kinds of creation are covered.
    std::vector<PoolManagerEntry> entries = {
        {"Probe", "Prefabs/Probe", 2, false},
        {"Other", "Test/Other", 1, true},
    };
    std::vector<LogLine> logs;

private:
    Log::Sink _previousSink;
};

TEST_F(ObjectPoolTest, CreatesConfiguredCopiesUnderThePool) {
    ObjectPool& pool = LoadWorld();
    Transform& poolTransform = pool.GetTransform();

    const auto& probes = *pool.FindRecords("Probe");
    ASSERT_EQ(probes.size(), 2u);
    for (const PoolManagerRec& rec : probes) {
        ASSERT_TRUE(rec.go);
        EXPECT_TRUE(rec.isFree);
        EXPECT_EQ(rec.go->Name(), "Probe");
        EXPECT_EQ(rec.go->GetTransform().Parent(), &poolTransform);
        EXPECT_EQ(rec.go->GetTransform().LocalPosition(), Vec3(0.0f));
        EXPECT_FALSE(rec.go->ActiveSelf());
        // An inactive copy has not woken yet: its start-up belongs to its first take.
        EXPECT_EQ(rec.go->GetComponent<Probe>()->awakeCount, 0);
    }
    const auto& others = *pool.FindRecords("Other");
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].go->Name(), "Other");
    EXPECT_TRUE(others[0].go->ActiveInHierarchy());
    // A copy configured as active goes through its start-up at creation, exactly once, without
    // being taken.
    EXPECT_EQ(others[0].go->GetComponent<Probe>()->enableCount, 1);
    EXPECT_EQ(CountLogs(LogLevel::Warning) + CountLogs(LogLevel::Error), 0);
}

TEST_F(ObjectPoolTest, ExhaustedPoolGrowsByOneAndKeepsEveryReturnedCopy) {
    ObjectPool& pool = LoadWorld();
    // This refers to the pool's own list, so later size checks see its growth. Objects are held by
    // their own pointers because a growing vector may move its records.
    const auto& records = *pool.FindRecords("Probe");
    GameObject* first = records[0].go.Get();
    GameObject* second = records[1].go.Get();

    // Creation order decides which free copy goes out.
    EXPECT_EQ(pool.TakeFromPool("Probe"), first);
    EXPECT_EQ(pool.TakeFromPool("Probe"), second);
    // With both configured copies out, this take must create a new one. It adds a single copy,
    // although the entry's count is 2, so the list goes from 2 to 3.
    GameObject* third = pool.TakeFromPool("Probe");
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(third->Name(), "Probe");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(FreeCount(pool, "Probe"), 0);

    for (GameObject* go : {first, second, third})
        pool.ReturnToPool("Probe", go);
    // Returned copies stay in the pool even beyond the configured count; the list does not shrink
    // back to 2.
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(FreeCount(pool, "Probe"), 3);
    for (GameObject* go : {first, second, third}) {
        EXPECT_EQ(go->GetTransform().Parent(), &pool.GetTransform());
        EXPECT_FALSE(go->ActiveSelf());
    }

    // Three more takes reuse the same three objects without growing.
    std::set<GameObject*> retaken;
    // A set is used because only the identity of the objects matters here, not the order. A
    // repeated or new object would make it differ from the expected three.
    for (int i = 0; i < 3; ++i)
        retaken.insert(pool.TakeFromPool("Probe"));
    EXPECT_EQ(retaken, (std::set<GameObject*>{first, second, third}));
    EXPECT_EQ(records.size(), 3u);

    // Returning the middle one makes it the next to go out.
    pool.ReturnToPool("Probe", second);
    EXPECT_EQ(pool.TakeFromPool("Probe"), second);
}

TEST_F(ObjectPoolTest, ReturningAnObjectThePoolDidNotHandOutLeavesItAlone) {
    ObjectPool& pool = LoadWorld();
    // The stranger shares its name with the pool's copies, so a return that matched by name
    // instead of by object would wrongly accept it.
    GameObject& stranger = engine.ActiveScene()->CreateObject("Probe", &Holder("HolderA"));
    stranger.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    GameObject* other = pool.TakeFromPool("Other", &Holder("HolderA"));
    // An accepted return resets the position to zero, so a value other than zero shows whether the
    // object was touched.
    other->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});

    struct Case {
        const char* poolName;
        GameObject* object;
    };
    // A stranger with a copy's name, another pool's copy under the wrong name, an unknown pool.
    for (const Case& c : {Case{"Probe", &stranger}, Case{"Probe", other}, Case{"Nope", other}}) {
        SCOPED_TRACE(std::string(c.poolName) + " / " + c.object->Name());
        pool.ReturnToPool(c.poolName, c.object);
        EXPECT_EQ(c.object->GetTransform().Parent(), &Holder("HolderA"));
        EXPECT_TRUE(c.object->ActiveSelf());
        EXPECT_EQ(c.object->GetTransform().LocalPosition(), Vec3(1.0f, 2.0f, 3.0f));
    }
    // Returning null must be harmless as well.
    pool.ReturnToPool("Probe", nullptr);
    // The records are unchanged: both Probe copies are still free, and the one Other copy still
    // counts as taken.
    EXPECT_EQ(FreeCount(pool, "Probe"), 2);
    EXPECT_EQ(FreeCount(pool, "Other"), 0);
}

TEST_F(ObjectPoolTest, ReusedCopyKeepsItsStateExceptThePosition) {
    ObjectPool& pool = LoadWorld();
    GameObject* copy = pool.TakeFromPool("Probe", &Holder("HolderA"));
    ASSERT_NE(copy, nullptr);
    Transform& t = copy->GetTransform();
    t.SetLocalPosition({5.0f, 6.0f, 7.0f});
    t.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    t.SetLocalScale(Vec3(2.0f));
    copy->GetComponent<Probe>()->value = 42;
    // Saved before the return so that the comparison after reuse is against the exact stored
    // rotation, not a new conversion from angles.
    const Quat rotation = t.LocalRotation();

    pool.ReturnToPool("Probe", copy);
    // A return does three visible things: it moves the copy back under the pool, sets its local
    // position to zero and deactivates it.
    EXPECT_EQ(t.Parent(), &pool.GetTransform());
    EXPECT_EQ(t.LocalPosition(), Vec3(0.0f));
    EXPECT_FALSE(copy->ActiveSelf());

    EXPECT_EQ(pool.TakeFromPool("Probe", &Holder("HolderB")), copy);
    EXPECT_EQ(t.Parent(), &Holder("HolderB"));
    EXPECT_TRUE(copy->ActiveInHierarchy());
    // Parenting keeps the local values, so the copy sits at its new parent's origin.
    EXPECT_EQ(t.LocalPosition(), Vec3(0.0f));
    EXPECT_EQ(t.Position(), Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(t.LocalScale(), Vec3(2.0f));
    EXPECT_EQ(t.LocalRotation(), rotation);
    // The pool does not reset component state, nor scale or rotation, so whoever takes a copy has
    // to set what it depends on.
    EXPECT_EQ(copy->GetComponent<Probe>()->value, 42);

    // No parent: the scene root, again without moving the local values.
    pool.ReturnToPool("Probe", copy);
    EXPECT_EQ(pool.TakeFromPool("Probe"), copy);
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_EQ(t.Position(), Vec3(0.0f));
}

TEST_F(ObjectPoolTest, EveryTakeRunsTheCopysStartUp) {
    ObjectPool& pool = LoadWorld();
    GameObject* copy = pool.TakeFromPool("Probe");
    // The reference stays usable across the return, because the copy is deactivated and not
    // destroyed.
    Probe& probe = *copy->GetComponent<Probe>();
    EXPECT_EQ(probe.awakeCount, 1);
    EXPECT_EQ(probe.enableCount, 1);

    pool.ReturnToPool("Probe", copy);
    EXPECT_EQ(probe.disableCount, 1);
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    ASSERT_EQ(pool.TakeFromPool("Probe"), copy);
    // Awake belongs to the first take alone, while OnEnable runs again on each one. Set-up that
    // must happen per use therefore belongs in OnEnable.
    EXPECT_EQ(probe.awakeCount, 1);
    EXPECT_EQ(probe.enableCount, 2);
    EXPECT_TRUE(probe.IsActiveAndEnabled());
}

TEST_F(ObjectPoolTest, UnconfiguredNameIsAnErrorAndUnknownGrowthUsesTheFirstEntry) {
    ObjectPool& pool = LoadWorld();
    // Taking an unknown name does not create a pool for it: the result is null and one error names
    // the request.
    EXPECT_EQ(pool.TakeFromPool("Nope"), nullptr);
    ASSERT_EQ(CountLogs(LogLevel::Error), 1);
    EXPECT_THAT(logs.back().text, HasSubstr("\"Nope\""));

    // Direct growth behaves differently from a take: an unknown name gets its own record list,
    // filled with a copy made from the first configured entry.
    PoolManagerRec* rec = pool.AddObjectsToPool("Mystery", true);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->isFree);
    // The copy carries the name of the entry it was made from, although its record is filed under
    // "Mystery".
    EXPECT_EQ(rec->go->Name(), "Probe");
    EXPECT_EQ(rec->go->GetTransform().Parent(), &pool.GetTransform());
    ASSERT_NE(pool.FindRecords("Mystery"), nullptr);
    EXPECT_EQ(pool.FindRecords("Mystery")->size(), 1u);

    // Without a record wanted, a whole batch of `count` copies is appended.
    EXPECT_EQ(pool.AddObjectsToPool("Probe", false), nullptr);
    // The two copies from the start plus a batch of the configured 2 make 4.
    EXPECT_EQ(pool.FindRecords("Probe")->size(), 4u);
    EXPECT_EQ(FreeCount(pool, "Probe"), 4);
}

TEST_F(ObjectPoolTest, ACopyDestroyedByItsUserIsNeverHandedOut) {
    // With a single copy configured, the next take cannot fall back on another waiting one.
    entries = {{"Probe", "Prefabs/Probe", 1, false}};
    ObjectPool& pool = LoadWorld();
    Ref<GameObject> lost = pool.TakeFromPool("Probe");
    // The user destroys the object without telling the pool, so the record still points at
    // something that is gone after the tick.
    engine.Destroy(*lost);
    engine.Tick(DT);
    ASSERT_TRUE(lost.IsEmpty());

    GameObject* next = pool.TakeFromPool("Probe");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->ActiveInHierarchy());
    // The size is 1 and not 2: the dead copy's record does not stay in the list beside the
    // replacement.
    EXPECT_EQ(pool.FindRecords("Probe")->size(), 1u);
}

TEST_F(ObjectPoolTest, InstanceIsClearedWhenThePoolsSceneUnloads) {
    ObjectPool& pool = LoadWorld();
    EXPECT_EQ(ObjectPool::instance, &pool);
    Ref<GameObject> taken = pool.TakeFromPool("Probe", &Holder("HolderA"));
    // The first copy is out under HolderA, so index 1 is one still waiting under the pool.
    // Together they show that taken and waiting copies both go with the scene.
    Ref<GameObject> waiting = pool.FindRecords("Probe")->at(1).go;

    engine.LoadScene("MainMenu");
    engine.Tick(DT);
    // The instance is static and would otherwise keep pointing at a pool that went away with its
    // scene.
    EXPECT_EQ(ObjectPool::instance, nullptr);
    EXPECT_TRUE(taken.IsEmpty());
    EXPECT_TRUE(waiting.IsEmpty());

    // A new pool scene publishes its own pool.
    ObjectPool& again = LoadWorld();
    EXPECT_EQ(ObjectPool::instance, &again);
}

TEST_F(ObjectPoolTest, EntryWithoutTemplateIsSkippedWithOneWarning) {
    entries = {{"Ghost", "Prefabs/Missing", 3, false}, {"Probe", "Prefabs/Probe", 2, false}};
    ObjectPool& pool = LoadWorld();
    // The entry asks for 3 copies, yet the missing template is reported once per entry, not once
    // per copy.
    ASSERT_EQ(CountLogs(LogLevel::Warning), 1);
    EXPECT_THAT(logs[0].text, HasSubstr("Prefabs/Missing"));
    // A skipped entry leaves no record list, so taking from it below ends like a name that was
    // never configured.
    EXPECT_EQ(pool.FindRecords("Ghost"), nullptr);
    EXPECT_EQ(pool.FindRecords("Probe")->size(), 2u);

    EXPECT_EQ(pool.TakeFromPool("Ghost"), nullptr);
    EXPECT_EQ(CountLogs(LogLevel::Error), 1);
    EXPECT_NE(pool.TakeFromPool("Probe"), nullptr);
}

// ---- pool data files ----

class PoolConfigTest : public ::testing::Test {
protected:
    // Tests that write no file have no folder, and remove_all accepts a missing path without an
    // error.
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::string WriteFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(_folder);
        const std::filesystem::path path = _folder / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

private:
    // One folder per test and process, so parallel runs never share files.
    std::filesystem::path _folder =
        std::filesystem::temp_directory_path() /
        ("hm_pool_config_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(PoolConfigTest, ReadsEntriesInOrder) {
    // The second entry covers two permitted oddities: a count of zero, and an unknown key, which
    // is ignored.
    const std::string path = WriteFile(
        "Scene.json",
        R"([{"poolName": "Arrow", "template": "Prefabs/Arrow", "count": 12, "IsActive": false},
            {"poolName": "Zombie", "template": "Prefabs/Zombie", "count": 0, "IsActive": true,
             "note": "ignored"}])");
    std::string error;
    const auto loaded = LoadPoolConfig(path, error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->size(), 2u);
    const PoolManagerEntry& arrow = (*loaded)[0];
    EXPECT_EQ(arrow.poolName, "Arrow");
    EXPECT_EQ(arrow.templatePath, "Prefabs/Arrow");
    EXPECT_EQ(arrow.count, 12);
    EXPECT_FALSE(arrow.IsActive);
    EXPECT_EQ((*loaded)[1].poolName, "Zombie");
    EXPECT_EQ((*loaded)[1].count, 0);
    EXPECT_TRUE((*loaded)[1].IsActive);
}

TEST_F(PoolConfigTest, ShippedWorldPoolsHoldTheNamesTheGameTakes) {
    std::string error;
    // HM_TEST_DATA_DIR must be a string that the build defines as the folder holding the shipped
    // data.
    const auto loaded = LoadPoolConfig(std::string(HM_TEST_DATA_DIR) + "/pools/World.json", error);
    ASSERT_TRUE(loaded) << error;
    std::set<std::string> names;
    for (const PoolManagerEntry& entry : *loaded) {
        names.insert(entry.poolName);
        EXPECT_GT(entry.count, 0) << entry.poolName;
    }
    // The file may hold more pools than these; the check is that none of the listed names is
    // absent.
    for (const char* used : {"Arrow", "DeathArrowFX", "DeathFX", "BackPack", "SlotToInventory"})
        EXPECT_EQ(names.count(used), 1u) << used;
}

TEST_F(PoolConfigTest, MalformedFilesNameTheSourceAndTheFault) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each row breaks one rule, and the reason is a part of the message, which for a bad field is
    // its quoted name. Counts must be whole, not negative and below a limit. Entries are numbered
    // from zero, so the repeated name in the second entry is reported as entry 1.
    const std::vector<Case> cases = {
        {R"([{"poolName": "Arrow", )", "not valid JSON"},
        {R"({"poolName": "Arrow"})", "expected an array"},
        {R"([42])", "entry 0 is not an object"},
        {R"([{"template": "P/A", "count": 1, "IsActive": false}])", "\"poolName\""},
        {R"([{"poolName": "", "template": "P/A", "count": 1, "IsActive": false}])", "\"poolName\""},
        {R"([{"poolName": "A", "template": 7, "count": 1, "IsActive": false}])", "\"template\""},
        {R"([{"poolName": "A", "template": "P/A", "count": -1, "IsActive": false}])", "\"count\""},
        {R"([{"poolName": "A", "template": "P/A", "count": 2.5, "IsActive": false}])", "\"count\""},
        {R"([{"poolName": "A", "template": "P/A", "count": 99999999, "IsActive": false}])",
         "\"count\""},
        {R"([{"poolName": "A", "template": "P/A", "count": 1, "IsActive": "yes"}])",
         "\"IsActive\""},
        {R"([{"poolName": "A", "template": "P/A", "count": 1, "IsActive": true},
             {"poolName": "A", "template": "P/B", "count": 1, "IsActive": true}])",
         "entry 1 repeats pool name \"A\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // The second argument is just a label for the message here; no file of that name is
        // opened.
        EXPECT_FALSE(ParsePoolConfig(c.text, "pools/Bad.json", error));
        EXPECT_THAT(error, HasSubstr("pools/Bad.json: "));
        EXPECT_THAT(error, HasSubstr(c.reason));
    }

    std::string error;
    // Loading from disk must put the real path into the message, both for a file with bad content
    // and for one that cannot be opened.
    const std::string path = WriteFile("Broken.json", "[{");
    EXPECT_FALSE(LoadPoolConfig(path, error));
    EXPECT_THAT(error, HasSubstr(path));
    EXPECT_FALSE(LoadPoolConfig(path + ".absent", error));
    EXPECT_THAT(error, HasSubstr(path + ".absent: cannot be opened"));
}

// Loaded entries whose templates are not registered yet: the scene still comes up.
TEST_F(ObjectPoolTest, LoadedEntriesWithUnregisteredTemplatesOnlyWarn) {
    std::string error;
    const auto loaded = LoadPoolConfig(std::string(HM_TEST_DATA_DIR) + "/pools/World.json", error);
    ASSERT_TRUE(loaded) << error;
    entries = *loaded;
    // The added entry uses a template that SetUp registered, so the pool has one working name
    // among those that are skipped.
    entries.push_back({"Probe", "Prefabs/Probe", 1, false});
    ObjectPool& pool = LoadWorld();
    // One warning for each shipped entry, and none for the added one. Missing templates count as
    // warnings, so the error count stays at zero.
    EXPECT_EQ(CountLogs(LogLevel::Warning), static_cast<int>(loaded->size()));
    EXPECT_EQ(CountLogs(LogLevel::Error), 0);
    EXPECT_NE(pool.TakeFromPool("Probe"), nullptr);
}

} // namespace
} // namespace hm
