// Trigger pairs: enter and exit once each, including when either side is switched off,
// deactivated or destroyed while inside, and handlers that change the world mid-message.
#include <functional>

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/character_controller.h"

namespace hm {
namespace {

using Log = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
protected:
    // A trigger zone at the origin and a flying body just outside it.
    void SetUp() override {
        PhysicsFixture::SetUp();
        zoneObject = &Make("zone", Vec3(0.0f));
        zone = &AddBox(*zoneObject, Vec3(2.0f), true);
        zoneLog = &zoneObject->AddComponent<MessageRecorder>();
        body = &MakeBody("body", {-3.0f, 0.0f, 0.0f}, Vec3(0.5f));
        body->UseGravity = false;
        bodyLog = body->GetGameObject().GetComponent<MessageRecorder>();
    }

    void PutBodyInside() {
        body->MovePosition(Vec3(0.0f));
        Step();
        ASSERT_EQ(zoneLog->Log, Log{"enter body"});
        ASSERT_EQ(bodyLog->Log, Log{"enter zone"});
        zoneLog->Log.clear();
        bodyLog->Log.clear();
    }

    GameObject* zoneObject = nullptr;
    BoxCollider* zone = nullptr;
    MessageRecorder* zoneLog = nullptr;
    Rigidbody* body = nullptr;
    MessageRecorder* bodyLog = nullptr;
};

TEST_F(TriggerTest, BodyPassingThroughRaisesEnterAndExitOnceOnBothSides) {
    body->SetVelocity({5.0f, 0.0f, 0.0f});
    Step(100); // 10 m: in, through and well past the zone
    EXPECT_EQ(zoneLog->Log, (Log{"enter body", "exit body"}));
    EXPECT_EQ(bodyLog->Log, (Log{"enter zone", "exit zone"}));
    EXPECT_GT(body->GetTransform().Position().x, 5.0f) << "triggers do not block";
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

TEST_F(TriggerTest, StillCollidersNeverPairAndSolidPairsAreNotTriggers) {
    AddBox(Make("crate", Vec3(0.0f))); // still, inside the zone
    // A solid collider overlapping the solid body: no trigger between them.
    GameObject& rock = Make("rock", {-3.0f, 0.0f, 0.0f});
    AddBox(rock, Vec3(0.5f));
    rock.AddComponent<MessageRecorder>();
    Step(5);
    EXPECT_TRUE(zoneLog->Log.empty());
    EXPECT_TRUE(rock.GetComponent<MessageRecorder>()->Log.empty());
    EXPECT_TRUE(bodyLog->Log.empty());
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

// Each way one side can stop existing while the pair touches; the survivor hears one exit.
TEST_F(TriggerTest, EndingEitherSideInsideRaisesOneExit) {
    struct Case {
        const char* name;
        std::function<void()> end;
        Log zoneExpected;
        Log bodyExpected;
    };
    const Case cases[] = {
        {"body collider disabled",
         [this] { body->GetGameObject().GetComponent<BoxCollider>()->SetEnabled(false); },
         {"exit body"},
         {"exit zone"}},
        {"zone collider disabled",
         [this] { zone->SetEnabled(false); },
         {"exit body"},
         {"exit zone"}},
        {"body object deactivated",
         [this] { body->GetGameObject().SetActive(false); },
         {"exit body"},
         {}},
        {"zone object deactivated", [this] { zoneObject->SetActive(false); }, {}, {"exit zone"}},
        {"body destroyed", [this] { engine.Destroy(body->GetGameObject()); }, {"exit body"}, {}},
        {"zone destroyed", [this] { engine.Destroy(*zoneObject); }, {}, {"exit zone"}},
        {"body left without a rigid body",
         [this] { engine.Destroy(*body); },
         {"exit body"},
         {"exit zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Shutdown();
        SetUp();
        PutBodyInside();
        // Copies: a destroyed side's recorder goes with it.
        Log zoneSeen;
        Log bodySeen;
        const Ref<MessageRecorder> zoneRef(zoneLog);
        const Ref<MessageRecorder> bodyRef(bodyLog);
        c.end();
        Step(3);
        if (zoneRef)
            zoneSeen = zoneRef->Log;
        if (bodyRef)
            bodySeen = bodyRef->Log;
        EXPECT_EQ(zoneSeen, c.zoneExpected);
        EXPECT_EQ(bodySeen, c.bodyExpected);
        EXPECT_EQ(physics.TriggerPairCount(), 0u);
    }
}

// Destruction of the other side is seen while its collider still exists, and the message
// comes before the destroyed object is freed.
TEST_F(TriggerTest, DestroyingTheZoneReportsTheZoneItself) {
    PutBodyInside();
    std::string seen;
    struct Probe : Component {
        std::string* seen = nullptr;
        void OnTriggerExit(Collider& other) override { *seen = other.GetGameObject().Name(); }
    };
    body->GetGameObject().AddComponent<Probe>().seen = &seen;
    engine.DestroyImmediate(*zoneObject);
    EXPECT_EQ(seen, "zone");
}

TEST_F(TriggerTest, ReenabledColliderEntersAgain) {
    PutBodyInside();
    zone->SetEnabled(false);
    Step();
    zone->SetEnabled(true);
    Step(2);
    EXPECT_EQ(zoneLog->Log, (Log{"exit body", "enter body"}));
    EXPECT_EQ(bodyLog->Log, (Log{"exit zone", "enter zone"}));
}

// A handler that switches off its own collider on enter (an arrow hitting a creature) gets
// its exit, and the other side's pending enter is not sent after the pair ended.
TEST_F(TriggerTest, HandlerDisablingColliderDuringEnterEndsThePairCleanly) {
    struct Disabler : Component {
        void OnTriggerEnter(Collider&) override {
            GetGameObject().GetComponent<BoxCollider>()->SetEnabled(false);
        }
    };
    zoneObject->AddComponent<Disabler>();
    body->MovePosition(Vec3(0.0f));
    Step(3);
    // The zone's components are called in order: the recorder first, then the disabler.
    EXPECT_EQ(zoneLog->Log, (Log{"enter body", "exit body"}));
    EXPECT_EQ(bodyLog->Log, Log{}) << "the body never heard the enter, so it hears no exit";
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

TEST_F(TriggerTest, CharacterControllerCountsAsAMovingSide) {
    GameObject& player = Make("player", {0.0f, 0.0f, -4.0f});
    auto& controller = player.AddComponent<CharacterController>();
    controller.SetRadius(0.3f);
    controller.SetHeight(1.8f);
    player.AddComponent<MessageRecorder>();
    controller.Move({0.0f, 0.0f, 4.0f});
    Step();
    controller.Move({0.0f, 0.0f, 4.0f});
    Step();
    EXPECT_EQ(zoneLog->Log, (Log{"enter player", "exit player"}));
    EXPECT_EQ(player.GetComponent<MessageRecorder>()->Log, (Log{"enter zone", "exit zone"}));
}

} // namespace
} // namespace hm
