// Persistent scene objects through a real engine: what a save collects, and how a load
// replaces the marked objects with instances of their templates.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/voxel/world_file/persistent_objects.h"
#include "platform/voxel/world_file/save_marker.h"

namespace hm {
namespace {

// Keeps a counter in the dictionary under its own key, and notes what it was given.
class Counter : public Component {
public:
    // Called with no arguments it gives key "Count" and value 0, which is how the rock template
    // and the unmarked object get their counters.
    explicit Counter(std::string key = "Count", int value = 0)
        : Key(std::move(key)), Value(value) {}

    // IsEmpty() is read before Set(); in the other order the counter's own entry would make the
    // dictionary non-empty. On an object with two counters the later one sees the earlier one's
    // entry, so the flag says something about a new dictionary only for an object's first counter.
    void OnSaveGame(SaveDictionary& dictionary) override {
        SawEmptyDictionary = dictionary.IsEmpty();
        dictionary.Set(Key, std::to_string(Value));
    }
    // The call is counted before the lookup, so LoadCount shows that the hook ran even when the
    // key is missing, and Value then keeps what the template gave it.
    void OnLoadGame(const SaveDictionary& dictionary) override {
        ++LoadCount;
        if (const std::string* text = dictionary.Find(Key))
            Value = std::stoi(*text);
    }

    std::string Key;
    int Value = 0;
    int LoadCount = 0;
    bool SawEmptyDictionary = false;
};

class PersistentObjectsTest : public ::testing::Test {
protected:
    // World() dereferences ActiveScene() unchecked, so a scene has to be loaded before a test body
    // runs. The templates are registered here as well, since restoring looks them up by path.
    PersistentObjectsTest() {
        _engine.RegisterScene("World", [](Scene&) {});
        _engine.LoadScene("World");
        _engine.Tick(0.02f);
        // The marker carries the same path the template is registered under, so an instance is
        // saved with the path that can recreate it. The two counters use different keys, so one
        // can be found in a record's dictionary while the other is missing.
        _engine.Prefabs().Register("Saves/WorldData", [](GameObject& root) {
            root.AddComponent<SaveMarker>("Saves/WorldData");
            root.AddComponent<Counter>("Count");
            root.AddComponent<Counter>("Other", 5);
        });
        // It has no SaveMarker, so its instances serve the case of a template that cannot be saved
        // again.
        _engine.Prefabs().Register("Props/Rock",
                                   [](GameObject& root) { root.AddComponent<Counter>(); });
    }

    Scene& World() { return *_engine.ActiveScene(); }

    // Builds the object by hand instead of from a template. It therefore has one counter even when
    // the path names a template with two, which lets a test tell an original from its replacement.
    GameObject& Marked(const char* name, const char* path, int value) {
        GameObject& go = World().CreateObject(name);
        go.AddComponent<SaveMarker>(path);
        go.AddComponent<Counter>("Count", value);
        return go;
    }

    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> names;
        for (const GameObject* go : objects)
            names.push_back(go->Name());
        return names;
    }

    Engine _engine;
};

// Four objects are created and two records are expected: "Plain" has no marker, and "Pooled" has
// one but is inactive. The records come in creation order.
TEST_F(PersistentObjectsTest, SaveCollectsMarkedObjectsWithPoseAndAFreshDictionaryEach) {
    GameObject& first = Marked("First", "Saves/WorldData", 7);
    first.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    first.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    first.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    // A second counter on the same object adds its own entry to that object's dictionary, giving
    // "Count" = 7 followed by "Second" = 8.
    first.AddComponent<Counter>("Second", 8);
    Marked("Second", "", 9);
    World().CreateObject("Plain").AddComponent<Counter>();
    GameObject& inactive = Marked("Pooled", "Saves/WorldData", 1);
    inactive.SetActive(false);

    const std::vector<SavedObjectRecord> records = CollectSavedObjects(World());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].ResourcePath, "Saves/WorldData");
    EXPECT_EQ(records[0].Name, "First");
    EXPECT_NEAR(records[0].Position.y, 2.0f, 1e-5f);
    EXPECT_NEAR(records[0].Rotation.y, 90.0f, 1e-3f);
    EXPECT_EQ(records[0].Scale, Vec3(2.0f));
    // Entries in component order; the second object starts from an empty dictionary too.
    ASSERT_EQ(records[0].Dictionary.Entries().size(), 2u);
    EXPECT_EQ(records[0].Dictionary.Entries()[0], SaveDictionary::Entry("Count", "7"));
    EXPECT_EQ(records[0].Dictionary.Entries()[1], SaveDictionary::Entry("Second", "8"));
    EXPECT_EQ(records[1].ResourcePath, "");
    EXPECT_EQ(records[1].Dictionary.Entries(),
              std::vector<SaveDictionary::Entry>{SaveDictionary::Entry("Count", "9")});
    // This would be false if the entries of "First" were still in the dictionary when "Second" was
    // saved.
    EXPECT_TRUE(World().Find("Second")->GetComponent<Counter>()->SawEmptyDictionary);
}

