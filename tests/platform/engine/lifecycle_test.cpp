// The order of a component's lifecycle calls: waking, starting, the frame steps, disabling.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace hm::test {
namespace {

using Lines = std::vector<std::string>;
using ::testing::UnorderedElementsAre;

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, FirstFrameWakesAndStartsBeforeTheFrameSteps) {
    // Load() also runs the first frame, which is why the journal already holds a full set of frame
    // steps when it returns.
    Load([&](Scene& s) { AddProbe(s.CreateObject("Go"), "A"); });
    EXPECT_EQ(journal.Take(), (Lines{"A:Awake", "A:OnEnable", "A:Start", "A:Update",
                                     "A:FixedUpdate", "A:LateUpdate"}));
    // Waking and starting are over, so a second frame adds only its three steps.
    engine.Tick(DT);
    EXPECT_EQ(journal.Take(), (Lines{"A:Update", "A:FixedUpdate", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDisablesThenDestroysOnceAtTheEndOfTheFrame) {
    Probe* a = nullptr;
    Load([&](Scene& s) { a = &AddProbe(s.CreateObject("Go"), "A"); });
    journal.Clear();
    // The request is made in Update but carried out at the end of the frame, so the probe still
    // gets FixedUpdate and LateUpdate. After this tick `a` no longer points to a live probe.
    a->onUpdate = [&](Probe& p) { engine.Destroy(p.GetGameObject()); };
    engine.Tick(DT);
    EXPECT_EQ(journal.Take(),
              (Lines{"A:Update", "A:FixedUpdate", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
    // A further frame must not repeat OnDestroy or call the destroyed probe.
    engine.Tick(DT);
    EXPECT_TRUE(journal.Lines().empty());
}

struct PairingCase {
    const char* name;
    // parent, child (holds probe "C"), an inactive root, the probe.
    std::function<void(GameObject&, GameObject&, GameObject&, Probe&)> act;
    // The calls made during `act` alone, before another frame is run.
    Lines expected;
    // Used twice: whether the probe gets an Update in the next frame, and what
    // IsActiveAndEnabled() must return.
    bool updatesAfterwards;
};

void PrintTo(const PairingCase& c, std::ostream* os) {
    *os << c.name;
}

class DisableEnablePairing : public EngineFixture,
                             public ::testing::WithParamInterface<PairingCase> {};

// Builds the same small hierarchy for every case, applies the case's changes and compares the
// calls they cause. The probe receives a call only when its effective state changes, not each time
// a flag is set.
TEST_P(DisableEnablePairing, EveryOnDisableFollowsAnOnEnable) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* inactive = nullptr;
    Probe* probe = nullptr;
    Load([&](Scene& s) {
        parent = &s.CreateObject("Parent");
        child = &s.CreateObject("Child", &parent->GetTransform());
        probe = &AddProbe(*child, "C");
        inactive = &s.CreateObject("Inactive");
        inactive->SetActive(false);
    });
    // Drops the calls from loading, so that the expected lists start from a probe that is already
    // awake and enabled.
    journal.Clear();
    // The journal is read before the next tick, so OnDisable and OnEnable must happen inside the
    // setters and not be put off to a frame.
    GetParam().act(*parent, *child, *inactive, *probe);
    EXPECT_EQ(journal.Take(), GetParam().expected);
    engine.Tick(DT);
    EXPECT_EQ(journal.CountOf("C:Update"), GetParam().updatesAfterwards ? 1u : 0u);
    EXPECT_EQ(probe->IsActiveAndEnabled(), GetParam().updatesAfterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, DisableEnablePairing,
    ::testing::Values(PairingCase{"ComponentToggledTwice",
                                  [](GameObject&, GameObject&, GameObject&, Probe& p) {
                                      p.SetEnabled(false);
                                      // Setting the value it already has must not produce a second
                                      // call.
                                      p.SetEnabled(false);
                                      p.SetEnabled(true);
                                      p.SetEnabled(true);
                                  },
                                  {"C:OnDisable", "C:OnEnable"},
                                  true},
                      PairingCase{"ObjectThenParentOffThenOn",
                                  [](GameObject& parent, GameObject& child, GameObject&, Probe&) {
                                      // The child's own switch causes OnDisable. Turning the
                                      // parent off changes nothing more, and turning it back on is
                                      // not enough while the child is still off, so OnEnable comes
                                      // with the last line.
                                      child.SetActive(false);
                                      parent.SetActive(false);
                                      parent.SetActive(true);
                                      child.SetActive(true);
                                  },
                                  {"C:OnDisable", "C:OnEnable"},
                                  true},
                      PairingCase{"ChildToggledUnderInactiveParent",
                                  [](GameObject& parent, GameObject& child, GameObject&, Probe&) {
                                      // The parent causes OnDisable here. Toggling the child
                                      // beneath it is silent because the child stays inactive in
                                      // effect, and OnEnable waits for the parent.
                                      parent.SetActive(false);
                                      child.SetActive(false);
                                      child.SetActive(true);
                                      parent.SetActive(true);
                                  },
                                  {"C:OnDisable", "C:OnEnable"},
                                  true},
                      PairingCase{"DisabledComponentIgnoresObjectToggles",
                                  [](GameObject& parent, GameObject&, GameObject&, Probe& p) {
                                      // The probe's own switch remains off, so the parent's
                                      // toggles cannot bring it back.
                                      p.SetEnabled(false);
                                      parent.SetActive(false);
                                      parent.SetActive(true);
                                  },
                                  {"C:OnDisable"},
                                  false},
                      PairingCase{"EnabledWhileInactiveWaitsForActivation",
                                  [](GameObject&, GameObject& child, GameObject&, Probe& p) {
                                      // Only the first and last lines change the effective state;
                                      // the component is switched off and on while its object is
                                      // inactive.
                                      child.SetActive(false);
                                      p.SetEnabled(false);
                                      p.SetEnabled(true);
                                      child.SetActive(true);
                                  },
                                  {"C:OnDisable", "C:OnEnable"},
                                  true},
                      PairingCase{"ReparentedUnderAnInactiveObject",
                                  [](GameObject&, GameObject& child, GameObject& inactive, Probe&) {
                                      // The child's own flag does not change, but its new ancestor
                                      // is inactive, and that alone disables the probe.
                                      child.GetTransform().SetParent(&inactive.GetTransform());
                                  },
                                  {"C:OnDisable"},
                                  false},
                      PairingCase{
                          "ReparentedOutOfAnInactiveObject",
                          [](GameObject& parent, GameObject& child, GameObject& inactive, Probe&) {
                              child.GetTransform().SetParent(&inactive.GetTransform());
                              // Returning under the active parent already enables the probe.
                              // Moving on to the root level keeps it active, so that adds no
                              // second pair.
                              child.GetTransform().SetParent(&parent.GetTransform());
                              child.GetTransform().SetParent(nullptr);
                          },
                          {"C:OnDisable", "C:OnEnable"},
                          true}),
    [](const auto& info) { return std::string(info.param.name); });

// Waking depends on the object being active in the hierarchy, not on the component being enabled.
TEST_F(LifecycleTest, ComponentsOnInactiveObjectsWakeOnFirstActivation) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Load([&](Scene& s) {
        parent = &s.CreateObject("Parent");
        // Switched off before anything is added beneath it, so none of the probes can wake during
        // the load.
        parent->SetActive(false);
        child = &s.CreateObject("Child", &parent->GetTransform());
        AddProbe(*parent, "P");
        AddProbe(*child, "C");
        AddProbe(*child, "Off").SetEnabled(false);
    });
    EXPECT_TRUE(journal.Take().empty());
    // Added after the load, but the inactive parent holds this one back in the same way.
    AddProbe(*child, "Late");
    EXPECT_TRUE(journal.Take().empty());

    parent->SetActive(true);
    // The parent's probes wake before the child's, and the child's in the order they were added.
    // "Off" gets Awake without OnEnable because it is disabled itself.
    EXPECT_EQ(journal.Take(), (Lines{"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable", "Off:Awake",
                                     "Late:Awake", "Late:OnEnable"}));
    engine.Tick(DT);
    // "Off" is absent because a disabled component does not start. The order of the three starts
    // is left open on purpose.
    EXPECT_THAT(journal.Only("Start"), UnorderedElementsAre("P:Start", "C:Start", "Late:Start"));
    journal.Clear();

    // Waking happens once: a second activation only enables.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal.CountOf("C:Awake"), 0u);
    EXPECT_EQ(journal.CountOf("C:OnEnable"), 1u);
}

// Where a new component is added during a frame; it wakes at once and starts next frame.
struct AddedCase {
    const char* name;
    // Pointer to the Probe member that holds the callback, so one test body can install its hook
    // on any of the three frame steps.
    Probe::Hook Probe::*hook;
};

void PrintTo(const AddedCase& c, std::ostream* os) {
    *os << c.name;
}

class AddedDuringFrame : public EngineFixture, public ::testing::WithParamInterface<AddedCase> {};

TEST_P(AddedDuringFrame, StartsInTheNextFrame) {
    Probe* a = nullptr;
    Load([&](Scene& s) { a = &AddProbe(s.CreateObject("Go"), "A"); });
    journal.Clear();
    (a->*GetParam().hook) = [&](Probe& p) { AddProbe(p.GetGameObject(), "B"); };
    engine.Tick(DT);
    EXPECT_EQ(journal.CountOf("B:Awake"), 1u);
    EXPECT_EQ(journal.CountOf("B:OnEnable"), 1u);
    // Even when B is added in Update, ahead of the two later steps, it takes no part in them until
    // it has started.
    for (const char* step : {"B:Start", "B:Update", "B:FixedUpdate", "B:LateUpdate"})
        EXPECT_EQ(journal.CountOf(step), 0u) << step;
    journal.Clear();
    engine.Tick(DT);
    // Start runs ahead of every Update, including that of the older A. Each step then visits A
    // before B.
    EXPECT_EQ(journal.Take(), (Lines{"B:Start", "A:Update", "B:Update", "A:FixedUpdate",
                                     "B:FixedUpdate", "A:LateUpdate", "B:LateUpdate"}));
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, AddedDuringFrame,
                         ::testing::Values(AddedCase{"Update", &Probe::onUpdate},
                                           AddedCase{"FixedUpdate", &Probe::onFixedUpdate},
                                           AddedCase{"LateUpdate", &Probe::onLateUpdate}),
                         [](const auto& info) { return std::string(info.param.name); });

// Waking is sorted across the whole scene, not object by object. Registry (-100) and Installer
// (-50) come first, X and Y with the default order follow as they were built, and Z (10) is last.
TEST_F(LifecycleTest, LowerExecutionOrderWakesFirstEvenWhenBuiltLater) {
    Load([&](Scene& s) {
        AddProbe(s.CreateObject("First"), "X");
        GameObject& late = s.CreateObject("Late");
        AddProbe(late, "Y");
        AddProbe(late, "Registry", -100);
        AddProbe(s.CreateObject("Installer"), "Installer", -50);
        AddProbe(s.CreateObject("After"), "Z", 10);
    });
    const Lines lines = journal.Lines();
    // An assertion that stops the test, because taking ten lines from a shorter list would read
    // past its end. Ten lines are five probes with two calls each.
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 10),
              (Lines{"Registry:Awake", "Registry:OnEnable", "Installer:Awake", "Installer:OnEnable",
                     "X:Awake", "X:OnEnable", "Y:Awake", "Y:OnEnable", "Z:Awake", "Z:OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateWakesAfterTheWholePrefabIsBuilt) {
    // Instantiate() below puts its object in the active scene, so a scene has to be loaded first,
    // even an empty one.
    Load({});
    engine.Prefabs().Register("Prefabs/Chest", [&](GameObject& root) {
        Probe& owner = AddProbe(root, "Root");
        // There is still time to set this hook after the probe is added, because nothing in a
        // prefab wakes until its builder has returned.
        owner.onAwake = [&](Probe& self) {
            // The lid is created further down in the builder, so finding it with its probe proves
            // that the whole prefab was complete.
            const auto* lid = self.GetGameObject().GetTransform().Find("Lid");
            self.Note(lid && lid->GetGameObject().GetComponent<Probe>() ? "SeesLid" : "NoLid");
        };
        GameObject& lid = root.GetScene().CreateObject("Lid", &root.GetTransform());
        AddProbe(lid, "Lid");
        // Order -1 puts this child component ahead of the root's own probe, so execution order
        // counts for more than depth in the hierarchy.
        AddProbe(lid, "Registry", -1);
        // Written last in the builder, so every Awake has to appear after it.
        journal.Add("built");
    });
    GameObject* chest = engine.Instantiate("Prefabs/Chest");
    ASSERT_NE(chest, nullptr);
    // The object is named after the last part of the prefab path.
    EXPECT_EQ(chest->Name(), "Chest");
    EXPECT_EQ(&chest->GetScene(), engine.ActiveScene());
    EXPECT_EQ(journal.Take(),
              (Lines{"built", "Registry:Awake", "Registry:OnEnable", "Root:Awake", "Root:SeesLid",
                     "Root:OnEnable", "Lid:Awake", "Lid:OnEnable"}));

    GameObject* nested = engine.Instantiate("Prefabs/Chest", &chest->GetTransform());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetTransform().Parent(), &chest->GetTransform());
    // A path that was not registered gives null and does not throw.
    EXPECT_EQ(engine.Instantiate("Prefabs/Missing"), nullptr);
}

TEST_F(LifecycleTest, ComponentDisabledInAwakeIsNeverEnabled) {
    Load([&](Scene& s) {
        Probe& p = AddProbe(s.CreateObject("Go"), "A");
        // The hook is set after the probe is added but before it wakes. Disabling inside Awake
        // must suppress OnEnable and the frame steps, and OnDisable as well, because there was no
        // OnEnable to pair it with.
        p.onAwake = [](Probe& self) { self.SetEnabled(false); };
    });
    EXPECT_EQ(journal.Take(), (Lines{"A:Awake"}));
}

} // namespace
} // namespace hm::test
