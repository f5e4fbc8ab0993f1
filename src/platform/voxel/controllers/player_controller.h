// PlayerController: what the first- and third-person controllers share. Each frame the active
// one reads the engine's input state, moves the player (walk, run, jump, fly), finds the voxel
// under the crosshair, and turns the buttons into hits, builds, taps and their events.
//
// Split by concern: player_controller.cpp (lifecycle, input, movement),
// player_controller_actions.cpp (crosshair, hits and their timing, taps),
// player_controller_build.cpp (the build action and thrown items).
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_state.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/voxel/controllers/character_motor.h"
#include "platform/voxel/world/voxel_hit.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {

class ItemDrop;
class PhysicsWorld;
class PlayerAvatar;
class VoxelWorld;
struct ItemDefinition;

// Exactly one controller of an object is enabled: enabling one disables the others on the
// same object. Whichever moves the player also holds the object's Rigidbody kinematic, so the
// physics step never moves the player a second time.
class PlayerController : public Component {
public:
    // In creative mode a hit that would destroy a voxel waits this long after the last voxel
    // was destroyed, so a held press does not mow through the terrain.
    static constexpr float TIME_TO_HIT_NEXT_VOXEL = 0.5f;
    // The shortest hit spacing whatever the avatar's hit delay says.
    static constexpr float MIN_HIT_DELAY = 0.05f;
    // Gap kept sideways between the player's capsule and a thrown item as it leaves the hand.
    static constexpr float THROW_CLEARANCE = 0.1f;

    // ---- scene values ----
    float WalkSpeed = 4.3f;
    float RunSpeed = 7.0f;
    // Upward speed of a jump; with the default gravity it clears about 1.4 voxels.
    float JumpSpeed = 7.5f;
    // Scales the physics world's gravity for the player.
    float GravityMultiplier = 2.0f;
    float MaxFallSpeed = 50.0f;
    float FlySpeed = 8.0f;
    float FlyVerticalSpeed = 6.0f;
    // The ledge climbed without jumping when the player moves as its capsule collider (the
    // character controller uses its own StepOffset).
    float StepOffset = 1.0f;
    // How far from the eye (first person) or beyond the player (third person) a voxel can be
    // hit or built against.
    float ReachDistance = 5.0f;
    // Share of the hit delay between a swing and the moment its attack lands (SetDamage).
    float AttackMomentFraction = 0.5f;
    // Height of the eye above the capsule's centre, for aiming without a camera object.
    float EyeHeight = 0.6f;

    // The camera this controller looks through; the voxel world's main camera when empty.
    Ref<GameObject> CameraObject;
    // The crosshair object of this view (shown and hidden by the game).
    Ref<GameObject> Crosshair;
    // The world to act on; the running voxel world when empty.
    Ref<VoxelWorld> World;

    // Game time of the last voxel destruction anywhere in the world.
    float timeOnLastVoxelDestroy = -TIME_TO_HIT_NEXT_VOXEL;

    // ---- events ----
    // The primary button is held: raised at once and then at most once per avatar hit delay;
    // the voxel under the crosshair takes the avatar's hit damage right after it.
    Event<> OnHitBlockAction;
    // The primary button was released.
    Event<> OnMouseButtonUp;
    // The action button went down (the touch layer's third quick tap).
    Event<> OnDoubleTap;
    // The moment a swing lands, AttackMomentFraction of the hit delay after OnHitBlockAction.
    Event<> SetDamage;
    // Every frame: (moving, running, the vertical axis).
    Event<bool, bool, float> OnMove;
    // Every frame: (running, in a jump).
    Event<bool, bool> OnRun;
    Event<> OnStartJump;
    // The jump ended on the ground.
    Event<> OnEndJump;

    // ---- state ----
    bool IsFlying() const { return _isFlying; }
    // Flying switches gravity off for the player and stops any fall or jump.
    void SetFlying(bool isFlying);
    bool IsGrounded() const { return _isGrounded; }
    // The last step found the terrain around the player not generated yet and held them still.
    bool IsWaitingForTerrain() const { return _isWaitingForTerrain; }
    bool IsJumping() const { return _isJumping; }
    bool IsRunning() const { return _isRun; }
    bool IsMoving() const { return _isMove; }
    // The voxel world's build mode (creative worlds): placing uses nothing up.
    bool IsBuildMode() const;
    // The player's own velocity from the last frame's move, scene units per second.
    Vec3 Velocity() const { return _velocity; }

