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
#include "platform/voxel/world/voxel_world.h"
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
    j["PlayerRespawnerLink"] = LinkValue(GameInstaller::PlayerRespawnerLink());
    j["DieWindowLink"] = LinkValue(GameInstaller::DieWindowLink());
    j["PlayerBarsUILink"] = LinkValue(GameInstaller::PlayerBarsUILink());
    j["HungryLink"] = LinkValue(GameInstaller::HungryLink());
    j["ChangeControllerLink"] = LinkValue(GameInstaller::ChangeControllerLink());
    j["ArrowTargetHandlerLink"] = LinkValue(GameInstaller::ArrowTargetHandlerLink());
    j["UniversalPopUpLink"] = LinkValue(GameInstaller::UniversalPopUpLink());
    j["WindowInfoPopUpLink"] = LinkValue(GameInstaller::WindowInfoPopUpLink());
    j["ArmorChangerLink"] = LinkValue(GameInstaller::ArmorChangerLink());
    j["PlayerAnimatorControllerLink"] = LinkValue(GameInstaller::PlayerAnimatorControllerLink());
    j["CraftLink"] = LinkValue(GameInstaller::CraftLink());
    j["InventoryLink"] = LinkValue(GameInstaller::InventoryLink());
    j["ChestUILink"] = LinkValue(GameInstaller::ChestUILink());
    j["SkinChangerLink"] = LinkValue(GameInstaller::SkinChangerLink());
    j["ShopLink"] = LinkValue(GameInstaller::ShopLink());
    j["FireUILink"] = LinkValue(GameInstaller::FireUILink());
    j["PlayerEventsHandlerLink"] = LinkValue(GameInstaller::PlayerEventsHandlerLink());
    j["RightInventoryPanelLink"] = LinkValue(GameInstaller::RightInventoryPanelLink());
    j["RightCraftPanelLink"] = LinkValue(GameInstaller::RightCraftPanelLink());
    j["FlyActivatorLink"] = LinkValue(GameInstaller::FlyActivatorLink());
    j["SettingsChangerLink"] = LinkValue(GameInstaller::SettingsChangerLink());
    j["ToolsKitLink"] = LinkValue(GameInstaller::ToolsKitLink());
    j["TNTKitLink"] = LinkValue(GameInstaller::TNTKitLink());
    j["EnemyStatsVisualisatorLink"] = LinkValue(GameInstaller::EnemyStatsVisualisatorLink());
    return j;
}

Json MenuRegistry() {
    Json j = Json::object();
    j["LinksToMainMenuWindowsLink"] = LinkValue(MainMenuInstaller::LinksToMainMenuWindowsLink());
    j["UniversalPopUpLink"] = LinkValue(MainMenuInstaller::UniversalPopUpLink());
    j["SkinChangerLink"] = LinkValue(MainMenuInstaller::SkinChangerLink());
    j["WindowInfoPopUpLink"] = LinkValue(MainMenuInstaller::WindowInfoPopUpLink());
    j["ShopLink"] = LinkValue(MainMenuInstaller::ShopLink());
    j["CommonBackGroundControllerLink"] =
        LinkValue(MainMenuInstaller::CommonBackGroundControllerLink());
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
    j["playerItems"] = PlayerItems(engine);
    return j.dump(2);
}

} // namespace hm
