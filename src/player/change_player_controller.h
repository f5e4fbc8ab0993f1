// ChangePlayerController: switches between the first- and third-person views and says which one is
// active.
#pragma once

#include <string>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/model/box_model.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"

namespace hm {

class Collider;
class IArmorVisuals;
class PlayerAnimatorController;
class VoxelWorld;

// The scene objects the two views move between, as the scene builder wires them. Any of them
// may be missing; the steps that need one then leave it out.
struct PlayerViewObjects {
    Ref<FirstPersonController> FPSController;
    Ref<ThirdPersonController> TPSController;
    Ref<GameObject> CameraTransform; // the main camera's object, moved between the anchors
    Ref<Animator> FPSAnimator;
    Ref<Animator> TPSAnimator;
    Ref<GameObject> PlayerVisualObject;
    Ref<BoxModel> PlayerVisualMesh;
    Ref<GameObject> CrounchLink;
    Ref<Rigidbody> PlayerRb;
    Ref<CharacterController> PlayerCC;
    Ref<CapsuleCollider> PlayerC;
    Ref<GameObject> Head;
    Ref<GameObject> Body;
    Ref<GameObject> CamTransFPS;
    Ref<GameObject> CamTransTPS;
    Ref<Collider> FPSCollider;
    Ref<Collider> TPSCollider;
    Ref<GameObject> MainCam;
    Ref<GameObject> AvatarCam;
};

class ChangePlayerController : public Component {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "ChangeControllerLink";
    // Seconds between two accepted switches (and after the start).
    static constexpr float TIME_TO_CAN_CHANGE = 0.5f;
    // OnChangePlayerController comes this long after a switch, once the new view stands.
    static constexpr float CHANGED_NOTICE_DELAY = 0.1f;
    // Where the body model hangs from the crouch bone, and how it rests when taken off it.
    static constexpr Vec3 BODY_LINK_POSITION{0.0f, -0.9f, -0.15f};
    static constexpr Vec3 DETACHED_BODY_EULER{0.0f, 180.0f, 0.0f};
    // A loaded world that was left in the third-person view is put back in it this much later.
    static constexpr float TPS_ON_LOAD_DELAY = 2.2f;

    Event<> OnChangePlayerController;
    // The player's character object.
    Ref<GameObject> ControllerObject;

    explicit ChangePlayerController(const PlayerViewObjects& objects = {});

    // Ignored until TIME_TO_CAN_CHANGE has passed since the last switch.
    void ChangeController();
    // Shows or hides the active controller's crosshair.
    void ChangeCrossairEnabledStatus(bool active);
    bool IsFPSControllerActive() const { return _isFPSController; }
    bool IsCrosshairOnBlock() const;
    // The enabled view's controller.
    PlayerController* GetController() const;
    // The body animator of the current view.
    Animator* GetAnimator() const;
    Animator* GetTPSAnimator() const { return _TPSAnimator.Get(); }
    FirstPersonController* GetFPSController() const { return _FPSController.Get(); }
    ThirdPersonController* GetTPSController() const { return _TPSController.Get(); }
    GameObject* GetMainCamera() const { return _mainCam.Get(); }
    GameObject* GetAvatarCamera() const { return _avatarCam.Get(); }
    GameObject* GetPlayerVisualObject() const { return _PlayerVisualObject.Get(); }
    void SetHeadVisible(bool visible);
    void SetBodyVisible(bool visible);
    void SetKinematic(bool isKinematic);
    // The inventory's preview of the player while the first-person view is active.
    void SetPlayerVisibleWhenFPSActive(bool visible);
    void UpdateStartPlayerVisual();
    // The worn armour's animators play the states of this controller asset.
    void SetArmorAnimatorController(const std::string& controller);
    void ChangeForTPSOnLoad();

    void Start() override;
    // Counts the switch delay down, and takes the view button of the input state (F5 on a
    // desktop, "view" in a script) as a request to switch.
    void Update() override;

private:
    void SwitchToThirdPerson();
    void SwitchToFirstPerson();
    void AttachBodyModel();
    void DetachBodyModel();
    void SetBodyMeshVisible(bool visible);
    // The first-person hands are drawn only in their own view.
    void SetHandsVisible(bool visible);
    void SetHelmVisible(bool visible);
    float LookSensitivity(float fallback) const;

    Routine RaiseChangedLater();
    Routine HideCrosshairLater();
    Routine SwitchToThirdPersonAfterLoad();

    Ref<FirstPersonController> _FPSController;
    Ref<ThirdPersonController> _TPSController;
    Ref<GameObject> _cameraTransform;
    Ref<Animator> _FPSAnimator;
    Ref<Animator> _TPSAnimator;
    Ref<GameObject> _PlayerVisualObject;
    Ref<BoxModel> _PlayerVisualMesh;
    Ref<GameObject> _crounchLink;
    Ref<Rigidbody> _playerRb;
    Ref<CharacterController> _playerCC;
    Ref<CapsuleCollider> _playerC;
    Ref<GameObject> _head;
    Ref<GameObject> _body;
    Ref<GameObject> _camTransFPS;
    Ref<GameObject> _camTransTPS;
    // Kept for the scene's sake only: our voxel world moves and tests the character by
    // whichever of its two shapes is enabled, so enabling the view's shape is all it needs.
    Ref<Collider> _FPSCollider;
    Ref<Collider> _TPSCollider;
    Ref<GameObject> _mainCam;
    Ref<GameObject> _avatarCam;
    Ref<IArmorVisuals> _armorVisuals;
    Ref<PlayerAnimatorController> _animatorController;
    bool _isFPSController = true;
    bool _isFirstChange = true;
    Ref<VoxelWorld> _env;
    float _timeToCanChange = TIME_TO_CAN_CHANGE;
};

} // namespace hm
