// Creatures in the world scene: the HUD bar, the spawner, the chunk records and the player's
// blows and spawn eggs.
#include "scenes/creatures_section.h"

#include <string>

#include "creatures/chunk_data_saver.h"
#include "creatures/creature_highlight.h"
#include "creatures/creature_hits.h"
#include "creatures/creature_prefabs.h"
#include "creatures/enemy_stats_visualisator.h"
#include "creatures/mobs_generator.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefab_registry.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world_file/save_marker.h"
#include "player/player_events_handler.h"
#include "scenes/pop_ups_section.h"
#include "scenes/voxel_world_section.h"

namespace hm {

namespace {

// Adds creature content to the world scene: a health bar in the interface, a mob spawner on the
// voxel world, a chunk-saving object and hooks on the player character. The templates must be
// registered before BuildCreatures runs, because the chunk-saving object is made by looking its
// template up. The world and its player character must already be in the scene too, since they are
// looked up here and not created. When one of them is missing, the parts that depend on it are
// left out without an error.
VoxelWorld* FindWorld(const Scene& scene) {
    GameObject* object = scene.Find(VOXEL_WORLD_OBJECT);
    return object != nullptr ? object->GetComponent<VoxelWorld>() : nullptr;
}

constexpr Vec2 BAR_SIZE{360.0f, 64.0f};
constexpr Vec2 BAR_OFFSET{0.0f, -170.0f};
constexpr Color BAR_BACK{0.1f, 0.1f, 0.1f, 0.6f};
constexpr Color BAR_FILL{0.8f, 0.15f, 0.15f, 1.0f};

// Makes the child in the parent's own scene and adds no components, so callers attach a
// RectTransform themselves before laying it out.
GameObject& Child(GameObject& parent, std::string name) {
    return parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
}

// Under the top toast: the name over a red bar. Transparent until a creature is hit.
void BuildStatsBar(Scene& scene, const GameServices& services) {
    GameObject& bar = Child(InterfaceRoot(scene), "EnemyStats");
    bar.AddComponent<RectTransform>().Place({0.5f, 1.0f}, BAR_SIZE, BAR_OFFSET);
    CanvasGroup& group = bar.AddComponent<CanvasGroup>();
    group.Alpha = 0.0f;
    // With raycasts off for the group, the bar does not catch touches even while it is visible, so
    // a finger on it reaches what lies behind.
    group.BlocksRaycasts = false;

    GameObject& name = Child(bar, "Name");
    RectTransform& nameRect = name.AddComponent<RectTransform>();
    nameRect.Place({0.5f, 1.0f}, {BAR_SIZE.x, 30.0f}, {0.0f, -15.0f});
    Text& text = name.AddComponent<Text>();
    text.FontSize = 24.0f;
    text.Alignment = TextAlignment::MiddleCenter;

    GameObject& sliderObject = Child(bar, "Health");
    sliderObject.AddComponent<RectTransform>().Place({0.5f, 0.0f}, {BAR_SIZE.x, 20.0f},
                                                     {0.0f, 14.0f});
    Image& back = sliderObject.AddComponent<Image>();
    back.Tint = BAR_BACK;
    back.RaycastTarget = false;
    GameObject& fill = Child(sliderObject, "Fill");
    RectTransform& fillRect = fill.AddComponent<RectTransform>();
    // The fill covers the whole slider object at first; the slider is given this rect below as the
    // part that shows its value.
    fillRect.StretchToParent();
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.Tint = BAR_FILL;
    fillImage.RaycastTarget = false;
    Slider& slider = sliderObject.AddComponent<Slider>();
    slider.FillRect = fillRect;
    // Whole numbers keep the value shown in integer steps.
    slider.SetWholeNumbers(true);

    // Added last, because it takes references to the text, slider and group built above. The
    // localization pointer is passed on as it is, and it is null in a scene built without
    // services.
    bar.AddComponent<EnemyStatsVisualisator>(Ref<Text>(text), Ref<Slider>(slider),
                                             Ref<CanvasGroup>(group), services.localization);
}

// Builds the object from its registered template instead of adding components by hand, so it gets
// the same save marker and saver as any other copy of that template. Without a registration the
// scene simply has no such object.
void BuildChunkDataSaver(Scene& scene) {
    const PrefabRegistry::Builder* build =
        scene.GetEngine().Prefabs().Find(ChunkDataSaver::TEMPLATE_PATH);
    if (build == nullptr)
        return;
    GameObject& object =
        scene.CreateObject(PrefabRegistry::BaseName(ChunkDataSaver::TEMPLATE_PATH));
    (*build)(object);
}

// Without the interaction handler, the first-person controller's blows try a creature first
// and a double tap with a spawn egg lets its creature out on the block under the crosshair.
void WirePlayerHooks(Scene& scene) {
    // The hooks need the world's player object with both a controller and an avatar on it. If one
    // is absent, the character is left untouched.
    VoxelWorld* world = FindWorld(scene);
    if (world == nullptr || !world->PlayerObject)
        return;
    GameObject& character = *world->PlayerObject.Get();
    FirstPersonController* controller = character.GetComponent<FirstPersonController>();
    PlayerAvatar* avatar = character.GetComponent<PlayerAvatar>();
    if (controller == nullptr || avatar == nullptr)
        return;
    // Added ahead of the handler check, so a character with a PlayerEventsHandler gets the
    // highlight as well.
    character.AddComponent<CreatureHighlight>();
    // Where the interaction handler is on the character it swings at creatures and lets spawn
    // eggs out itself; these hooks stand in only for a character without one.
    if (character.GetComponent<PlayerEventsHandler>() != nullptr)
        return;
    // The callbacks hold Refs and resolve them on every call, so a controller or avatar that is
    // gone by then makes the blow do nothing. The engine is held as a plain pointer and must
    // outlive the subscription.
    const Ref<FirstPersonController> controllerRef(*controller);
    const Ref<PlayerAvatar> avatarRef(*avatar);
    Engine* engine = &scene.GetEngine();
    controller->OnHitBlockAction.Subscribe([controllerRef, avatarRef, engine] {
        FirstPersonController* c = controllerRef.Get();
        PlayerAvatar* a = avatarRef.Get();
        PhysicsWorld* physics = engine->System<PhysicsWorld>();
        if (c == nullptr || a == nullptr || physics == nullptr)
            return;
        // The aim ray comes from the controller, while the attacker's position comes from the
        // avatar, as the two need not be the same point.
        TryFindAndAttackEnemy(*physics, c->AimOrigin(), c->AimDirection(),
                              a->GetTransform().Position(), *a);
    });
    const Ref<VoxelWorld> worldRef(*world);
    controller->OnDoubleTap.Subscribe([controllerRef, avatarRef, worldRef] {
        FirstPersonController* c = controllerRef.Get();
        PlayerAvatar* a = avatarRef.Get();
        VoxelWorld* w = worldRef.Get();
        if (c == nullptr || a == nullptr || w == nullptr)
            return;
        // An empty hand has a null item, so a double tap with nothing selected ends here.
        const ItemStack held = a->GetSelectedItem();
        if (held.item != nullptr)
            SpawnFromItem(*w, *a, *held.item, c->GetCrosshairHit());
    });
}

} // namespace

// Registers the creature templates from the services' creature data, then the chunk saver's
// template unless its path is already taken. The path is copied into the builder because the
// builder runs later, when an object is made, and the save marker must carry the same path the
// template is registered under.
void RegisterCreatureScenePrefabs(PrefabRegistry& prefabs, const GameServices& services) {
    RegisterCreaturePrefabs(prefabs, services.creatures);
    const std::string path(ChunkDataSaver::TEMPLATE_PATH);
    if (!prefabs.Contains(path)) {
        prefabs.Register(path, [path](GameObject& root) {
            root.AddComponent<SaveMarker>(path);
            root.AddComponent<ChunkDataSaver>();
        });
    }
}

// The bar needs only the interface root, so it is built even when there is no voxel world. The
// other parts follow once the world is found, and the player hooks also expect its PlayerObject to
// be set by now.
void BuildCreatures(Scene& scene, const GameServices& services) {
    BuildStatsBar(scene, services);
    VoxelWorld* world = FindWorld(scene);
    if (world == nullptr)
        return;
    // After the navigation binding on the same object, so a new chunk has its floors first.
    world->GetGameObject().AddComponent<MobsGenerator>(services.mobsGenerator);
    BuildChunkDataSaver(scene);
    WirePlayerHooks(scene);
}

} // namespace hm
