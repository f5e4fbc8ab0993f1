// PoseParameters: the animator values a box model's pose depends on, read once per frame into
// plain fields, so the poser is a pure function that tests can feed without an animator.
#pragma once

namespace hm {

class Animator;

// The itemAnimateType that draws a bow: both arms raised forward while "IsAttack" holds.
constexpr int BOW_ATTACK_TYPE = 3;

struct PoseParameters {
    // The third-person body.
    float Forward = 0.0f; // walking amount, about 0..1 (more when running)
    float Turn = 0.0f;    // turning amount, -1..1
    float Jump = 0.0f;    // vertical speed while in the air
    float JumpLeg = 0.0f; // which leg leads a jump, -1..1
    bool OnGround = true;
    bool Crouch = false;
    // Shared by the body, the first-person hands and the creatures.
    bool IsRun = false;
    bool IsIdle = false;
    bool IsJump = false;
    bool IsWalk = false;
    bool IsAttack = false;
    int AttackType = 0;
    float AttackSpeed = 1.0f; // swings per second
    float RunSpeed = 0.0f;
    bool IsDeath = false; // the player, zombies and skeletons ("IsDeath"), others ("IsDie")
    // Playback speed of the animator.
    float Speed = 1.0f;

    static PoseParameters FromAnimator(const Animator& animator);
};

} // namespace hm
