// Scenes: asynchronous loading, objects that survive a load, moving objects between scenes,
// application notifications and the lookups over a scene.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/ref.h"

namespace hm::test {
namespace {

using Lines = std::vector<std::string>;

class SceneTest : public EngineFixture {
protected:
    SceneTest() {
        // The builder is stored and runs when the scene is loaded, not here. It captures `this` to
        // reach the fixture's journal.
        engine.RegisterScene("Next", [this](Scene& s) {
            AddProbe(s.CreateObject("NextObject"), "N");
            // Noted after the probe is added, yet tests expect it ahead of "N:Awake": components
            // wake up only when the whole builder has run.
            journal.Add("built Next");
        });
    }
};

// LoadScene only records the request. Until the next tick the old scene stays active and no
// callback runs.
TEST_F(SceneTest, LoadSceneCompletesAtTheStartOfTheNextTick) {
    GameObject* old = nullptr;
    Load([&](Scene& s) {
        old = &s.CreateObject("Old");
        AddProbe(*old, "O");
    });
    // Tells whether the old object is destroyed without touching the raw pointer, which is dead
    // after the tick.
    Ref<GameObject> oldRef(old);
    const Scene* before = engine.ActiveScene();
    engine.OnSceneLoaded.Subscribe([&](Scene& s) { journal.Add("loaded " + s.Name()); });
    journal.Clear();

    engine.LoadScene("Next");
    EXPECT_TRUE(engine.IsSceneLoadPending());
    EXPECT_EQ(engine.ActiveScene(), before);
    EXPECT_TRUE(journal.Lines().empty());

    engine.Tick(DT);
    EXPECT_FALSE(engine.IsSceneLoadPending());
    EXPECT_FALSE(oldRef);
    ASSERT_NE(engine.ActiveScene(), nullptr);
    EXPECT_EQ(engine.ActiveScene()->Name(), "Next");
    EXPECT_EQ(engine.ActiveScene()->Find("Old"), nullptr);
    const Lines lines = journal.Lines();
    // Must be an ASSERT, because the range below would run past the end of a shorter journal.
    ASSERT_GE(lines.size(), 7u);
    // The old scene is torn down before the new one is built, and subscribers hear of the load
    // after OnEnable but before Start. Only the first seven lines are compared, since the same
    // tick then goes on with the normal frame callbacks.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7),
              (Lines{"O:OnDisable", "O:OnDestroy", "built Next", "N:Awake", "N:OnEnable",
                     "loaded Next", "N:Start"}));
}

// The request is dropped with a log entry naming the scene, and the current scene stays loaded.
// The log is read after the tick, so the test does not depend on which of the two calls reports
// it.
TEST_F(SceneTest, LoadingAnUnknownSceneIsReportedAndChangesNothing) {
    Load([&](Scene& s) { s.CreateObject("Keep"); });
    LogCapture log;
    engine.LoadScene("Nowhere");
    engine.Tick(DT);
    EXPECT_FALSE(engine.IsSceneLoadPending());
    EXPECT_NE(engine.ActiveScene()->Find("Keep"), nullptr);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

struct SurviveCase {
    const char* name;
    // Returns the object expected to survive; `child` is Root/Child of the test scene.
    std::function<GameObject&(Engine&, GameObject& root, GameObject& child, GameObject& kept)> act;
    // Whether Root ends up in the persistent scene too. It is false where Child alone is moved and
    // Root is left to go with the loaded scene.
    bool rootSurvives;
};

void PrintTo(const SurviveCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneSurvival : public EngineFixture, public ::testing::WithParamInterface<SurviveCase> {};

TEST_P(SceneSurvival, ObjectsMovedToThePersistentSceneSurviveLoads) {
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* kept = nullptr;
    Load([&](Scene& s) {
        root = &s.CreateObject("Root");
        child = &s.CreateObject("Child", &root->GetTransform());
        AddProbe(*child, "C");
        kept = &s.CreateObject("Kept");
        // Moved before its probe is added, so the component is created on an object that is
        // already persistent.
        engine.DontDestroyOnLoad(*kept);
        AddProbe(*kept, "K");
    });
    GameObject& survivor = GetParam().act(engine, *root, *child, *kept);
    // The Refs are taken before the loads, because `root` may be a dangling pointer afterwards.
    Ref<GameObject> survivorRef(survivor);
    Ref<GameObject> rootRef(root);
    Ref<GameObject> childRef(child);
    Scene& persistent = engine.PersistentScene();
    EXPECT_EQ(&survivor.GetScene(), &persistent);

    engine.RegisterScene("Empty", [](Scene&) {});
    // Loads twice: the first load removes the scene the objects came from, the second one the
    // scene that replaced it.
    for (int load = 0; load < 2; ++load) {
        engine.LoadScene("Empty");
        engine.Tick(DT);
    }
    EXPECT_TRUE(survivorRef);
    EXPECT_EQ(static_cast<bool>(rootRef), GetParam().rootSurvives);
    EXPECT_EQ(journal.CountOf("K:OnDestroy"), 0u);

    // Everything the persistent scene lists is alive and in it.
    persistent.ForEachObject([&](GameObject& go) { EXPECT_EQ(&go.GetScene(), &persistent); });
    // A child moved below Kept belongs to this scene but must not be listed among its roots.
    for (Transform* t : persistent.Roots())
        EXPECT_EQ(t->Parent(), nullptr);
    for (Transform* t : engine.ActiveScene()->Roots())
        EXPECT_NE(&t->GetGameObject().GetScene(), &persistent);

    // And it can still be destroyed from there.
    const std::size_t count = persistent.ObjectCount();
    engine.Destroy(survivor);
    engine.Tick(DT);
    EXPECT_FALSE(survivorRef);
    EXPECT_LT(persistent.ObjectCount(), count);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, SceneSurvival,
    ::testing::Values(
        SurviveCase{"Root",
                    [](Engine& e, GameObject& root, GameObject&, GameObject&) -> GameObject& {
                        e.DontDestroyOnLoad(root);
                        return root;
                    },
                    true},
        SurviveCase{"ChildTakesItsRootAlong",
                    [](Engine& e, GameObject&, GameObject& child, GameObject&) -> GameObject& {
                        // Only a whole tree can change scene this way, so asking for a child moves
                        // its root and everything below it.
                        e.DontDestroyOnLoad(child);
                        return child;
                    },
                    true},
        SurviveCase{"ReparentedUnderAPersistentObject",
                    [](Engine&, GameObject&, GameObject& child, GameObject& kept) -> GameObject& {
                        // Reparenting across scenes moves the child into the scene of its new
                        // parent, without a call to DontDestroyOnLoad.
                        child.GetTransform().SetParent(&kept.GetTransform());
                        return child;
                    },
                    false},
        SurviveCase{"ReparentedThenDetached",
                    [](Engine&, GameObject&, GameObject& child, GameObject& kept) -> GameObject& {
                        child.GetTransform().SetParent(&kept.GetTransform());
                        // Detaching makes the child a root of the scene it is in now. It does not
                        // send it back to the one it came from.
                        child.GetTransform().SetParent(nullptr);
                        return child;
                    },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// The opposite direction: a persistent object placed under a scene object loses its protection and
// is destroyed with the scene, receiving OnDestroy exactly once. The persistent scene must drop it
// from both its object count and its root list.
TEST_F(SceneTest, APersistentObjectMovedIntoTheSceneGoesWithIt) {
    GameObject* holder = nullptr;
    Load([&](Scene& s) { holder = &s.CreateObject("Holder"); });
    GameObject& wanderer = engine.PersistentScene().CreateObject("Wanderer");
    AddProbe(wanderer, "W");
    Ref<GameObject> ref(wanderer);
    wanderer.GetTransform().SetParent(&holder->GetTransform());
    EXPECT_EQ(&wanderer.GetScene(), engine.ActiveScene());
    EXPECT_EQ(engine.PersistentScene().ObjectCount(), 0u);
    EXPECT_TRUE(engine.PersistentScene().Roots().empty());
    engine.LoadScene("Next");
    engine.Tick(DT);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal.CountOf("W:OnDestroy"), 1u);
}

// The calls deliver their notifications directly, as no tick runs here. Components of the active
// scene are told before those of the persistent one. An inactive object and a disabled component
// are both skipped, so "Off" and "D" appear in neither list.
TEST_F(SceneTest, FocusAndPauseReachEveryActiveComponentInBothScenes) {
    GameObject* off = nullptr;
    Load([&](Scene& s) {
        AddProbe(s.CreateObject("Here"), "S");
        off = &s.CreateObject("Off");
        AddProbe(*off, "Off");
        off->SetActive(false);
        AddProbe(s.CreateObject("Disabled"), "D").SetEnabled(false);
        GameObject& kept = s.CreateObject("Kept");
        engine.DontDestroyOnLoad(kept);
        AddProbe(kept, "P");
    });
    journal.Clear();
    engine.SetApplicationFocus(false);
    engine.SetApplicationPause(true);
    EXPECT_FALSE(engine.HasFocus());
    EXPECT_EQ(journal.Take(), (Lines{"S:Unfocus", "P:Unfocus", "S:Pause", "P:Pause"}));
    engine.SetApplicationPause(false);
    engine.SetApplicationFocus(true);
    EXPECT_EQ(journal.Take(), (Lines{"S:Resume", "P:Resume", "S:Focus", "P:Focus"}));
}

// The hidden probe is enabled itself and is off only through its parent, so the lookup has to
// judge the whole parent chain. It was created first, so it is the one found when inactive objects
// are included.
TEST_F(SceneTest, FindFirstActiveComponentSkipsInactiveObjects) {
    Probe* hidden = nullptr;
    Probe* shown = nullptr;
    Load([&](Scene& s) {
        GameObject& parent = s.CreateObject("Parent");
        hidden = &AddProbe(s.CreateObject("Hidden", &parent.GetTransform()), "H");
        parent.SetActive(false);
        shown = &AddProbe(s.CreateObject("Shown"), "S");
    });
    Scene& scene = *engine.ActiveScene();
    EXPECT_EQ(scene.FindFirstActiveComponent<Probe>(), shown);
    EXPECT_EQ(scene.FindFirstActiveComponent<Probe>(true), hidden);
    std::vector<Probe*> all;
    scene.FindAllComponents(all);
    EXPECT_EQ(all, (std::vector<Probe*>{shown}));
    shown->GetGameObject().SetActive(false);
    EXPECT_EQ(scene.FindFirstActiveComponent<Probe>(), nullptr);
}

struct PathCase {
    const char* path;
    const char* expected; // name of the object found, or null
};

// The quotes keep the empty path visible in failure messages.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.path << '"';
}

class SceneFindByPath : public EngineFixture, public ::testing::WithParamInterface<PathCase> {};

// "Canvas/Shop" needs backtracking: the first Canvas has only Inventory and Other, so the search
// must go on to the second root of that name and not give up.
TEST_P(SceneFindByPath, FollowsNamesFromARoot) {
    Load([&](Scene& s) {
        GameObject& canvas = s.CreateObject("Canvas");
        GameObject& inventory = s.CreateObject("Inventory", &canvas.GetTransform());
        s.CreateObject("Close", &inventory.GetTransform());
        s.CreateObject("Other", &canvas.GetTransform());
        // A second root of the same name: the search goes on into it.
        GameObject& again = s.CreateObject("Canvas");
        s.CreateObject("Shop", &again.GetTransform());
    });
    GameObject* found = engine.ActiveScene()->FindByPath(GetParam().path);
    // Handled apart because a null `expected` must not be compared with a string.
    if (GetParam().expected == nullptr) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Name(), GetParam().expected);
    }
}

// The first name must be that of a root, so "Inventory" alone finds nothing. Empty parts are not
// skipped, hence the null for a leading or doubled slash. The suite has no name generator, since
// slashes and an empty string are not valid in test names, and GoogleTest numbers the cases
// instead.
INSTANTIATE_TEST_SUITE_P(
    Scene, SceneFindByPath,
    ::testing::Values(PathCase{"Canvas", "Canvas"}, PathCase{"Canvas/Inventory/Close", "Close"},
                      PathCase{"Canvas/Other", "Other"}, PathCase{"Canvas/Shop", "Shop"},
                      PathCase{"Canvas/Missing", nullptr}, PathCase{"Inventory", nullptr},
                      PathCase{"Canvas/Inventory/Close/Deeper", nullptr}, PathCase{"", nullptr},
                      PathCase{"/Canvas", nullptr}, PathCase{"Canvas//Close", nullptr}));

} // namespace
} // namespace hm::test
