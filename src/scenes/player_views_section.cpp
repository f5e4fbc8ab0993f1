// The objects of the player's two views and where they hang.
#include "scenes/player_views_section.h"

#include <string>

#include "items/slots_manager.h"
#include "platform/anim/animator.h"
#include "platform/camera/scene_camera.h"
#include "platform/model/box_model.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "player/camera_movement_fov_controller.h"
#include "player/fill_crosshair.h"
#include "player/player_looks.h"
#include "scenes/pop_ups_section.h"
#include "scenes/voxel_world_section.h"

namespace hm {

namespace {
// Builds the objects that the first-person and third-person views share under the character, and
// links them to the components that use them. AddPlayerViews creates the camera, the anchors, the
// body and the hands. AddChangePlayerController and BuildCrosshairs then find the character by its
// path, and the former looks its parts up by the same name constants, so it links only what was
// built before it ran. The starting state is first person throughout: the third-person controller
// is disabled, the body mesh is hidden and the third-person crosshair is inactive.
constexpr float EYE_HEIGHT = 1.6f;
// Vertical degrees the player's camera sees; the third-person aim ray uses the same lens.
constexpr float PLAYER_FIELD_OF_VIEW = 70.0f;
// Half the character's height: the capsule's centre, which the third-person orbit is raised from.
constexpr float CAPSULE_CENTRE_HEIGHT = 0.9f;
// The crouch bone sits where the body model, hung BODY_LINK_POSITION below it, has its feet on
// the character's.
constexpr Vec3 CROUNCH_LINK_POSITION{0.0f, 0.9f, 0.15f};
// Local to the body model these objects hang from, not to the character.
constexpr Vec3 HEAD_POSITION{0.0f, 1.5f, 0.0f};
constexpr Vec3 BODY_POSITION{0.0f, 0.9f, 0.0f};
// Shared by the crosshairs and the fill, so a fill at scale 1 covers exactly the crosshair's
// rectangle.
constexpr Vec2 CROSSHAIR_SIZE{32.0f, 32.0f};
// The third-person camera looks over the avatar's right shoulder, so the crosshair in the
// middle of the screen never covers its head.
constexpr float THIRD_PERSON_SHOULDER_OFFSET = 0.6f;
constexpr std::string_view CROSSHAIR_SPRITE = "Textures/UI/Crosshair";
constexpr std::string_view FILL_SPRITE = "Textures/UI/White";
constexpr Color FILL_TINT{1.0f, 1.0f, 1.0f, 0.55f};

// The position is local to the parent, so an object created without one sits exactly on its
// parent.
GameObject& Child(Scene& scene, std::string_view name, GameObject& parent,
                  Vec3 localPosition = Vec3(0.0f)) {
    GameObject& go = scene.CreateObject(std::string(name), &parent.GetTransform());
    go.GetTransform().SetLocalPosition(localPosition);
    return go;
}

// Puts the animator and the model it poses on the same object. The animator comes first because
// the model links to it, and it is returned so the caller can switch it off.
Animator& AddBodyModel(GameObject& go, std::string_view rig, std::string_view controller) {
    Animator& animator = go.AddComponent<Animator>();
    animator.RuntimeController = std::string(controller);
    BoxModel& model = go.AddComponent<BoxModel>();
    model.Rig = std::string(rig);
    model.AnimatorLink = animator;
    return animator;
}

// Null when the scene was built without a character, so callers check before using it.
GameObject* FindCharacter(const Scene& scene) {
    return scene.FindByPath("Player/" + std::string(PLAYER_CHARACTER_OBJECT));
}

// Accepts a null root so that lookups can be chained: if the camera is missing, the search for the
// hands below it also gives null instead of dereferencing nothing.
GameObject* FindUnder(const GameObject* root, std::string_view path) {
    if (root == nullptr)
        return nullptr;
    Transform* found = root->GetTransform().Find(path);
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

// Centres the image on its parent, which keeps the fill in the middle of the crosshair it is
// nested in.
GameObject& AddCrosshairImage(Scene& scene, std::string_view name, GameObject& parent,
                              std::string_view sprite, Color tint = {}) {
    GameObject& go = scene.CreateObject(std::string(name), &parent.GetTransform());
    go.AddComponent<RectTransform>().Place({0.5f, 0.5f}, CROSSHAIR_SIZE);
    Image& image = go.AddComponent<Image>();
    image.Sprite = std::string(sprite);
    image.Tint = tint;
    // Drawn over the look area, never in the way of its touches.
    image.RaycastTarget = false;
    return go;
}
} // namespace

GameObject& AddPlayerViews(Scene& scene, GameObject& character) {
    // Added disabled, because the character starts under its first-person controller.
    ThirdPersonController& tps = character.AddComponent<ThirdPersonController>();
    tps.SetEnabled(false);
    tps.ShoulderOffset = THIRD_PERSON_SHOULDER_OFFSET;

    // The camera hangs from this anchor with no offset of its own, so it starts 1.6 above the
    // character's origin.
    GameObject& eye = Child(scene, CAM_TRANS_FPS_OBJECT, character, {0.0f, EYE_HEIGHT, 0.0f});
    GameObject& camera = Child(scene, PLAYER_CAMERA_OBJECT, eye);
    camera.AddComponent<SceneCamera>().SetFieldOfView(PLAYER_FIELD_OF_VIEW);
    tps.FieldOfView = PLAYER_FIELD_OF_VIEW;
    camera.AddComponent<CameraMovementFovController>();
    // The third-person controller places the camera itself each frame; the anchor marks the
    // resting place behind the player.
    GameObject& pivot = Child(scene, CAMERA_PIVOT_TPS_OBJECT, character);
    // Height and distance are read from the controller's own fields, so the anchor follows their
    // defaults. With a PivotHeight of 0.5, for example, it would sit 1.4 above the character, and
    // CameraDistance behind it along negative z.
    Child(scene, CAM_TRANS_TPS_OBJECT, pivot,
          {0.0f, CAPSULE_CENTRE_HEIGHT + tps.PivotHeight, -tps.CameraDistance});
    if (FirstPersonController* fps = character.GetComponent<FirstPersonController>())
        fps->CameraObject = camera;
    // Both controllers are given the same camera object, so switching views never has to swap
    // cameras.
    tps.CameraObject = camera;

    // The first-person view starts: the body is hidden and its animator still.
    GameObject& link = Child(scene, CROUNCH_LINK_OBJECT, character, CROUNCH_LINK_POSITION);
    // Hung below the crouch link rather than on the character itself, so moving the link carries
    // the whole body along with the head and body objects under it.
    GameObject& visual =
        Child(scene, PLAYER_VISUAL_OBJECT, link, ChangePlayerController::BODY_LINK_POSITION);
    AddBodyModel(visual, PLAYER_RIG, THIRD_PERSON_CONTROLLER_ASSET).SetEnabled(false);
    // The dereference relies on AddBodyModel having just put a BoxModel on this object.
    BoxModel& body = *visual.GetComponent<BoxModel>();
    body.IsMeshVisible = false;
    body.IsHeadVisible = false;
    // The head object starts inactive, while the body object beside it stays active.
    Child(scene, PLAYER_HEAD_OBJECT, visual, HEAD_POSITION).SetActive(false);
    Child(scene, PLAYER_BODY_OBJECT, visual, BODY_POSITION);

    // A child of the camera, so the hands follow wherever the player looks.
    GameObject& hands = Child(scene, PLAYER_HANDS_OBJECT, camera);
    AddBodyModel(hands, PLAYER_HANDS_RIG, FIRST_PERSON_CONTROLLER_ASSET);
    hands.GetComponent<BoxModel>()->IsViewModel = true;

    PlayerLooks& looks = character.AddComponent<PlayerLooks>();
    // The avatar and the slots are only looked up here, not created, so both must be on the
    // character before this function runs for the looks to be linked to them.
    looks.Avatar = character.GetComponent<PlayerAvatar>();
    looks.Slots = character.GetComponent<SlotsManager>();
    looks.Hands = hands.GetComponent<BoxModel>();
    looks.Body = body;
    return camera;
}

// Gathers every part by lookup instead of taking it from AddPlayerViews, so a part that is absent
// becomes a null link. Without a character the views stay at their defaults, but the component is
// still added and returned, so the caller gets a valid reference either way.
ChangePlayerController& AddChangePlayerController(Scene& scene, GameObject& object) {
    GameObject* character = FindCharacter(scene);
    PlayerViewObjects views;
    if (character != nullptr) {
        // The path is relative to the character and names each level, here
        // "CamTransFPS/PlayerCamera"; moving an object to another parent means changing its path
        // here too.
        GameObject* camera = FindUnder(character, std::string(CAM_TRANS_FPS_OBJECT) + "/" +
                                                      std::string(PLAYER_CAMERA_OBJECT));
        GameObject* visual = FindUnder(character, std::string(CROUNCH_LINK_OBJECT) + "/" +
                                                      std::string(PLAYER_VISUAL_OBJECT));
        GameObject* hands = FindUnder(camera, PLAYER_HANDS_OBJECT);
        GameObject* pivot = FindUnder(character, CAMERA_PIVOT_TPS_OBJECT);
        views.FPSController = character->GetComponent<FirstPersonController>();
        views.TPSController = character->GetComponent<ThirdPersonController>();
        views.CameraTransform = camera;
        // The animators and the mesh sit on objects that may be missing, so each is guarded
        // separately.
        views.FPSAnimator = hands != nullptr ? hands->GetComponent<Animator>() : nullptr;
        views.TPSAnimator = visual != nullptr ? visual->GetComponent<Animator>() : nullptr;
        views.PlayerVisualObject = visual;
        views.PlayerVisualMesh = visual != nullptr ? visual->GetComponent<BoxModel>() : nullptr;
        views.CrounchLink = FindUnder(character, CROUNCH_LINK_OBJECT);
        views.PlayerRb = character->GetComponent<Rigidbody>();
        views.PlayerCC = character->GetComponent<CharacterController>();
        views.PlayerC = character->GetComponent<CapsuleCollider>();
        views.Head = FindUnder(visual, PLAYER_HEAD_OBJECT);
        views.Body = FindUnder(visual, PLAYER_BODY_OBJECT);
        views.CamTransFPS = FindUnder(character, CAM_TRANS_FPS_OBJECT);
        views.CamTransTPS = FindUnder(pivot, CAM_TRANS_TPS_OBJECT);
        // Each view has its own collision shape: the character controller in first person, the
        // capsule in third person. Both are the components already found above.
        views.FPSCollider = views.PlayerCC.Get();
        views.TPSCollider = views.PlayerC.Get();
        views.MainCam = camera;
    }
    // The views are handed over at construction, so they must be completely filled in by this
    // point.
    ChangePlayerController& change = object.AddComponent<ChangePlayerController>(views);
    change.ControllerObject = character;
    return change;
}

// Builds the images even when there is no character; only the hand-over to the controllers is
// skipped then. It must run after the controllers have been added, since it looks them up once.
void BuildCrosshairs(Scene& scene) {
    GameObject& ui = InterfaceRoot(scene);
    GameObject& crosshair = AddCrosshairImage(scene, CROSSHAIR_OBJECT, ui, CROSSHAIR_SPRITE);
    // Nested in the first-person crosshair, which gives it the path "UI/Crosshair/FillCrosshair".
    GameObject& fill =
        AddCrosshairImage(scene, FILL_CROSSHAIR_OBJECT, crosshair, FILL_SPRITE, FILL_TINT);
    // Empty until a timed action fills it.
    fill.GetTransform().SetLocalScale(Vec3(0.0f));
    fill.AddComponent<FillCrosshair>();
    GameObject& crosshairTPS = AddCrosshairImage(scene, CROSSHAIR_TPS_OBJECT, ui, CROSSHAIR_SPRITE);
    // Inactive at first, to match the disabled third-person controller.
    crosshairTPS.SetActive(false);

    GameObject* character = FindCharacter(scene);
    if (character == nullptr)
        return;
    // Either controller may be absent, so each crosshair is linked independently of the other.
    if (FirstPersonController* fps = character->GetComponent<FirstPersonController>())
        fps->Crosshair = crosshair;
    if (ThirdPersonController* tps = character->GetComponent<ThirdPersonController>())
        tps->Crosshair = crosshairTPS;
}

} // namespace hm
