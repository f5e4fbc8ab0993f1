// Random sequences of creating, reparenting (across scenes too), keeping across loads,
// activating and destroying objects, with callbacks that destroy and move things; after every
// step the scenes' lists must agree with the hierarchy, and every component's calls must pair.
#include <map>

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/random.h"

namespace hm::test {
namespace {

// Every listed object is alive, in that scene, and reachable from a root exactly once.
void ExpectConsistent(const Scene& scene) {
    // Counts visits rather than distinct transforms, so an object reached twice makes the total
    // too high.
    std::size_t reachable = 0;
    // A std::function because the lambda calls itself by name, which a plain `auto` lambda cannot
    // do here.
    std::function<void(const Transform&)> walk = [&](const Transform& t) {
        ++reachable;
        EXPECT_EQ(&t.GetGameObject().GetScene(), &scene);
        EXPECT_FALSE(t.GetGameObject().IsDestroyed());
        for (const Transform* child : t.Children()) {
            // Checks the link in both directions: the parent lists the child, and the child points
            // back to that parent.
            EXPECT_EQ(child->Parent(), &t);
            walk(*child);
        }
    };
    for (const Transform* root : scene.Roots()) {
        EXPECT_EQ(root->Parent(), nullptr);
        walk(*root);
    }
    // Counted from the scene's own list, independently of the walk over the hierarchy.
    std::size_t listed = 0;
    scene.ForEachObject([&](const GameObject& go) {
        ++listed;
        EXPECT_EQ(&go.GetScene(), &scene);
    });
    // An object missing from the roots, or caught in a parent cycle cut off from them, is listed
    // but not reached, so the two counts differ.
    EXPECT_EQ(reachable, listed);
    EXPECT_EQ(listed, scene.ObjectCount());
}

// Replays one probe's journal lines and checks the lifecycle rules.
void ExpectWellOrdered(const std::string& name, const std::vector<std::string>& steps) {
    // These flags hold the state replayed so far. Awake, Start and OnDestroy may each occur once,
    // while OnEnable and OnDisable may alternate many times.
    bool awake = false;
    bool enabled = false;
    bool started = false;
    bool destroyed = false;
    for (const std::string& step : steps) {
        SCOPED_TRACE(name + " at " + step);
        EXPECT_FALSE(destroyed) << "nothing after OnDestroy";
        if (step == "Awake") {
            EXPECT_FALSE(awake);
            awake = true;
        } else if (step == "OnEnable") {
            EXPECT_TRUE(awake);
            EXPECT_FALSE(enabled);
            enabled = true;
        } else if (step == "OnDisable") {
            EXPECT_TRUE(enabled);
            enabled = false;
        } else if (step == "Start") {
            EXPECT_TRUE(enabled);
            EXPECT_FALSE(started);
            started = true;
        } else if (step == "Update" || step == "FixedUpdate" || step == "LateUpdate") {
            EXPECT_TRUE(enabled && started);
        } else if (step == "OnDestroy") {
            // A component that never woke must not get OnDestroy, and an enabled one must get
            // OnDisable first.
            EXPECT_TRUE(awake);
            EXPECT_FALSE(enabled);
            destroyed = true;
        }
    }
}

class HierarchyFuzz : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(HierarchyFuzz, ListsStayConsistentAndCallsPair) {
    // Taken before the engine exists and compared after the inner block has destroyed it, so an
    // object that survives shutdown shows up as a difference.
    const std::uint32_t liveBefore = Object::LiveCount();
    Journal journal;
    LogCapture quiet;
    {
        // Declared before the engine: the hooks still use them while it shuts down.
        Random rng(GetParam());
        // References instead of raw pointers, because steps and hooks destroy objects behind the
        // test's back; pick() drops the entries that have become empty.
        std::vector<Ref<GameObject>> objects;
        int nextName = 0;
        Engine engine;

        // Returns a random remaining object, or null when there is none. Range excludes its upper
        // bound, so the index stays valid. Two calls can return the same object, so a step may ask
        // to parent an object to itself.
        auto pick = [&]() -> GameObject* {
            std::erase_if(objects, [](const Ref<GameObject>& r) { return r.IsEmpty(); });
            if (objects.empty())
                return nullptr;
            return objects[static_cast<std::size_t>(rng.Range(0, static_cast<int>(objects.size())))]
                .Get();
        };
        // The object and its probe share one number, which rises after every creation. Names must
        // stay unique because the journal is later grouped by probe name, and two probes under one
        // name would look like a broken call order.
        auto make = [&](Scene& scene, Transform* parent) -> GameObject& {
            GameObject& go = scene.CreateObject("O" + std::to_string(nextName), parent);
            objects.emplace_back(&go);
            // Three objects in four get a probe; the rest stay bare.
            if (rng.Range(0, 4) != 0) {
                Probe& p = go.AddComponent<Probe>(journal, "P" + std::to_string(nextName));
                // Some callbacks disturb the world while things are being torn down.
                const int hook = rng.Range(0, 6);
                // Draws 4 and 5 match no branch, so about a third of the probes have no hook.
                if (hook == 0) {
                    p.onDestroy = [&](Probe&) {
                        if (GameObject* other = pick())
                            engine.DestroyImmediate(*other);
                    };
                } else if (hook == 1) {
                    // Reparents in the middle of being disabled. The target may lie in the other
                    // scene, or be the probe's own object or a descendant.
                    p.onDisable = [&](Probe& self) {
                        if (GameObject* other = pick())
                            self.GetTransform().SetParent(&other->GetTransform());
                    };
                } else if (hook == 2) {
                    p.onDestroy = [&](Probe&) {
                        if (GameObject* other = pick())
                            engine.Destroy(*other);
                    };
                } else if (hook == 3) {
                    p.onEnable = [&](Probe&) {
                        if (GameObject* other = pick())
                            other->SetActive(!other->ActiveSelf());
                    };
                }
            }
            ++nextName;
            return go;
        };
        engine.RegisterScene("World", [&](Scene& scene) {
            for (int i = 0; i < 6; ++i) {
                // Objects 0, 2 and 4 become roots; 1, 3 and 5 ask for a random parent. That parent
                // is used only if it is in the scene being built, since pick() can also return
                // objects from elsewhere.
                GameObject* parent = i % 2 == 0 ? nullptr : pick();
                make(scene,
                     parent && &parent->GetScene() == &scene ? &parent->GetTransform() : nullptr);
            }
        });
        engine.LoadScene("World");
        engine.Tick(0.02f);

        for (int step = 0; step < 400; ++step) {
            GameObject* a = pick();
            GameObject* b = pick();
            // Draws 0 to 10: creation has two chances in eleven, cases 2 to 9 have one each, and
            // 10 falls through to a frame tick.
            switch (rng.Range(0, 11)) {
            case 0:
            case 1: {
                // One creation in three goes to the persistent scene. Unlike in the scene builder,
                // the parent is passed on without comparing scenes.
                Scene& scene =
                    rng.Range(0, 3) == 0 ? engine.PersistentScene() : *engine.ActiveScene();
                make(scene, b && rng.Range(0, 2) == 0 ? &b->GetTransform() : nullptr);
                break;
            }
            case 2:
                // Three times in four the new parent is b, if there is one; otherwise the object
                // is moved to the root level.
                if (a)
                    a->GetTransform().SetParent(b && rng.Range(0, 4) != 0 ? &b->GetTransform()
                                                                          : nullptr,
                                                rng.Range(0, 2) == 0);
                break;
            case 3:
                if (a)
                    engine.DontDestroyOnLoad(*a);
                break;
            case 4:
                if (a)
                    engine.Destroy(*a);
                break;
            case 5:
                if (a)
                    engine.DestroyImmediate(*a);
                break;
            case 6:
                if (a)
                    a->SetActive(rng.Range(0, 2) == 0);
                break;
            case 7:
                if (a && !a->Components().empty())
                    engine.Destroy(*a->Components().front());
                break;
            case 8:
                // Draws -1 to 3, so negative indexes and indexes past the last sibling are tried
                // as well.
                if (a)
                    a->GetTransform().SetSiblingIndex(rng.Range(-1, 4));
                break;
            case 9:
                // One chance in eight on top of one in eleven, so 400 steps reload the scene about
                // four or five times.
                if (rng.Range(0, 8) == 0)
                    engine.LoadScene("World");
                break;
            default:
                engine.Tick(0.02f);
                break;
            }
            ExpectConsistent(*engine.ActiveScene());
            ExpectConsistent(engine.PersistentScene());
            // Stops at the first bad step, because later checks would only repeat the damage. The
            // seed and step are enough to replay the run.
            if (HasFailure())
                FAIL() << "seed " << GetParam() << " step " << step;
        }
    }
    // Read after the engine is gone, so the calls made during shutdown are checked too. Each line
    // has the form "P12:Awake" and is split at its first colon.
    std::map<std::string, std::vector<std::string>> perProbe;
    for (const std::string& line : journal.Lines()) {
        const std::size_t colon = line.find(':');
        perProbe[line.substr(0, colon)].push_back(line.substr(colon + 1));
    }
    for (const auto& [name, steps] : perProbe)
        ExpectWellOrdered(name, steps);
    EXPECT_EQ(Object::LiveCount(), liveBefore);
}

// The upper bound is excluded, so the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Engine, HierarchyFuzz, ::testing::Range<std::uint64_t>(1, 13));

} // namespace
} // namespace hm::test
