// Places the voxel world, its runtime and the world-start components, and wires the world's
// messages and sounds to the game's pop-up and sound manager.
#include "scenes/voxel_world_section.h"

#include "audio/sound_manager.h"
#include "core/game_installer.h"
#include "items/operations_for_items.h"
#include "items/placed_objects_saver.h"
#include "items/quick_slot_keys.h"
#include "items/slots_manager.h"
#include "platform/nav/voxel_nav_binding.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/rect_transform.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"
#include "scenes/player_views_section.h"
#include "scenes/scene_section.h"
#include "ui/universal_pop_up.h"
#include "worlds/auto_saver.h"
#include "worlds/world_generator_changer.h"
#include "worlds/world_initializator.h"
#include "worlds/world_seed_generator.h"
#include "worlds/world_settings.h"

namespace hm {

namespace {
constexpr float PLAYER_RADIUS = 0.3f;
constexpr float PLAYER_HEIGHT = 1.8f;

bool HasVoxelData(const GameServices& services) {
    return services.voxelCatalogue != nullptr &&
           services.worldDefinitions.size() == static_cast<std::size_t>(WORLD_GENERATOR_TYPE_COUNT);
}
} // namespace

void BuildVoxelWorld(Scene& scene, const GameServices& services) {
    if (!HasVoxelData(services))
        return;
    GameObject& object = scene.CreateObject(std::string(VOXEL_WORLD_OBJECT));
    VoxelWorld& world = object.AddComponent<VoxelWorld>(services.voxelCatalogue);
    // The scene's own world; the generator changer replaces it when the menu chose one.
    world.SetWorldDefinition(
        services.worldDefinitions[static_cast<std::size_t>(WorldGeneratorType::Standart)]);
    object.AddComponent<VoxelNavBinding>();
    VoxelWorldRuntime& runtime =
        object.AddComponent<VoxelWorldRuntime>(services.userDataFolder, services.resources);
    runtime.ModeSource = [] {
        const WorldSettings* settings = WorldSettings::Instance();
        return settings != nullptr ? settings->Mode : GameMode::SurvivalMode;
    };
    runtime.IsOriginShiftExcluded = [](const GameObject& root) {
        return root.GetComponentInChildren<RectTransform>(true) != nullptr;
    };
    world.OnWorldFileProblem.Subscribe([](const WorldFileProblem& problem) {
        if (UniversalPopUp* popUp = GameInstaller::Link<UniversalPopUp>().Get())
            popUp->SetMessage(problem.MessageKey);
    });
    world.OnPlaySound.Subscribe([](std::string_view sound, const DVec3&) {
        if (!sound.empty())
            SoundManager::PlaySound(sound);
    });

    GameObject& character = CreateUnderRoot(scene, "Player", std::string(PLAYER_CHARACTER_OBJECT));
    character.GetTransform().SetPosition({0.5f, 0.0f, 0.5f});
    PlayerAvatar& avatar = character.AddComponent<PlayerAvatar>(services.voxelCatalogue);
    // The slot model over the avatar's item list; the windows of the inventory draw it.
    SlotsManager& slots = character.AddComponent<SlotsManager>(Ref<PlayerAvatar>(avatar));
    character.AddComponent<OperationsForItems>(Ref<SlotsManager>(slots));
    character.AddComponent<QuickSlotKeys>(Ref<SlotsManager>(slots));
    // The object stands on its feet: both shapes are raised by half their height. The capsule
    // is the third-person shape, off while the first-person view moves the character.
    CharacterController& shape = character.AddComponent<CharacterController>();
    shape.SetRadius(PLAYER_RADIUS);
    shape.SetHeight(PLAYER_HEIGHT);
    shape.SetCenter({0.0f, PLAYER_HEIGHT * 0.5f, 0.0f});
    CapsuleCollider& capsule = character.AddComponent<CapsuleCollider>();
    capsule.SetRadius(PLAYER_RADIUS);
    capsule.SetHeight(PLAYER_HEIGHT);
    capsule.SetCenter({0.0f, PLAYER_HEIGHT * 0.5f, 0.0f});
    capsule.SetEnabled(false);
    character.AddComponent<Rigidbody>().UseGravity = false;
    FirstPersonController& controller = character.AddComponent<FirstPersonController>();
    GameObject& camera = AddPlayerViews(scene, character);

    const Ref<SlotsManager> slotsRef(slots);
    const Ref<FirstPersonController> controllerRef(controller);
    world.OnGameLoaded.Subscribe([slotsRef, controllerRef] {
        if (SlotsManager* s = slotsRef.Get())
            s->RefreshAfterLoad();
        // The look angles follow the saved body and camera turn instead of overwriting it.
        if (FirstPersonController* c = controllerRef.Get())
            c->InitMouseLook();
    });
    // The runtime lifts the character onto the terrain once the start area is generated.
    world.PlayerObject = character;
    world.MainCamera = camera;
}

void BuildWorldStart(Scene& scene, const GameServices& services) {
    if (!HasVoxelData(services))
        return;
    GameObject& object = scene.CreateObject("WorldStart");
    auto& changer = object.AddComponent<WorldGeneratorChanger>(services.worldDefinitions);
    object.AddComponent<WorldInitializator>().WorldGeneratorChangerLink = changer;
    object.AddComponent<AutoSaver>();
    object.AddComponent<PlacedObjectsSaver>();
}

void BuildWorldSettings(Scene& scene, const GameServices& services) {
    GameObject& object = scene.CreateObject("WorldSettings");
    object.AddComponent<WorldSettings>();
    scene.CreateObject("WorldSeedGenerator").AddComponent<WorldSeedGenerator>(services.worldSeeds);
}

} // namespace hm