    // The voxel under the crosshair (chunk, voxel index, point, normal), found this frame; the
    // chunk is null when there is none or the chunk has gone since.
    VoxelHit GetCrosshairHit() const;
    bool IsCrosshairOnBlock() const;
    // The crosshair ray of the current frame, in scene space.
    Vec3 AimOrigin() const { return _aimOrigin; }
    Vec3 AimDirection() const { return _aimDirection; }
    // Where the character looks (thrown items fly this way); the crosshair ray by default.
    virtual Vec3 LookDirection() const { return _aimDirection; }
    void SetCrosshairVisible(bool isVisible);

    // ---- actions ----
    // The secondary button's build: does nothing without a valid item in hand; otherwise by
    // the item's category places its voxel, its torch or its model, or throws a general item.
    // True when something was placed or thrown.
    bool Build();
    // The game's additions for model items: a model standing in the cell in front of the face
    // (it needs all the cells it occupies free), and a picture hung on a wall face.
    bool BuildCustomModel(const ItemDefinition& item, const VoxelHit& hit);
    bool BuildPicture(const ItemDefinition& item, const VoxelHit& hit);
    // Thrown out of the hand: from the centre of this view's character along its look.
    ItemDrop* ThrowItem(const ItemDefinition& item, float quantity);
    // A crafted product that found no room: from the player's position along its forward.
    ItemDrop* ThrowCraftedItem(const ItemDefinition& item, float quantity);

    // Scene position of the centre of the player's capsule.
    Vec3 CharacterCenter() const;
    PlayerAvatar* Avatar() const { return _avatar.Get(); }
    VoxelWorld* GetWorld() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    // Turns the look deltas into the view's angles.
    virtual void UpdateLook(const InputState& input) = 0;
    // Yaw in degrees that the movement axes are relative to.
    virtual float MoveYaw() const = 0;
    // After the move: turn the body, place the camera.
    virtual void AfterMove(const Vec3& /*moveDirection*/, float /*dt*/) {}
    // The crosshair ray in scene space and how far along it a voxel counts.
    virtual void AimRay(Vec3& origin, Vec3& direction, float& maxDistance) const = 0;
    // The crosshair hit of this frame is known.
    virtual void PlaceCrosshair() {}

    Transform* CameraTransform() const;
    // A voxel ray in scene space. It passes through water always, and through every kind that
    // is not solid when `solidOnly` (the camera's test); the crosshair stops at plants.
    bool CastThroughVoxels(const Vec3& sceneOrigin, const Vec3& direction, float maxDistance,
                           bool solidOnly, VoxelHit& hit) const;

private:
    bool Resolve();
    void FindAvatar();
    void HoldBodyKinematic();
    void ReadFlightButtons(const InputState& input);
    void Locomote(const InputState& input, float dt);
    void UpdateCrosshair();
    void HandleButtons(const InputState& input);
    void HitVoxelUnderCrosshair();
    bool IsCreative() const;
    bool IsInteractiveTarget(const VoxelHit& hit) const;
    bool CellOverlapsPlayer(const IVec3& voxel) const;
    bool CanTakeVoxel(const IVec3& voxel) const;
    bool PlaceVoxelItem(const ItemDefinition& item, const VoxelHit& hit);
    bool PlaceTorchItem(const ItemDefinition& item, const VoxelHit& hit);
    void UseUpItemInHand();
    int PlacementRotation() const;

    Ref<PlayerAvatar> _avatar;
    // Found again each frame: the world that owns it may go before this component does.
    PhysicsWorld* _physics = nullptr;
    CharacterMotor _motor;
    Subscription _voxelDestroyed;

    bool _isFlying = false;
    bool _isGrounded = false;
    bool _isWaitingForTerrain = false;
    bool _isJumping = false;
    bool _isRun = false;
    bool _isMove = false;
    float _verticalSpeed = 0.0f;
    Vec3 _velocity{0.0f};

    VoxelHit _crosshairHit;
    Ref<WorldChunk> _crosshairChunk;
    Vec3 _aimOrigin{0.0f};
    Vec3 _aimDirection{VEC3_FORWARD};

    double _nextHitTime = 0.0;
    bool _isAttackPending = false;
    double _attackMomentAt = 0.0;
};

} // namespace hm
