// PlayerAnimatorController: which parameters each operation writes in each view, on the body and
// on every worn piece alike; the rebind around the armour models; the third-person controller's
// reports; the first-person hands.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "views_scene.h"

namespace hm::test {
namespace {

// Each table row sets up a fresh scene, runs one operation on the controller and compares every
// animator with a list of expected writes. The same Expect records describe body, armour and
// held-item results, so a row is data and the loops hold the checks. Both table tests go through
// Prepare first, because they tell "written" from "never written" by a parameter's presence or by
// the animator's version, which needs a known start. The remaining tests cover what a single call
// cannot show: smoothing over many frames, the rebind order, and the events that arrive from the
// third-person controller.
enum class View { First, Third };

// One expected result. The kind decides how it is read back: a bool parameter, a float parameter,
// or the animator's own Speed field. Bools travel in the float as 1 or 0, and the checks turn them
// back with a comparison against 0.
struct Expect {
    enum Kind { Bool, Float, PlaybackSpeed } kind;
    const char* name;
    float value;
};
Expect B(const char* name, bool value) {
    return {Expect::Bool, name, value ? 1.0f : 0.0f};
}
Expect F(const char* name, float value) {
    return {Expect::Float, name, value};
}
// Playback speed is a field of the animator and not a named parameter, so the name here only
// labels the trace of a failing check.
Expect Speed(float value) {
    return {Expect::PlaybackSpeed, "Speed", value};
}

// One operation in one view. An operation that acts in both views needs two rows, since its writes
// may differ: OnPlayerIsKilled clears IsIdle and IsRun in first person but must not touch them in
// third.
struct Row {
    const char* operation;
    View view;
    std::function<void(PlayerAnimatorController&)> act;
    // Empty: the operation does nothing in this view.
    std::vector<Expect> writes;
    // Parameters the operation must leave alone in this view.
    std::vector<const char*> untouched = {};
};

// Differs from the playback speeds the rows expect (1.0 and 1.3), so a speed that was left alone
// cannot pass for one that was written.
constexpr float REST_SPEED = 0.25f;

class PlayerAnimatorControllerTest : public ViewsScene {
protected:
    // The body comes first and the pieces follow in their own order; the table test relies on
    // index 0 being the body. Empty pieces are not filtered out, and Prepare dereferences each
    // entry, so every piece must be worn when it runs.
    std::vector<Animator*> BodyAndArmor() const {
        std::vector<Animator*> all{change->GetAnimator()};
        for (const Ref<Animator>& piece : armor->Pieces)
            all.push_back(piece.Get());
        return all;
    }
    // The view, then every animator back to a known start.
    void Prepare(View view) {
        // The view is switched only for third person, so the reloaded scene has to start in first
        // person. Without the reload, parameters set by an earlier row would still be present and
        // the untouched checks would fail.
        Reload();
        if (view == View::Third)
            SwitchView();
        // The frame runs before the rest values go in, so nothing it does to speed or controller
        // can overwrite them.
        Step();
        for (Animator* animator : BodyAndArmor())
            animator->Speed = REST_SPEED;
        // Only the pieces get this marker. The body keeps its real controller, which the table
        // test later uses as the value the pieces must have taken over.
        for (const Ref<Animator>& piece : armor->Pieces)
            piece->RuntimeController = "Unset";
    }
};

TEST_F(PlayerAnimatorControllerTest, EachOperationWritesItsParametersOnBodyAndArmourInItsViews) {
    using PAC = PlayerAnimatorController;
    // The arguments are chosen so a mix-up shows. OnSetAttackAnimation(2, 7, ...) must give
    // AttackType 2 when the flag is true and 7 when it is false. OnUpdateAnimator gets speed 1.3
    // each time, but only the walking row on the ground expects 1.3; standing and airborne rows
    // expect 1.0.
    const std::vector<Row> rows{
        {"OnMove",
         View::First,
         [](PAC& p) { p.OnMove(); },
         {B("IsRun", true), B("IsIdle", false), F("RunSpeed", 0.5f)}},
        {"OnMove", View::Third, [](PAC& p) { p.OnMove(); }, {}},
        {"OnIdle", View::First, [](PAC& p) { p.OnIdle(); }, {B("IsRun", false), B("IsIdle", true)}},
        {"OnRun",
         View::First,
         [](PAC& p) { p.OnRun(); },
         {B("IsRun", true), F("RunSpeed", 1.0f)},
         {"IsIdle"}},
        {"OnRun", View::Third, [](PAC& p) { p.OnRun(); }, {}},
        {"OnRunIdle",
         View::First,
         [](PAC& p) { p.OnRunIdle(); },
         {B("IsRun", false), F("RunSpeed", 0.5f)}},
        {"OnRunIdle", View::Third, [](PAC& p) { p.OnRunIdle(); }, {}},
        {"OnStartJump", View::First, [](PAC& p) { p.OnStartJump(); }, {B("IsJump", true)}},
        {"OnStartJump", View::Third, [](PAC& p) { p.OnStartJump(); }, {}},
        {"OnEndJump", View::First, [](PAC& p) { p.OnEndJump(); }, {B("IsJump", false)}},
        {"OnEndJump", View::Third, [](PAC& p) { p.OnEndJump(); }, {}},
        {"OnPlayerIsKilled",
         View::First,
         [](PAC& p) { p.OnPlayerIsKilled(); },
         {B("IsDeath", true), B("IsAttack", false), B("IsIdle", false), B("IsRun", false)}},
        {"OnPlayerIsKilled",
         View::Third,
         [](PAC& p) { p.OnPlayerIsKilled(); },
         {B("IsDeath", true), B("IsAttack", false)},
         {"IsIdle", "IsRun"}},
        {"OnBowPrepareFire",
         View::First,
         [](PAC& p) { p.OnBowPrepareFire(3, 1.5f); },
         {B("IsIdle", false), F("AttackSpeed", 1.5f), B("IsAttack", true), F("AttackType", 3.0f)}},
        {"OnBowPrepareFire",
         View::Third,
         [](PAC& p) { p.OnBowPrepareFire(3, 1.5f); },
         {F("AttackSpeed", 1.5f), B("IsAttack", true), F("AttackType", 3.0f)},
         {"IsIdle"}},
        {"OnSetAttackAnimation in hand",
         View::First,
         [](PAC& p) { p.OnSetAttackAnimation(2, 7, true, 0.8f); },
         {F("AttackSpeed", 0.8f), B("IsAttack", true), F("AttackType", 2.0f)}},
        {"OnSetAttackAnimation bare hands",
         View::Third,
         [](PAC& p) { p.OnSetAttackAnimation(2, 7, false, 0.8f); },
         {F("AttackSpeed", 0.8f), B("IsAttack", true), F("AttackType", 7.0f)}},
        {"OnMouseButtonUp",
         View::First,
         [](PAC& p) { p.OnMouseButtonUp(); },
         {B("IsAttack", false)}},
        {"OnMouseButtonUp",
         View::Third,
         [](PAC& p) { p.OnMouseButtonUp(); },
         {B("IsAttack", false)}},
        {"OnFly",
         View::Third,
         [](PAC& p) { p.OnFly(); },
         {B("OnGround", false), F("Jump", 5.0f), F("JumpLeg", 0.0f)}},
        {"OnFly", View::First, [](PAC& p) { p.OnFly(); }, {}},
        {"OnUpdateAnimator walking",
         View::Third,
         [](PAC& p) { p.OnUpdateAnimator(0.5f, 0.2f, -1.0f, 1.3f, 0.0f, 1.0f, false, true); },
         {B("Crouch", false), B("OnGround", true), F("JumpLeg", -1.0f), Speed(1.3f)},
         {"Jump"}},
        {"OnUpdateAnimator standing",
         View::Third,
         [](PAC& p) { p.OnUpdateAnimator(0.0f, 0.0f, 0.0f, 1.3f, 0.0f, 0.0f, true, true); },
         {B("Crouch", true), B("OnGround", true), F("JumpLeg", 0.0f), Speed(1.0f)},
         {"Jump"}},
        {"OnUpdateAnimator in the air",
         View::Third,
         [](PAC& p) { p.OnUpdateAnimator(0.0f, 0.0f, 1.0f, 1.3f, -3.0f, 1.0f, false, false); },
         {B("OnGround", false), F("Jump", -3.0f), Speed(1.0f)},
         {"JumpLeg"}},
        {"OnUpdateAnimator",
         View::First,
         [](PAC& p) { p.OnUpdateAnimator(0.5f, 0.2f, 1.0f, 1.3f, 0.0f, 1.0f, false, true); },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.operation) +
                     (row.view == View::First ? " in first person" : " in third person"));
        Prepare(row.view);
        // Taken after Prepare and just before the call, so writes made during the setup do not
        // count against the operation.
        std::vector<unsigned> versions;
        for (Animator* animator : BodyAndArmor())
            versions.push_back(animator->Version());
        row.act(*driver);

        const std::string& asset = change->GetAnimator()->RuntimeController;
        const std::vector<Animator*> all = BodyAndArmor();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Animator& animator = *all[i];
            SCOPED_TRACE(i == 0 ? "body" : "armour piece " + std::to_string(i));
            // For an operation that does nothing, an unchanged version covers the parameters,
            // while the speed and the controller marker are plain fields and are compared by
            // value.
            if (row.writes.empty()) {
                EXPECT_EQ(animator.Version(), versions[i]) << "nothing written";
                EXPECT_EQ(animator.Speed, REST_SPEED);
                if (i > 0) {
                    EXPECT_EQ(animator.RuntimeController, "Unset");
                }
                continue;
            }
            if (i > 0) {
                EXPECT_EQ(animator.RuntimeController, asset) << "the piece plays the body's states";
            }
            for (const Expect& e : row.writes) {
                SCOPED_TRACE(e.name);
                switch (e.kind) {
                case Expect::Bool:
                    // Presence is checked as well as value, because an expected false would
                    // otherwise also be met by a parameter nobody wrote.
                    EXPECT_TRUE(animator.HasParameter(e.name));
                    EXPECT_EQ(animator.GetBool(e.name), e.value != 0.0f);
                    break;
                case Expect::Float:
                    EXPECT_TRUE(animator.HasParameter(e.name));
                    EXPECT_FLOAT_EQ(animator.GetFloat(e.name), e.value);
                    break;
                case Expect::PlaybackSpeed:
                    EXPECT_FLOAT_EQ(animator.Speed, e.value);
                    break;
                }
            }
            // Untouched means the parameter does not exist at all, not that it kept a value. This
            // holds only because Prepare leaves these names unset.
            for (const char* name : row.untouched)
                EXPECT_FALSE(animator.HasParameter(name)) << name;
        }
    }
}

