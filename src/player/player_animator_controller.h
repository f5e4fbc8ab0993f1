// PlayerAnimatorController: drives the player's body animation and the worn armour's with the same
// parameters.
#pragma once

#include <string>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace hm {

class ChangePlayerController;
class IArmorVisuals;

// Each body operation acts on the current view's body animator and on every worn armour
// piece's animator alike, so the armour moves with the body. An operation meant for one view
// does nothing in the other.
class PlayerAnimatorController : public Component {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "PlayerAnimatorControllerLink";
    // Smoothing of the third-person "Forward" and "Turn".
    static constexpr float LOCOMOTION_DAMP_TIME = 0.1f;
    // "RunSpeed" while walking and while running.
    static constexpr float WALK_RUN_SPEED = 0.5f;
    static constexpr float RUN_RUN_SPEED = 1.0f;
    // "Jump" while flying: the airborne pose of a slow rise.
    static constexpr float FLY_JUMP = 5.0f;

    void OnFly();
    void OnMove();
    void OnIdle();
    void OnRun();
    void OnRunIdle();
    void OnPlayerIsKilled();
    void OnStartJump();
    void OnEndJump();
    void OnBowPrepareFire(int itemAnimateType, float attackSpeed);
    void OnSetAttackAnimation(int itemAnimateType, int bareHandsItemAnimateType, bool isItemInHand,
                              float attackSpeed);
    void OnMouseButtonUp();
    void OnUpdateAnimator(float forwardAmount, float turnAmount, float jumpLeg,
                          float animSpeedMultiplier, float velocityY, float moveMagnitude,
                          bool isCrouched, bool isGrounded);
    // Around the worn models being taken off and put back, every third-person animator
    // starts over from its first state.
    void RebindTPSAnimators();
    void SetAnimatorControllerToArmor(const std::string& controller);

    // The first-person hands (the held item's animator): only in the first-person view.
    void FirtPersonItemAnimationOnIdle(Animator* animator);
    void FirtPersonItemAnimationOnMove(Animator* animator);
    void FirtPersonItemAnimationOnJump(Animator* animator);
    // The hands play their attack at their own pace: `attackSpeed` is not applied.
    void FirtPersonItemAnimationOnAttack(Animator* animator, float attackSpeed);
    void FirtPersonItemAnimationOnAttackEnd(Animator* animator);

    // Takes the view switch and the armour from the registry and listens to the third-person
    // controller's locomotion and flight.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsFirstPerson() const;
    bool IsHandsAnimated(const Animator* animator) const;
    // Body first, then armour, helm, pants and boots; `change` runs on each that exists, after
    // the armour pieces have taken the body's controller asset.
    template <class Change>
    void ForBodyAndArmor(Change&& change);
    template <class Change>
    void ForArmor(Change&& change);

    Ref<ChangePlayerController> _changeController;
    Ref<IArmorVisuals> _armorVisuals;
    Subscription _locomotion;
    Subscription _flight;
};

} // namespace hm
