// PlayerAnimatorController: the parameter changes of each operation on body and armour.
#include "player/player_animator_controller.h"

#include <array>

#include "core/game_installer.h"
#include "platform/engine/time.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "player/change_player_controller.h"
#include "player/i_armor_visuals.h"

namespace hm {

namespace {
// Turns moving, jumping, attacking, flying and dying into animator parameters, written to the body
// and then to the worn armour pieces. Most body operations hand a small change to ForBodyAndArmor,
// which first gives the pieces the body's controller asset. Third-person locomotion and flight
// arrive through the two subscriptions made in OnEnable and are dropped in the first-person view,
// while walking, running and jumping are dropped outside it. Idling in third person sets no
// parameters but restarts the animators through RebindTPSAnimators. The hands methods touch only
// the animator they are given.
constexpr std::array<ArmorType, 4> ARMOR_PIECES{ArmorType::Armor, ArmorType::Helm, ArmorType::Pants,
                                                ArmorType::Boots};
} // namespace

// The view switch and the armour are linked before the early return, so without a third-person
// controller the operations called directly still work; only the locomotion and flight events are
// missing.
void PlayerAnimatorController::OnEnable() {
    _changeController = GameInstaller::Link<ChangePlayerController>();
    _armorVisuals = GameInstaller::Link<IArmorVisuals>();
    ThirdPersonController* tps =
        _changeController ? _changeController->GetTPSController() : nullptr;
    if (tps == nullptr)
        return;
    _locomotion = Subscription(tps->OnUpdateAnimator, [this](const ThirdPersonLocomotion& l) {
        OnUpdateAnimator(l.ForwardAmount, l.TurnAmount, l.JumpLeg, l.AnimSpeedMultiplier,
                         l.VelocityY, l.MoveMagnitude, l.IsCrouched, l.IsGrounded);
    });
    _flight = Subscription(tps->OnFly, [this] { OnFly(); });
}

void PlayerAnimatorController::OnDisable() {
    _locomotion.Reset();
    _flight.Reset();
}

// False as well when there is no view switch, so callers that need a view switch in the
// third-person case test for it separately.
bool PlayerAnimatorController::IsFirstPerson() const {
    return _changeController && _changeController->IsFPSControllerActive();
}

template <class Change>
void PlayerAnimatorController::ForArmor(Change&& change) {
    // The pieces are looked up on each call and no animator pointer is kept, so armour put on or
    // taken off between two calls needs no notice here. A piece without an animator is skipped.
    const IArmorVisuals* armor = _armorVisuals.Get();
    if (armor == nullptr)
        return;
    for (ArmorType piece : ARMOR_PIECES) {
        if (Animator* animator = armor->GetArmorAnimator(piece))
            change(*animator);
    }
}

// The change runs up to five times, once for the body and once for each of four pieces, so it must
// not use up what it captures. Without a body the pieces keep their controller but still receive
// the change.
template <class Change>
void PlayerAnimatorController::ForBodyAndArmor(Change&& change) {
    if (!_changeController)
        return;
    Animator* body = _changeController->GetAnimator();
    if (body != nullptr) {
        ForArmor([&](Animator& piece) {
            // Assigns only on a difference, so a piece that already shares the body's controller
            // is not handed it again on every parameter change.
            if (piece.RuntimeController != body->RuntimeController)
                piece.RuntimeController = body->RuntimeController;
        });
        change(*body);
    }
    ForArmor(change);
}

void PlayerAnimatorController::OnMove() {
    if (!IsFirstPerson())
        return;
    ForBodyAndArmor([](Animator& a) {
        // "IsRun" is true for walking too; "RunSpeed" tells the two apart, 0.5 here against 1.0 in
        // OnRun.
        a.SetBool("IsRun", true);
        a.SetBool("IsIdle", false);
        a.SetFloat("RunSpeed", WALK_RUN_SPEED);
    });
}

void PlayerAnimatorController::OnIdle() {
    if (!_changeController)
        return;
    // In third person idling starts the animators over instead of setting flags, because "Forward"
    // and "Turn" carry the motion there.
    if (!IsFirstPerson()) {
        RebindTPSAnimators();
        return;
    }
    ForBodyAndArmor([](Animator& a) {
        a.SetBool("IsRun", false);
        a.SetBool("IsIdle", true);
    });
}

void PlayerAnimatorController::OnRun() {
    if (!IsFirstPerson())
        return;
    ForBodyAndArmor([](Animator& a) {
        a.SetBool("IsRun", true);
        a.SetFloat("RunSpeed", RUN_RUN_SPEED);
    });
}

void PlayerAnimatorController::OnRunIdle() {
    if (!IsFirstPerson())
        return;
    // Ends the run without raising "IsIdle", and puts "RunSpeed" back to 0.5 so that the next move
    // begins at walking pace.
    ForBodyAndArmor([](Animator& a) {
        a.SetBool("IsRun", false);
        a.SetFloat("RunSpeed", WALK_RUN_SPEED);
    });
}

void PlayerAnimatorController::OnStartJump() {
    if (!IsFirstPerson())
        return;
    ForBodyAndArmor([](Animator& a) { a.SetBool("IsJump", true); });
}

void PlayerAnimatorController::OnEndJump() {
    if (!IsFirstPerson())
        return;
    ForBodyAndArmor([](Animator& a) { a.SetBool("IsJump", false); });
}

void PlayerAnimatorController::OnPlayerIsKilled() {
    // Death applies in both views, but the idle and run flags are cleared only in first person,
    // the view whose operations set them. The view is read once so that body and armour get the
    // same set.
    const bool isFirstPerson = IsFirstPerson();
    ForBodyAndArmor([isFirstPerson](Animator& a) {
        a.SetBool("IsDeath", true);
        a.SetBool("IsAttack", false);
        if (isFirstPerson) {
            a.SetBool("IsIdle", false);
            a.SetBool("IsRun", false);
        }
    });
}

void PlayerAnimatorController::OnBowPrepareFire(int itemAnimateType, float attackSpeed) {
    const bool isFirstPerson = IsFirstPerson();
    ForBodyAndArmor([&](Animator& a) {
        if (isFirstPerson)
            a.SetBool("IsIdle", false);
        a.SetFloat("AttackSpeed", attackSpeed);
        a.SetBool("IsAttack", true);
        a.SetFloat("AttackType", static_cast<float>(itemAnimateType));
    });
}

void PlayerAnimatorController::OnSetAttackAnimation(int itemAnimateType,
                                                    int bareHandsItemAnimateType, bool isItemInHand,
                                                    float attackSpeed) {
    // With an item type of 3 and a bare-hands type of 1, an empty hand sends "AttackType" 1.0. The
    // attack flag set below stays up until OnMouseButtonUp or death clears it.
    const int type = isItemInHand ? itemAnimateType : bareHandsItemAnimateType;
    ForBodyAndArmor([&](Animator& a) {
        a.SetFloat("AttackSpeed", attackSpeed);
        a.SetBool("IsAttack", true);
        a.SetFloat("AttackType", static_cast<float>(type));
    });
}

void PlayerAnimatorController::OnMouseButtonUp() {
    ForBodyAndArmor([](Animator& a) { a.SetBool("IsAttack", false); });
}

void PlayerAnimatorController::OnFly() {
    if (!_changeController || IsFirstPerson())
        return;
    ForBodyAndArmor([](Animator& a) {
        a.SetBool("OnGround", false);
        a.SetFloat("Jump", FLY_JUMP);
        a.SetFloat("JumpLeg", 0.0f);
    });
}

void PlayerAnimatorController::OnUpdateAnimator(float forwardAmount, float turnAmount,
                                                float jumpLeg, float animSpeedMultiplier,
                                                float velocityY, float moveMagnitude,
                                                bool isCrouched, bool isGrounded) {
    if (!_changeController || IsFirstPerson())
        return;
    const float dt = GetTime().deltaTime;
    ForBodyAndArmor([&](Animator& a) {
        // The damped form needs the frame time: the value eases toward its target over about 0.1 s
        // instead of jumping, so this has to run once per frame.
        a.SetFloat("Forward", forwardAmount, LOCOMOTION_DAMP_TIME, dt);
        a.SetFloat("Turn", turnAmount, LOCOMOTION_DAMP_TIME, dt);
        a.SetBool("Crouch", isCrouched);
        a.SetBool("OnGround", isGrounded);
        // "JumpLeg" is written only on the ground and "Jump" only in the air, so each keeps its
        // last value across the change. Playback speed follows the multiplier only while moving on
        // the ground: with a multiplier of 1.5 and a magnitude of 0 it is 1.0, so standing still
        // plays at normal speed.
        if (isGrounded) {
            a.SetFloat("JumpLeg", jumpLeg);
            a.Speed = moveMagnitude > 0.0f ? animSpeedMultiplier : 1.0f;
        } else {
            a.SetFloat("Jump", velocityY);
            a.Speed = 1.0f;
        }
    });
}

// The order matters: the armour is detached while the body rebinds, attached again, given the
// body's controller, and only then rebound itself. It uses the third-person animator whichever
// view is active. Without a body the pieces are still detached, attached and rebound.
void PlayerAnimatorController::RebindTPSAnimators() {
    IArmorVisuals* armor = _armorVisuals.Get();
    Animator* body = _changeController ? _changeController->GetTPSAnimator() : nullptr;
    if (armor != nullptr)
        armor->DetachArmorObjects();
    if (body != nullptr)
        body->Rebind();
    if (armor != nullptr)
        armor->AttachArmorObjects();
    if (body != nullptr)
        SetAnimatorControllerToArmor(body->RuntimeController);
    ForArmor([](Animator& piece) { piece.Rebind(); });
}

void PlayerAnimatorController::SetAnimatorControllerToArmor(const std::string& controller) {
    ForArmor([&](Animator& piece) { piece.RuntimeController = controller; });
}

bool PlayerAnimatorController::IsHandsAnimated(const Animator* animator) const {
    return animator != nullptr && IsFirstPerson();
}

void PlayerAnimatorController::FirtPersonItemAnimationOnIdle(Animator* animator) {
    if (!IsHandsAnimated(animator))
        return;
    // All the other flags are lowered before "IsIdle" is raised, so this also ends a jump or an
    // attack that the hands were playing.
    animator->SetBool("IsRun", false);
    animator->SetBool("IsJump", false);
    animator->SetBool("IsAttack", false);
    animator->SetBool("IsIdle", true);
}

void PlayerAnimatorController::FirtPersonItemAnimationOnMove(Animator* animator) {
    if (IsHandsAnimated(animator))
        animator->SetBool("IsRun", true);
}

void PlayerAnimatorController::FirtPersonItemAnimationOnJump(Animator* animator) {
    if (IsHandsAnimated(animator))
        animator->SetBool("IsJump", true);
}

void PlayerAnimatorController::FirtPersonItemAnimationOnAttack(Animator* animator,
                                                               float /*attackSpeed*/) {
    if (IsHandsAnimated(animator))
        animator->SetBool("IsAttack", true);
}

void PlayerAnimatorController::FirtPersonItemAnimationOnAttackEnd(Animator* animator) {
    if (!IsHandsAnimated(animator))
        return;
    // "IsRun" is left alone, so hands that were moving when the attack began keep that flag.
    animator->SetBool("IsAttack", false);
    animator->SetBool("IsIdle", true);
}

} // namespace hm
