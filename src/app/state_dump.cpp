// Builds the state dump: scene and time, both registries, the stored records, the items the
// player carries.
#include "app/state_dump.h"

#include <nlohmann/json.hpp>

#include "chests/chest_ui.h"
#include "core/game_installer.h"
#include "core/game_save.h"
#include "core/links_to_main_menu_windows.h"
#include "core/main_menu_installer.h"
#include "crafting/craft.h"
#include "crafting/fire_ui.h"
#include "crafting/right_craft_panel.h"
#include "creatures/enemy_stats_visualisator.h"
#include "items/armor_changer.h"
#include "items/inventory_ui.h"
#include "items/right_inventory_panel.h"
#include "platform/engine/engine.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/voxel_world.h"
#include "player/arrow_target_handler.h"
#include "player/change_player_controller.h"
#include "player/die_window.h"
#include "player/fly_activator.h"
#include "player/hungry.h"
#include "player/player_animator_controller.h"
#include "player/player_bars_ui.h"
#include "player/player_events_handler.h"
#include "player/player_respawner.h"
#include "rewards/tnt_kit.h"
#include "rewards/tools_kit.h"
#include "settings/settings_changer.h"
#include "shop/shop.h"
#include "shop/skin_changer.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"
#include "worlds/common_back_ground_controller.h"

namespace hm {

namespace {
using Json = nlohmann::ordered_json;

// A link shows the path of the object it points at, or null.
template <class T>
Json LinkValue(const Ref<T>& link) {
    const T* target = link.Get();
    if (!target)
        return nullptr;
    std::string path;
    for (const Transform* t = &target->GetTransform(); t; t = t->Parent())
        path = t->GetGameObject().Name() + (path.empty() ? "" : "/" + path);
    return path;
}

Json WorldRegistry() {
    Json j = Json::object();
    j["PlayerRespawnerLink"] = LinkValue(GameInstaller::Link<PlayerRespawner>());
    j["DieWindowLink"] = LinkValue(GameInstaller::Link<DieWindow>());
    j["PlayerBarsUILink"] = LinkValue(GameInstaller::Link<PlayerBarsUI>());
    j["HungryLink"] = LinkValue(GameInstaller::Link<Hungry>());
    j["ChangeControllerLink"] = LinkValue(GameInstaller::Link<ChangePlayerController>());
    j["ArrowTargetHandlerLink"] = LinkValue(GameInstaller::Link<ArrowTargetHandler>());
    j["UniversalPopUpLink"] = LinkValue(GameInstaller::Link<UniversalPopUp>());
    j["WindowInfoPopUpLink"] = LinkValue(GameInstaller::Link<WindowInfoPopUp>());
    j["ArmorChangerLink"] = LinkValue(GameInstaller::Link<ArmorChanger>());
    j["PlayerAnimatorControllerLink"] = LinkValue(GameInstaller::Link<PlayerAnimatorController>());
    j["CraftLink"] = LinkValue(GameInstaller::Link<Craft>());
    j["InventoryLink"] = LinkValue(GameInstaller::Link<InventoryUI>());
    j["ChestUILink"] = LinkValue(GameInstaller::Link<ChestUI>());
    j["SkinChangerLink"] = LinkValue(GameInstaller::Link<SkinChanger>());
    j["ShopLink"] = LinkValue(GameInstaller::Link<Shop>());
    j["FireUILink"] = LinkValue(GameInstaller::Link<FireUI>());
    j["PlayerEventsHandlerLink"] = LinkValue(GameInstaller::Link<PlayerEventsHandler>());
    j["RightInventoryPanelLink"] = LinkValue(GameInstaller::Link<RightInventoryPanel>());
    j["RightCraftPanelLink"] = LinkValue(GameInstaller::Link<RightCraftPanel>());
    j["FlyActivatorLink"] = LinkValue(GameInstaller::Link<FlyActivator>());
    j["SettingsChangerLink"] = LinkValue(GameInstaller::Link<SettingsChanger>());
    j["ToolsKitLink"] = LinkValue(GameInstaller::Link<ToolsKit>());
    j["TNTKitLink"] = LinkValue(GameInstaller::Link<TNTKit>());
    j["EnemyStatsVisualisatorLink"] = LinkValue(GameInstaller::Link<EnemyStatsVisualisator>());
    return j;
}

Json MenuRegistry() {
    Json j = Json::object();
    j["LinksToMainMenuWindowsLink"] = LinkValue(MainMenuInstaller::Link<LinksToMainMenuWindows>());
    j["UniversalPopUpLink"] = LinkValue(MainMenuInstaller::Link<UniversalPopUp>());
    j["SkinChangerLink"] = LinkValue(MainMenuInstaller::Link<SkinChanger>());
    j["WindowInfoPopUpLink"] = LinkValue(MainMenuInstaller::Link<WindowInfoPopUp>());
    j["ShopLink"] = LinkValue(MainMenuInstaller::Link<Shop>());
    j["CommonBackGroundControllerLink"] =
        LinkValue(MainMenuInstaller::Link<CommonBackGroundController>());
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
Json PlayerItems() {
    const VoxelWorld* world = VoxelWorld::Instance();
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
} // namespace

std::string DumpGameState(Engine& engine) {
    Json j = Json::object();
    const Scene* scene = engine.ActiveScene();
    j["scene"] = scene ? Json(scene->Name()) : Json(nullptr);
    const Time& time = engine.GetTime();
    j["frame"] = time.frameCount;
    j["time"] = time.time;
    j["unscaledTime"] = time.unscaledTime;
    j["timeScale"] = time.timeScale;
    j["registries"] = {{"GameInstaller", WorldRegistry()}, {"MainMenuInstaller", MenuRegistry()}};
    j["store"] = StoredRecords(engine.Store());
    j["playerItems"] = PlayerItems();
    return j.dump(2);
}

} // namespace hm