TEST_F(PlayerAnimatorControllerTest, WalkingAndTurningAreSmoothedOverATenthOfASecond) {
    Prepare(View::Third);
    Animator& bodyAnimator = *change->GetAnimator();
    driver->OnUpdateAnimator(1.0f, -0.5f, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    const float first = bodyAnimator.GetFloat("Forward");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.5f) << "not there in one frame";
    EXPECT_LT(bodyAnimator.GetFloat("Turn"), 0.0f);
    // The first call moved less than half way to the target of 1.0. Each later call needs a frame
    // before it, since the smoothing advances with time; after 64 of them both values must lie
    // within 0.001 of their targets.
    for (int i = 0; i < 64; ++i) {
        Step();
        driver->OnUpdateAnimator(1.0f, -0.5f, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    }
    EXPECT_NEAR(bodyAnimator.GetFloat("Forward"), 1.0f, 1e-3f);
    EXPECT_NEAR(bodyAnimator.GetFloat("Turn"), -0.5f, 1e-3f);
    EXPECT_NEAR(armor->Pieces[0]->GetFloat("Forward"), 1.0f, 1e-3f) << "the armour keeps step";
}

TEST_F(PlayerAnimatorControllerTest, TheThirdPersonIdleRebindsBodyAndArmourAroundTheModels) {
    Prepare(View::Third);
    // Emptied only after Prepare, which needs all pieces. From here the rebind has to cope with a
    // missing piece, and the loop below skips it.
    armor->Pieces[2].Reset(); // no pants worn
    // State times must be above zero beforehand, or the zeros expected after the rebind would
    // prove nothing.
    StepSeconds(0.25f);       // the clocks run
    ASSERT_GT(body->StateTime(), 0.0f);
    // Drops the calls recorded during setup, so the list compared below holds those of OnIdle
    // alone.
    armor->Calls.clear();

    driver->OnIdle();
    EXPECT_EQ(armor->Calls, (std::vector<std::string>{"Detach", "Attach"}));
    // The two recorded times fix the order: the body's clock still runs on when the models come
    // off and is already back at zero when they go on again.
    EXPECT_GT(armor->BodyTimeAtDetach, 0.0f);
    EXPECT_EQ(armor->BodyTimeAtAttach, 0.0f) << "rebound while the models were off";
    for (const Ref<Animator>& piece : armor->Pieces) {
        if (!piece)
            continue;
        EXPECT_EQ(piece->RuntimeController, "PlayerThirdPerson");
        EXPECT_EQ(piece->StateTime(), 0.0f);
    }
    EXPECT_FALSE(body->HasParameter("IsIdle")) << "the idle pose is the rebound first state";
}

TEST_F(PlayerAnimatorControllerTest, TheThirdPersonControllerReportsReachTheBodyWhileEnabled) {
    Prepare(View::Third);
    ThirdPersonLocomotion walking;
    walking.ForwardAmount = 0.5f;
    walking.JumpLeg = 1.0f;
    walking.MoveMagnitude = 1.0f;
    walking.IsGrounded = true;
    // Raised on the third-person controller and not called on the driver, so this covers the
    // subscription as well as the writes.
    tps->OnUpdateAnimator.Raise(walking);
    EXPECT_GT(body->GetFloat("Forward"), 0.0f);
    EXPECT_TRUE(body->GetBool("OnGround"));
    EXPECT_FLOAT_EQ(body->GetFloat("JumpLeg"), 1.0f);
    tps->OnFly.Raise();
    EXPECT_FALSE(body->GetBool("OnGround"));
    EXPECT_FLOAT_EQ(body->GetFloat("Jump"), PlayerAnimatorController::FLY_JUMP);

    // OnFly has just left OnGround false. The grounded report that follows would turn it true if
    // the driver still listened, so a value that stays false shows it does not.
    driver->SetEnabled(false);
    walking.IsGrounded = true;
    tps->OnUpdateAnimator.Raise(walking);
    EXPECT_FALSE(body->GetBool("OnGround")) << "not listening while disabled";
}

TEST_F(PlayerAnimatorControllerTest, TheHandsAnimateOnlyInFirstPersonAndOnlyWithAnAnimator) {
    using PAC = PlayerAnimatorController;
    struct HandsRow {
        const char* operation;
        std::function<void(PAC&, Animator*)> act;
        std::vector<Expect> writes;
    };
    const std::vector<HandsRow> rows{
        {"idle",
         [](PAC& p, Animator* a) { p.FirtPersonItemAnimationOnIdle(a); },
         {B("IsRun", false), B("IsJump", false), B("IsAttack", false), B("IsIdle", true)}},
        {"move",
         [](PAC& p, Animator* a) { p.FirtPersonItemAnimationOnMove(a); },
         {B("IsRun", true)}},
        {"jump",
         [](PAC& p, Animator* a) { p.FirtPersonItemAnimationOnJump(a); },
         {B("IsJump", true)}},
        {"attack",
         [](PAC& p, Animator* a) { p.FirtPersonItemAnimationOnAttack(a, 2.0f); },
         {B("IsAttack", true)}},
        {"attack end",
         [](PAC& p, Animator* a) { p.FirtPersonItemAnimationOnAttackEnd(a); },
         {B("IsAttack", false), B("IsIdle", true)}},
    };
    for (View view : {View::First, View::Third}) {
        for (const HandsRow& row : rows) {
            SCOPED_TRACE(std::string(row.operation) +
                         (view == View::First ? " in first person" : " in third person"));
            Prepare(view);
            // A new animator for each row, so in third person version 0 means that no call has
            // ever written to it.
            Animator& item =
                engine->ActiveScene()->CreateObject("HeldItem").AddComponent<Animator>();
            row.act(*driver, &item);
            // There is nothing to read back for a null animator; the call just has to return
            // without using it.
            row.act(*driver, nullptr);
            if (view == View::Third) {
                EXPECT_EQ(item.Version(), 0u) << "nothing in third person";
                continue;
            }
            // The rows for the hands hold only bools, so the kind is not looked at. A float or
            // speed expectation added here would need the switch from the table test.
            for (const Expect& e : row.writes)
                EXPECT_EQ(item.GetBool(e.name), e.value != 0.0f) << e.name;
            EXPECT_FALSE(item.HasParameter("AttackSpeed")) << "the hands keep their own pace";
            EXPECT_EQ(body->Version(), 0u) << "the body is not the hands";
        }
    }
}

} // namespace
} // namespace hm::test
