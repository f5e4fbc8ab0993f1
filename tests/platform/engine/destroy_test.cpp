// Destruction: the end-of-frame queue, immediate destruction, Ref<T> after either, and
// callbacks that destroy or create things while something is being destroyed.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/ref.h"

namespace hm::test {
namespace {

using Lines = std::vector<std::string>;

// Most tests here build a small scene, clear the journal of what loading wrote, destroy something
// and then read the journal, the refs and the object counts. Destroy queues its target and the end
// of the tick takes it away; DestroyImmediate does so during the call. The parameterised suites
// below start destruction from inside callbacks, where the same object can be reached twice.
class DestroyTest : public EngineFixture {};

class IPressable {
public:
    virtual void Press() = 0;

protected:
    // Protected and not virtual, so nobody can delete a component through this interface. Its
    // lifetime belongs to the object that holds it.
    ~IPressable() = default;
};

class PressCounter : public Component, public IPressable {
public:
    void Press() override { ++Presses; }
    int Presses = 0;
};

// Implements the interface without being an object: nothing tracks its lifetime.
class LoosePressable : public IPressable {
public:
    void Press() override {}
};

TEST_F(DestroyTest, ObjectRefsReadEmptyOnlyAfterTheDestroyStep) {
    GameObject* go = nullptr;
    Probe* a = nullptr;
    Load([&](Scene& s) {
        go = &s.CreateObject("Go");
        a = &AddProbe(*go, "A");
    });
    Ref<GameObject> goRef(go);
    Ref<Probe> aRef(a);
    // Converts a ref of a derived type to one of its base. Both must become empty together, since
    // they follow the same component.
    Ref<Component> asBase(aRef);
    bool validInLateUpdate = false;
    // Destroying in Update leaves the object whole for the rest of the frame, so LateUpdate still
    // runs and sees valid refs. They read empty once the tick has returned.
    a->onUpdate = [&](Probe& p) { engine.Destroy(p.GetGameObject()); };
    a->onLateUpdate = [&](Probe&) { validInLateUpdate = goRef && aRef && asBase; };
    engine.Tick(DT);
    EXPECT_TRUE(validInLateUpdate);
    EXPECT_FALSE(goRef);
    EXPECT_TRUE(aRef.IsEmpty());
    EXPECT_EQ(asBase, nullptr);
    EXPECT_EQ(engine.ActiveScene()->Find("Go"), nullptr);
}

TEST_F(DestroyTest, AnInterfaceRefLivesAsLongAsTheComponentImplementingIt) {
    PressCounter* counter = nullptr;
    Load([&](Scene& s) { counter = &s.CreateObject("Button").AddComponent<PressCounter>(); });
    // The search is by interface type, and the ref it gives follows the component behind the
    // interface, although IPressable itself is not an engine object.
    const Ref<IPressable> pressable = engine.ActiveScene()->FindFirstActiveComponent<IPressable>();
    ASSERT_EQ(pressable.Get(), static_cast<IPressable*>(counter));
    pressable->Press();
    EXPECT_EQ(counter->Presses, 1);

    engine.Destroy(counter->GetGameObject());
    // The object is only queued here, so the ref holds until the tick below.
    EXPECT_TRUE(pressable);
    engine.Tick(DT);
    EXPECT_TRUE(pressable.IsEmpty());

    LoosePressable loose;
    // The pointer is valid, but no engine object stands behind it whose lifetime could be
    // followed. The ref is therefore empty from the start, so it cannot dangle later.
    EXPECT_TRUE(Ref<IPressable>(&loose).IsEmpty());
}

TEST_F(DestroyTest, ComponentRefReadsEmptyAndItsObjectStays) {
    GameObject* go = nullptr;
    Probe* a = nullptr;
    Probe* b = nullptr;
    Load([&](Scene& s) {
        go = &s.CreateObject("Go");
        a = &AddProbe(*go, "A");
        b = &AddProbe(*go, "B");
    });
    Ref<Probe> aRef(a);
    engine.Destroy(*a);
    // Queued twice on purpose: the second request must not lead to a second OnDestroy.
    engine.Destroy(*a);
    // Until the destroy step a queued component can still be found, ahead of the second one on the
    // same object.
    EXPECT_EQ(go->GetComponent<Probe>(), a);
    journal.Clear();
    engine.Tick(DT);
    EXPECT_EQ(journal.CountOf("A:OnDestroy"), 1u);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(go->GetComponent<Probe>(), b);
    EXPECT_EQ(go->Components().size(), 1u);
    journal.Clear();
    engine.Tick(DT);
    EXPECT_EQ(journal.CountOf("A:Update"), 0u);
    EXPECT_EQ(journal.CountOf("B:Update"), 1u);
}

TEST_F(DestroyTest, AReusedSlotNeverResurrectsAnOldRef) {
    Scene& scene = Load({});
    GameObject& old = scene.CreateObject("Old");
    Ref<GameObject> oldRef(old);
    Ref<Probe> oldProbe(&AddProbe(old, "Old"));
    // The handle is copied while the object is alive, as the object cannot be asked for it
    // afterwards.
    const ObjectHandle oldHandle = old.Handle();
    engine.DestroyImmediate(old);
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(oldProbe);

    bool reused = false;
    // The new objects stay alive, so each round needs further slots and one of them should be a
    // slot freed above.
    for (int i = 0; i < 16; ++i) {
        GameObject& fresh = scene.CreateObject("Fresh");
        Probe& probe = AddProbe(fresh, "Fresh");
        // Object and probe each gave up a slot and either newcomer may take either one, so both
        // are compared. An equal index is fine as long as the whole handle differs from the old
        // one, because that difference keeps old refs empty.
        reused = reused || fresh.Handle().index == oldHandle.index ||
                 probe.Handle().index == oldHandle.index;
        EXPECT_NE(fresh.Handle(), oldHandle);
        EXPECT_FALSE(oldRef);
        EXPECT_FALSE(oldProbe);
        EXPECT_TRUE(Ref<GameObject>(fresh));
    }
    EXPECT_TRUE(reused) << "the test should exercise a reused slot";
}

TEST_F(DestroyTest, DestroyingAParentTakesItsChildrenAlong) {
    // Counted before loading, so the check at the end covers all that the scene created.
    const std::uint32_t before = Object::LiveCount();
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* leaf = nullptr;
    Load([&](Scene& s) {
        root = &s.CreateObject("Root");
        child = &s.CreateObject("Child", &root->GetTransform());
        leaf = &s.CreateObject("Leaf", &child->GetTransform());
        AddProbe(*root, "R");
        AddProbe(*child, "C");
        AddProbe(*leaf, "L");
        AddProbe(s.CreateObject("Other"), "O");
    });
    Ref<GameObject> refs[] = {Ref<GameObject>(root), Ref<GameObject>(child), Ref<GameObject>(leaf)};
    Ref<Probe> leafProbe(leaf->GetComponent<Probe>());
    journal.Clear();
    engine.Destroy(*root);
    engine.Tick(DT);
    // Callbacks go from the parent down to the leaf, and all three OnDisable calls find a probe
    // that is still to get its OnDestroy.
    EXPECT_EQ(journal.Only("OnDisable"), (Lines{"R:OnDisable", "C:OnDisable", "L:OnDisable"}));
    EXPECT_EQ(journal.Only("OnDestroy"), (Lines{"R:OnDestroy", "C:OnDestroy", "L:OnDestroy"}));
    for (const auto& ref : refs)
        EXPECT_FALSE(ref);
    EXPECT_FALSE(leafProbe);
    EXPECT_EQ(engine.ActiveScene()->ObjectCount(), 1u);
    EXPECT_EQ(engine.ActiveScene()->Roots().size(), 1u);
    // What remains is the object Other and its probe, which makes two. Anything above that would
    // be a leak from the destroyed branch.
    EXPECT_EQ(Object::LiveCount(), before + 2);
}

// A small world for the re-entrant cases: Root/Child/Leaf and another root, one probe each.
struct World {
    Engine* engine;
    GameObject* root;
    GameObject* child;
    GameObject* leaf;
    GameObject* other;
    Probe* r;
    Probe* c;
    Probe* l;
    Probe* o;
};

// One way of destroying things from inside a callback. `arm` sets callbacks on the probes, then
// `trigger` starts the destruction. What is not listed in `destroyed` must survive without a
// single callback.
struct ReentryCase {
    const char* name;
    std::function<void(World&)> arm;
    std::function<void(World&)> trigger;
    // Probes (by name) expected to have been destroyed.
    std::vector<std::string> destroyed;
};

// Lets the test framework print a case by its name. Without it the framework would print the raw
// bytes of the struct.
void PrintTo(const ReentryCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyReentry : public EngineFixture, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(DestroyReentry, EachComponentIsDisabledAndDestroyedExactlyOnce) {
    // The armed callbacks hold this local by reference, so it has to live through both ticks. In
    // each case the armed probe is itself destroyed by then, so none of them is left to run during
    // teardown.
    World w{};
    w.engine = &engine;
    Load([&](Scene& s) {
        w.root = &s.CreateObject("Root");
        w.child = &s.CreateObject("Child", &w.root->GetTransform());
        w.leaf = &s.CreateObject("Leaf", &w.child->GetTransform());
        w.other = &s.CreateObject("Other");
        w.r = &AddProbe(*w.root, "R");
        w.c = &AddProbe(*w.child, "C");
        w.l = &AddProbe(*w.leaf, "L");
        w.o = &AddProbe(*w.other, "O");
    });
    Ref<Probe> refs[] = {Ref<Probe>(w.r), Ref<Probe>(w.c), Ref<Probe>(w.l), Ref<Probe>(w.o)};
    // Drops the lines written by loading, so that the counts below belong to the destruction
    // alone.
    journal.Clear();
    GetParam().arm(w);
    GetParam().trigger(w);
    engine.Tick(DT);
    // A callback may queue something new while the first tick is already destroying. The second
    // tick gives such a late request time to be carried out.
    engine.Tick(DT);

    const auto& destroyed = GetParam().destroyed;
    const char* names[] = {"R", "C", "L", "O"};
    for (int i = 0; i < 4; ++i) {
        const std::string name = names[i];
        const bool gone = std::find(destroyed.begin(), destroyed.end(), name) != destroyed.end();
        // Checked for all four probes: exactly one call for those expected to go and none for the
        // rest, so both a repeated and an unwanted teardown fail.
        EXPECT_EQ(journal.CountOf(name + ":OnDisable"), gone ? 1u : 0u) << name;
        EXPECT_EQ(journal.CountOf(name + ":OnDestroy"), gone ? 1u : 0u) << name;
        EXPECT_EQ(refs[i].IsEmpty(), gone) << name;
    }
    std::size_t alive = 0;
    // Walks the scene and compares with its own count, which would differ if a nested destruction
    // took an object out twice or left one behind.
    engine.ActiveScene()->ForEachObject([&](GameObject&) { ++alive; });
    EXPECT_EQ(alive, engine.ActiveScene()->ObjectCount());
}

INSTANTIATE_TEST_SUITE_P(
    Destroy, DestroyReentry,
    ::testing::Values(
        ReentryCase{"ChildOnDestroyDestroysItsParentNow",
                    [](World& w) {
                        // The child is half destroyed when its parent is destroyed at once. That
                        // walks down to the same child again, which must not get its callbacks a
                        // second time.
                        w.c->onDestroy = [&w](Probe&) { w.engine->DestroyImmediate(*w.root); };
                    },
                    [](World& w) { w.engine->Destroy(*w.child); },
                    {"R", "C", "L"}},
        ReentryCase{"OnDestroyDestroysItsOwnObjectNow",
                    [](World& w) {
                        // A request for the object that is already going must do nothing more. The
                        // root is not touched, so R stays.
                        w.c->onDestroy = [&w](Probe&) { w.engine->DestroyImmediate(*w.child); };
                    },
                    [](World& w) { w.engine->Destroy(*w.child); },
                    {"C", "L"}},
        ReentryCase{"DestroyedComponentDestroysItsObjectNow",
                    [](World& w) {
                        // The trigger names only the component, but its callback takes the whole
                        // object, and the leaf goes with it as a child.
                        w.c->onDestroy = [&w](Probe&) { w.engine->DestroyImmediate(*w.child); };
                    },
                    [](World& w) { w.engine->Destroy(*w.c); },
                    {"C", "L"}},
        ReentryCase{"OnDisableDestroysAnotherRootNow",
                    [](World& w) {
                        // Takes away a different root while the first one is being taken apart, so
                        // the scene's list of roots changes in the middle of the work.
                        w.c->onDisable = [&w](Probe&) { w.engine->DestroyImmediate(*w.other); };
                    },
                    [](World& w) { w.engine->Destroy(*w.root); },
                    {"R", "C", "L", "O"}},
        ReentryCase{
            "OnDestroyQueuesAnotherRoot",
            [](World& w) { w.r->onDestroy = [&w](Probe&) { w.engine->Destroy(*w.other); }; },
            [](World& w) { w.engine->Destroy(*w.root); },
            {"R", "C", "L", "O"}},
        ReentryCase{"LeafDestroysTheRootBeingDestroyedNow",
                    [](World& w) {
                        // The request comes from the deepest object and names the one where the
                        // running destruction began.
                        w.l->onDestroy = [&w](Probe&) { w.engine->DestroyImmediate(*w.root); };
                    },
                    [](World& w) { w.engine->DestroyImmediate(*w.root); },
                    {"R", "C", "L"}},
        ReentryCase{"LeafDestroysAQueuedGrandparentNow",
                    [](World& w) {
                        w.l->onDestroy = [&w](Probe&) { w.engine->DestroyImmediate(*w.root); };
                    },
                    [](World& w) {
                        // The child is queued before the root. Handling the child lets the leaf
                        // destroy the root at once, so when the queue reaches the root's own entry
                        // the object is already gone and the entry must be passed over.
                        w.engine->Destroy(*w.child);
                        w.engine->Destroy(*w.root);
                    },
                    {"R", "C", "L"}},
        ReentryCase{"ComponentAndItsObjectInOneFrame",
                    [](World&) {},
                    [](World& w) {
                        // Three overlapping requests: the component, the object that holds it, and
                        // a probe below that object. Whatever the first ones have removed, the
                        // later ones must not remove again.
                        w.engine->Destroy(*w.c);
                        w.engine->Destroy(*w.child);
                        w.engine->Destroy(*w.l);
                    },
                    {"C", "L"}},
        ReentryCase{"OnDestroyDestroysItselfAgain",
                    [](World& w) {
                        w.c->onDestroy = [&w](Probe& self) {
                            // Asking for itself again changes nothing, but the next request, for
                            // its object, is new: that is why L goes too, although only C was
                            // triggered.
                            w.engine->Destroy(self);
                            w.engine->Destroy(self.GetGameObject());
                        };
                        w.c->onDisable = [&w](Probe& self) { w.engine->Destroy(self); };
                    },
                    [](World& w) { w.engine->Destroy(*w.c); },
                    {"C", "L"}},
        ReentryCase{"OnDisableReactivatesItsDyingObject",
                    [](World& w) {
                        // Switching the dying object and its probe off and on would normally bring
                        // further OnDisable calls. During destruction it must not, as exactly one
                        // is expected.
                        w.c->onDisable = [](Probe& self) {
                            self.GetGameObject().SetActive(false);
                            self.GetGameObject().SetActive(true);
                            self.SetEnabled(false);
                            self.SetEnabled(true);
                        };
                    },
                    [](World& w) { w.engine->Destroy(*w.child); },
                    {"C", "L"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestroyTest, ThingsCreatedOnADyingObjectDoNotOutliveItQuietly) {
    const std::uint32_t before = Object::LiveCount();
    GameObject* dying = nullptr;
    Load([&](Scene& s) {
        dying = &s.CreateObject("Dying");
        Probe& p = AddProbe(*dying, "D");
        p.onDestroy = [&](Probe& self) {
            GameObject& go = self.GetGameObject();
            AddProbe(go, "Added");
            // Tries to attach a new object below the one that is going away. Accepting it would
            // leave the newcomer with a parent that is freed a moment later.
            go.GetScene().CreateObject("Spawn", &go.GetTransform());
        };
    });
    // Starts capturing before the tick, because the refusal is logged while the object is being
    // destroyed.
    LogCapture log;
    engine.Destroy(*dying);
    engine.Tick(DT);
    // A component added to a dying object never wakes; a child made under it is refused and
    // stays at the root, so nothing points at freed memory.
    EXPECT_EQ(journal.CountOf("Added:Awake"), 0u);
    GameObject* spawn = engine.ActiveScene()->Find("Spawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(log.Contains("being destroyed"));
    // The dying object, its probe and the probe added late are all gone. Spawn is the one object
    // left over from this test.
    EXPECT_EQ(Object::LiveCount(), before + 1);
}

struct WakeDestroyCase {
    const char* name;
    bool inBuilder;
};

void PrintTo(const WakeDestroyCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyDuringWake : public EngineFixture,
                          public ::testing::WithParamInterface<WakeDestroyCase> {};

// An object destroyed before its Awake gets neither Awake nor OnDestroy, whether it goes while the
// scene is being built or during another probe's Awake.
TEST_P(DestroyDuringWake, ADestroyedObjectNeverWakes) {
    Load([&](Scene& s) {
        GameObject& victim = s.CreateObject("Victim");
        AddProbe(victim, "V");
        if (GetParam().inBuilder) {
            engine.DestroyImmediate(victim);
            return;
        }
        // The killer is created after the victim, so it needs the order -1 to wake before it.
        Probe& killer = AddProbe(s.CreateObject("Killer"), "K", -1);
        // The victim's address is copied into the callback, because `victim` is a local of the
        // builder, which has returned by the time objects wake.
        killer.onAwake = [&, v = &victim](Probe&) { engine.DestroyImmediate(*v); };
    });
    EXPECT_EQ(journal.CountOf("V:Awake"), 0u);
    EXPECT_EQ(journal.CountOf("V:OnDestroy"), 0u);
    EXPECT_EQ(engine.ActiveScene()->Find("Victim"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Destroy, DestroyDuringWake,
                         ::testing::Values(WakeDestroyCase{"InTheBuilder", true},
                                           WakeDestroyCase{"InAnEarlierAwake", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestroyTest, DestroyImmediateDuringUpdateSkipsTheRestOfTheFrame) {
    GameObject* victim = nullptr;
    Load([&](Scene& s) {
        // Created before the victim, so that its Update comes first and the victim has not yet had
        // its own turn in this frame.
        Probe& killer = AddProbe(s.CreateObject("Killer"), "K");
        victim = &s.CreateObject("Victim");
        AddProbe(*victim, "V");
        killer.onStart = [&](Probe&) {};
    });
    Ref<GameObject> victimRef(victim);
    journal.Clear();
    engine.ActiveScene()->Find("Killer")->GetComponent<Probe>()->onUpdate = [&](Probe&) {
        engine.DestroyImmediate(*victim);
    };
    engine.Tick(DT);
    EXPECT_FALSE(victimRef);
    // There is no V:Update: the victim is torn down inside K's Update, and none of the later steps
    // of the frame reach it, while K goes on as usual.
    EXPECT_EQ(journal.Take(),
              (Lines{"K:Update", "V:OnDisable", "V:OnDestroy", "K:FixedUpdate", "K:LateUpdate"}));
}

} // namespace
} // namespace hm::test