TEST_F(PersistentObjectsTest, LoadReplacesMarkedObjectsWithTheirTemplates) {
    // The Ref is taken while the object is alive, so IsEmpty() can later tell that it was
    // destroyed without touching a dangling pointer.
    Ref<GameObject> before = &Marked("Old", "Saves/WorldData", 1);
    GameObject& keep = World().CreateObject("Unmarked");

    SavedObjectRecord record;
    record.ResourcePath = "Saves/WorldData";
    record.Name = "WorldData";
    record.Position = {4.0f, 5.0f, 6.0f};
    record.Rotation = {0.0f, 180.0f, 0.0f};
    record.Scale = {1.0f, 3.0f, 1.0f};
    record.Dictionary.Set("Count", "42");
    // A pointer and a length of 1 pass the single record without building a vector.
    const SavedObjectsRestore report = RestoreSavedObjects(_engine, World(), {&record, 1});

    EXPECT_EQ(report.Created, 1);
    EXPECT_TRUE(before.IsEmpty()) << "marked objects are destroyed at once, not at frame end";
    EXPECT_EQ(World().Find("Unmarked"), &keep);
    const std::vector<GameObject*> marked = FindMarkedObjects(World());
    // One name proves two things: "Old" is no longer in the scene, and the new object is named
    // after its record.
    ASSERT_EQ(Names(marked), std::vector<std::string>{"WorldData"});
    const GameObject& created = *marked[0];
    EXPECT_NEAR(created.GetTransform().Position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(created.GetTransform().EulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(created.GetTransform().LocalScale(), Vec3(1.0f, 3.0f, 1.0f));
    std::vector<Counter*> counters;
    created.GetComponents(counters);
    // Two counters show that the object came from the template, since the hand-made "Old" had just
    // one.
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0]->Value, 42);
    EXPECT_EQ(counters[0]->LoadCount, 1);
    EXPECT_EQ(counters[1]->Value, 5) << "a key the dictionary lacks leaves the template's value";
    EXPECT_EQ(counters[1]->LoadCount, 1);
}

// Each of the four records ends in a different result, so the counts add up to four. The last one
// is good and comes after the three skipped ones, which shows that a skipped record does not stop
// the restore.
TEST_F(PersistentObjectsTest, RecordsThatCannotBeRecreatedAreSkipped) {
    Ref<GameObject> before = &Marked("Old", "Saves/WorldData", 1);
    std::vector<SavedObjectRecord> records(4);
    records[0].ResourcePath = "";                 // no template: read and skipped
    records[1].ResourcePath = "Creatures/Dragon"; // no such template
    records[2].ResourcePath = "Props/Rock";       // builds no SaveMarker
    records[3].ResourcePath = "Saves/WorldData";
    records[3].Name = "Kept";
    for (SavedObjectRecord& r : records)
        r.Dictionary.Set("Count", "3");

    const SavedObjectsRestore report = RestoreSavedObjects(_engine, World(), records);
    EXPECT_EQ(report.WithoutTemplate, 1);
    EXPECT_EQ(report.UnknownTemplates, std::vector<std::string>{"Creatures/Dragon"});
    EXPECT_EQ(report.WithoutMarker, 1);
    EXPECT_EQ(report.Created, 1);
    EXPECT_TRUE(before.IsEmpty());
    EXPECT_EQ(Names(FindMarkedObjects(World())), std::vector<std::string>{"Kept"});
    EXPECT_EQ(World().Find("Rock"), nullptr)
        << "an instance without the marker is destroyed at once";
}

// The two instances differ in name, position and counter (x = 1 with 11, x = 2 with 12), so
// mixed-up records would fail the comparison.
TEST_F(PersistentObjectsTest, SaveThenLoadRestoresTheSameRecords) {
    for (int i = 0; i < 2; ++i) {
        GameObject* go = _engine.Instantiate("Saves/WorldData");
        go->SetName("Data" + std::to_string(i));
        go->GetTransform().SetPosition({1.0f + i, 0.0f, -2.0f});
        go->GetComponent<Counter>()->Value = 11 + i;
    }
    const std::vector<SavedObjectRecord> saved = CollectSavedObjects(World());
    ASSERT_EQ(saved.size(), 2u);
    RestoreSavedObjects(_engine, World(), saved);
    // Had the originals survived the restore, this second collection would hold four records
    // instead of two.
    EXPECT_EQ(CollectSavedObjects(World()), saved);
}

} // namespace
} // namespace hm
