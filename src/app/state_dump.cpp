// Builds the state dump: scene and time, both registries, the stored records, the items the
// player carries and where the player stands.
#include "app/state_dump.h"

#include <nlohmann/json.hpp>

#include "app/creatures_dump.h"
#include "app/inventory_dump.h"
#include "app/player_life_dump.h"
#include "app/player_pose_dump.h"
#include "app/recipes_dump.h"
#include "app/state_dump_player.h"
#include "app/tools_dump.h"
#include "audio/sound_manager.h"
#include "chests/chest_window.h"
#include "core/game_installer.h"
#include "core/game_save.h"
#include "core/main_menu_installer.h"
#include "crafting/cooking_window.h"
#include "crafting/craft.h"
#include "creatures/enemy_stats_visualisator.h"
#include "platform/engine/engine.h"
#include "platform/loc/localization.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/change_player_controller.h"
#include "player/hungry.h"
#include "player/i_armor_visuals.h"
#include "player/player_animator_controller.h"
#include "player/player_bars_ui.h"
#include "player/player_events_handler.h"
#include "player/player_hooks.h"
#include "settings/settings_changer.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"
#include "worlds/save_world_slot.h"
#include "worlds/survival_creative_window.h"

namespace hm {

namespace {
using Json = nlohmann::ordered_json;

// A link shows the path of the object it points at, or null.
template <class T>
Json LinkValue(const Ref<T>& link) {
    // An interface link's target is the component implementing it.
    const Component* target = dynamic_cast<const Component*>(link.Get());
    if (!target)
        return nullptr;
    std::string path;
    for (const Transform* t = &target->GetTransform(); t; t = t->Parent())
        path = t->GetGameObject().Name() + (path.empty() ? "" : "/" + path);
    return path;
}

// The keys are the game's link names; the window and armour links show whatever component
// implements their interface.
// Every link of an installer under its type's link name, walked from the installer's own list.
template <class Installer>
Json Registry() {
    Json j = Json::object();
    Installer::Links::ForEachType([&j](auto type) {
        using T = typename decltype(type)::type;
        j[std::string(T::LINK_NAME)] = LinkValue(Installer::template Link<T>());
    });
    return j;
}

// The fixed keys of the store; per-world keys are listed by the parts that own them.
Json StoredRecords(KeyValueStore& store) {
    Json j = Json::object();
    for (std::string_view key : {GameSave::SAVE_LOAD_GAME_KEY, GameSave::SAVE_LOAD_RECIPE_KEY,
                                 GameSave::SAVE_LOAD_FLY_KEY, GameSave::SAVE_LOAD_SETTINGS_KEY,
                                 GameSave::SAVE_LOAD_KIT_KEY, GameSave::SAVE_LOAD_ACHIEVMENT_KEY,
                                 std::string_view("RewardData"), std::string_view("RateData")}) {
        if (store.HasKey(key))
            j[std::string(key)] = store.GetString(key);
    }
    for (std::string_view key : {"GDRP", "HasPlayed", "SETUP.PRESET.WORLD.2"}) {
        if (store.HasKey(key))
            j[std::string(key)] = store.GetInt(key);
    }
    return j;
}

// The carried stacks by slot while a world with a player runs; null in any other scene.
Json PlayerItems(const Engine& engine) {
    const VoxelWorld* world = VoxelWorld::Of(engine.ActiveScene());
    const GameObject* player = world != nullptr ? world->PlayerObject.Get() : nullptr;
    const PlayerAvatar* avatar = player != nullptr ? player->GetComponent<PlayerAvatar>() : nullptr;
    if (avatar == nullptr)
        return nullptr;
    Json items = Json::array();
    const std::vector<ItemStack>& stacks = avatar->GetPlayerItems();
    for (std::size_t slot = 0; slot < stacks.size(); ++slot) {
        // A stack whose title the catalogue lacks is listed by that title: it is still carried.
        if (stacks[slot].SavedTitle().empty())
            continue;
        items.push_back({{"slot", slot},
                         {"item", stacks[slot].SavedTitle()},
                         {"quantity", stacks[slot].quantity}});
    }
    return items;
}

// What the player's settings did, read where they act: the sound manager, the world, the view
// and the localization (not the record, which could disagree with them).
Json AppliedSettings(const Engine& engine, const Localization* localization) {
    Json j = Json::object();
    j["soundMuted"] = SoundManager::GetSoundMuted();
    j["musicMuted"] = SoundManager::GetMusicMuted();
    j["soundVolume"] = SoundManager::GetSoundVolume();
    j["musicVolume"] = SoundManager::GetMusicVolume();
    j["language"] = localization ? Json(localization->CurrentLanguage()) : Json(nullptr);
    const VoxelWorld* world = VoxelWorld::Of(engine.ActiveScene());
    j["visibleDistance"] = world ? Json(world->VisibleDistance) : Json(nullptr);
    j["fogDistance"] = world ? Json(world->FogDistance) : Json(nullptr);
    const ChangePlayerController* view = GameInstaller::Link<ChangePlayerController>().Get();
    Json look = nullptr;
    if (view != nullptr && view->IsFPSControllerActive()) {
        if (const FirstPersonController* fps = view->GetFPSController())
            look = {{"view", "first"},
                    {"x", fps->MouseLook.XSensitivity},
                    {"y", fps->MouseLook.YSensitivity}};
    } else if (view != nullptr) {
        if (const ThirdPersonController* tps = view->GetTPSController())
            look = {{"view", "third"}, {"x", tps->HorizontalSpeed}, {"y", tps->VerticalSpeed}};
    }
    j["lookSensitivity"] = look;
    return j;
}

// The menu's world list as its slots show it; null while no list is built.
Json WorldList(const Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    const SurvivalCreativeWindow* window =
        scene != nullptr ? scene->FindFirstActiveComponent<SurvivalCreativeWindow>() : nullptr;
    if (window == nullptr)
        return nullptr;
    Json slots = Json::array();
    for (const Ref<SaveWorldSlot>& ref : window->Slots()) {
        const SaveWorldSlot* slot = ref.Get();
        if (slot == nullptr)
            continue;
        slots.push_back({{"name", slot->GetName()},
                         {"mode", std::string(GameModeName(slot->GetMode()))},
                         {"generator", static_cast<int>(slot->GetWorldType())},
                         {"seed", slot->Seed},
                         {"date", slot->GetSaveDate()},
                         {"size", slot->GetSize()},
                         {"damaged", slot->IsDamaged()}});
    }
    return slots;
}
} // namespace

std::string DumpGameState(Engine& engine, const Localization* localization) {
    Json j = Json::object();
    const Scene* scene = engine.ActiveScene();
    j["scene"] = scene ? Json(scene->Name()) : Json(nullptr);
    const Time& time = engine.GetTime();
    j["frame"] = time.frameCount;
    j["time"] = time.time;
    j["unscaledTime"] = time.unscaledTime;
    j["timeScale"] = time.timeScale;
    j["registries"] = {{"GameInstaller", Registry<GameInstaller>()},
                       {"MainMenuInstaller", Registry<MainMenuInstaller>()}};
    j["store"] = StoredRecords(engine.Store());
    j["playerItems"] = PlayerItems(engine);
    j["settings"] = AppliedSettings(engine, localization);
    j["playerPose"] = PlayerPoseDump(engine);
    j["worldList"] = WorldList(engine);
    j["tools"] = PlayerToolsState(engine);
    j["creatures"] = CreaturesDump(engine);
    j["player"] = DumpPlayer(engine);
    j["quickPanel"] = DumpQuickPanel(engine);
    j["input"] = DumpInput(engine);
    j["hud"] = DumpHud(engine);
    j["playerLife"] = PlayerLifeState(engine);
    j["inventory"] = InventoryWindowState(engine);
    j["recipes"] = RecipesState();
    return j.dump(2);
}

} // namespace hm
