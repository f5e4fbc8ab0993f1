// The tools' scene content: what each template is made of and where the bow's parts sit.
#include "scenes/player_tools_section.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/model/box_model.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "player/arrow.h"
#include "player/arrow_target_handler.h"
#include "player/bow_fire.h"
#include "player/burst_effect.h"
#include "player/door.h"
#include "player/fishing.h"
#include "player/placed_object_use.h"
#include "player/player_events_handler.h"
#include "player/tnt.h"
#include "player/voxel_position_changer.h"
#include "scenes/pop_ups_section.h"
#include "scenes/voxel_world_section.h"

namespace hm {

namespace {

constexpr Vec3 ARROW_TRIGGER_SIZE{0.9f, 0.15f, 0.15f};
// The leaf is 3 pixels thick and stands against the cell's far (+z) side, hinged at its +x
// corner, so it swings away from whoever placed it.
constexpr float DOOR_THICKNESS = 3.0f / 16.0f;
// Inset by a pixel so the handle on the far face stays within the cell.
constexpr Vec3 DOOR_HINGE{0.5f, 0.0f, 0.5f - DOOR_THICKNESS * 0.5f - 1.0f / 16.0f};
constexpr Vec2 ARROW_TARGET_SIZE{48.0f, 48.0f};
constexpr std::string_view ARROW_TARGET_SPRITE = "Textures/UI/Crosshair";
constexpr Color ARROW_TARGET_TINT{1.0f, 0.35f, 0.3f, 1.0f};

GameObject& Child(GameObject& parent, std::string name) {
    GameObject& child = parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
    return child;
}

void BuildArrow(GameObject& root) {
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.UseGravity = true;
    BoxCollider& trigger = root.AddComponent<BoxCollider>();
    trigger.SetSize(ARROW_TRIGGER_SIZE);
    trigger.SetTrigger(true);
    GameObject& mesh = Child(root, "Mesh");
    mesh.AddComponent<BoxModel>().Rig = "Arrow";
    GameObject& trail = Child(root, "Trail");
    trail.AddComponent<BoxModel>().Rig = "ArrowTrail";
    Arrow& arrow = root.AddComponent<Arrow>();
    arrow._mesh = mesh;
    arrow._particleSystem = trail;
}

void BuildDeathArrowFX(GameObject& root) {
    BurstEffect& puff = root.AddComponent<BurstEffect>();
    puff.Style = ParticleStyle::Smoke;
    puff.Count = 10;
    puff.Intensity = 1.5f;
}

void BuildTnt(GameObject& root) {
    GameObject& block = Child(root, "Block");
    block.AddComponent<BoxModel>().Rig = "TNT";
    // What a blast's overlap query finds, so one block sets off the next.
    BoxCollider& shape = root.AddComponent<BoxCollider>();
    shape.SetCenter({0.0f, 0.5f, 0.0f});
    shape.SetSize(Vec3(1.0f));
    GameObject& wick = Child(root, "Wick");
    wick.AddComponent<BoxModel>().Rig = "TNTWick";
    wick.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    GameObject& blastObject = Child(root, "Explosion");
    blastObject.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    BurstEffect& blast = blastObject.AddComponent<BurstEffect>();
    blast.Style = ParticleStyle::Explosion;
    blast.Count = 50;
    blast.Intensity = 10.0f;
    blast.GradientStart = {1.0f, 1.0f, 0.0f, 1.0f};
    blast.GradientEnd = {1.0f, 0.5f, 0.5f, 1.0f};
    blast.Duration = 1.0f;
    TNT& tnt = root.AddComponent<TNT>();
    tnt._myRenderer = block;
    tnt._wickGO = wick;
    tnt._explosion = blast;
}

void BuildDoor(GameObject& root) {
    GameObject& hinge = Child(root, "Hinge");
    hinge.GetTransform().SetLocalPosition(DOOR_HINGE);
    BoxCollider& leaf = hinge.AddComponent<BoxCollider>();
    leaf.SetCenter({-0.5f, 1.0f, 0.0f});
    leaf.SetSize({1.0f, 2.0f, DOOR_THICKNESS});
    hinge.AddComponent<Door>();
    Child(hinge, "Leaf").AddComponent<BoxModel>().Rig = "Door";
}

} // namespace

void RegisterPlayerToolPrefabs(PrefabRegistry& prefabs) {
    prefabs.Register(std::string(ARROW_PREFAB), &BuildArrow);
    prefabs.Register(std::string(DEATH_ARROW_FX_PREFAB), &BuildDeathArrowFX);
    prefabs.Register(std::string(TNT_MODEL), &BuildTnt);
    prefabs.Register(std::string(DOOR_MODEL), &BuildDoor);
}

void BuildPlayerTools(Scene& scene, const GameServices& services) {
    GameObject* character = scene.FindByPath("Player/" + std::string(PLAYER_CHARACTER_OBJECT));
    if (character == nullptr)
        return;
    GameObject& holder =
        scene.CreateObject(std::string(ARROW_TARGET_OBJECT), &InterfaceRoot(scene).GetTransform());
    holder.AddComponent<RectTransform>().Place({0.5f, 0.5f}, ARROW_TARGET_SIZE);
    GameObject& marker = Child(holder, "Target");
    marker.AddComponent<RectTransform>().Place({0.5f, 0.5f}, ARROW_TARGET_SIZE);
    Image& image = marker.AddComponent<Image>();
    image.Sprite = std::string(ARROW_TARGET_SPRITE);
    image.Tint = ARROW_TARGET_TINT;
    // Drawn over the look area, never in the way of its touches.
    image.RaycastTarget = false;
    ArrowTargetHandler& handler = holder.AddComponent<ArrowTargetHandler>();
    handler._target = marker;
    handler.OffTarget();

    // The interaction handler (built before this section) decides the bow's draw and shot and
    // the double tap; these two then only follow it, so nothing happens twice.
    const bool isHandled = character->GetComponent<PlayerEventsHandler>() != nullptr;
    BowFire& bow = character->AddComponent<BowFire>();
    bow._arrowHandler = handler;
    bow.ListenToControllers = !isHandled;
    character->AddComponent<PlacedObjectUse>().ListenToControllers = !isHandled;
    character->AddComponent<Fishing>()._localization = services.localization;
    if (GameObject* world = scene.Find(VOXEL_WORLD_OBJECT))
        world->AddComponent<VoxelPositionChanger>();
}

} // namespace hm
