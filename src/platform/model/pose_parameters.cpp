// Animator parameters by their names in the animation assets.
#include "platform/model/pose_parameters.h"

#include <cmath>

#include "platform/anim/animator.h"

namespace hm {

PoseParameters PoseParameters::FromAnimator(const Animator& animator) {
    PoseParameters p;
    p.Forward = animator.GetFloat("Forward");
    p.Turn = animator.GetFloat("Turn");
    p.Jump = animator.GetFloat("Jump");
    p.JumpLeg = animator.GetFloat("JumpLeg");
    // A body that never reported its ground state stands on it.
    p.OnGround = !animator.HasParameter("OnGround") || animator.GetBool("OnGround");
    p.Crouch = animator.GetBool("Crouch");
    p.IsRun = animator.GetBool("IsRun");
    p.IsIdle = animator.GetBool("IsIdle");
    p.IsJump = animator.GetBool("IsJump");
    p.IsWalk = animator.GetBool("IsWalk");
    p.IsAttack = animator.GetBool("IsAttack");
    // The type arrives as a float from the item's properties.
    p.AttackType = static_cast<int>(std::lround(animator.GetFloat("AttackType")));
    p.AttackSpeed = animator.HasParameter("AttackSpeed") ? animator.GetFloat("AttackSpeed") : 1.0f;
    p.RunSpeed = animator.GetFloat("RunSpeed");
    p.IsDeath = animator.GetBool("IsDeath") || animator.GetBool("IsDie");
    p.Speed = animator.Speed;
    return p;
}

} // namespace hm
