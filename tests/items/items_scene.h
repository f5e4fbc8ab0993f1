// A real engine with a small world scene for the item, crafting and chest rules: the
// installer, the message pop-up, a voxel world with a few loaded chunks, the player avatar, the
// slot model and the move rules, plus whatever a test adds. The catalogue is made in code, so
// the rules are tested apart from the game's content values.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_installer.h"
#include "core/game_save.h"
#include "items/operations_for_items.h"
#include "items/played_world.h"
#include "items/slots_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/world/voxel_world.h"
#include "ui/universal_pop_up.h"
#include "worlds/world_settings.h"

namespace hm::test {

struct RulesItem {
    const char* name;
    float maxQuantity = 64.0f;
};

// Items named after what the rules care about; every title equals its asset name.
inline std::shared_ptr<VoxelCatalogue> MakeRulesCatalogue() {
    auto catalogue = std::make_shared<VoxelCatalogue>();
    auto add = [&](const char* name, float max) -> ItemDefinition& {
        ItemDefinition item;
        item.name = name;
        item.title = name;
        item.MaxQuantity = max;
        return catalogue->AddItem(std::move(item));
    };
    add("Stone", 64.0f);
    add("Planks", 64.0f);
    add("Stick", 64.0f);
    add("Apple", 64.0f).ActionCategory = ActionType::Eat;
    ItemDefinition& sword = add("Sword", 1.0f);
    sword.properties = std::vector<ItemProperty>{
        {"HITDAMAGE", "7"},       {"hitDelay", "0.4"},      {"hitRange", "4.5"},
        {"hitDamageRadius", "1"}, {"itemAnimateType", "2"}, {"SpecialDamageIndex", "3"},
        {"Pos", "0 1.5 -2"},      {"IsRightHand", "False"}};
    sword.WeaponSounds = std::vector<std::string>{"swing3"};
    sword.Group = ToolGroup::Knife;
    add("Helm", 1.0f).ArmorCategory = ArmorType::Helm;
    add("Boots", 1.0f).ArmorCategory = ArmorType::Boots;
    add("Product", 64.0f);
    add("Creative", 64.0f).GameType = GameMode::CreativeMode;

    // Fire: a log burns into charcoal every 25 s; fish cooks at a bonfire, dough in an oven
    // (three units a batch), meat at both.
    ItemDefinition& charcoal = add("Charcoal", 64.0f);
    ItemDefinition& log = add("Log", 64.0f);
    log.IsItemAsFuel = true;
    log.CookingTime = 25.0f;
    log.AddAfterCookItem = &charcoal;
    auto cookable = [&](const char* raw, const char* cooked, CookingType type, float time,
                        int count) {
        ItemDefinition& product = add(cooked, 64.0f);
        ItemDefinition& item = add(raw, 64.0f);
        item.ActionCategory = ActionType::CanCooking;
        item.CookingType = type;
        item.CookingTime = time;
        item.CountToCanCook = count;
        item.AddAfterCookItem = &product;
    };
    cookable("RawFish", "CookedFish", CookingType::Fire, 10.0f, 1);
    cookable("Dough", "Bread", CookingType::Oven, 10.0f, 3);
    cookable("RawMeat", "CookedMeat", CookingType::All, 10.0f, 1);
    return catalogue;
}

class ItemsScene : public ::testing::Test {
protected:
    // A binary fraction, so timers summed over frames are exact.
    static constexpr float FRAME = 1.0f / 64.0f;
    static constexpr std::string_view WORLD_NAME = "W";

    ItemsScene() {
        _previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info)
                log.emplace_back(line);
        });
        GameSave::ResetForTests();
        GameSave::SetStore(&engine.Store());
    }

    ~ItemsScene() override {
        engine.Shutdown();
        GameSave::SetStore(nullptr);
        GameSave::ResetForTests();
        Log::SetSink(_previousSink);
    }

    // Builds and loads the scene; `extra` adds the test's own objects after the standard ones.
    void Load(std::function<void(Scene&)> extra = {}) {
        engine.RegisterScene("World", [this, extra](Scene& scene) {
            // The first one survives scene loads; the ones later loads make remove themselves.
            if (withWorldSettings) {
                WorldSettings& settings =
                    scene.CreateObject("WorldSettings").AddComponent<WorldSettings>();
                settings.WorldName = std::string(WORLD_NAME);
            }
            scene.CreateObject("Installers").AddComponent<GameInstaller>();
            GameObject& toast = scene.CreateObject("UniversalPopUp");
            GameObject& panel = scene.CreateObject("Panel", &toast.GetTransform());
            panel.AddComponent<CanvasGroup>();
            scene.CreateObject("Desc", &panel.GetTransform()).AddComponent<Text>();
            panel.SetActive(false);
            toast.AddComponent<UniversalPopUp>();
            scene.CreateObject("VoxelWorld").AddComponent<VoxelWorld>(catalogue);
            scene.CreateObject("Player").AddComponent<PlayerAvatar>(catalogue);
            GameObject& inventory = scene.CreateObject("Inventory");
            inventory.AddComponent<SlotsManager>();
            inventory.AddComponent<OperationsForItems>();
            if (extra)
                extra(scene);
        });
        Reload();
    }
    // Loads the scene again, as a world is entered again: every object is made anew and the
    // persistent store keeps what was written.
    void Reload() {
        engine.LoadScene("World");
        engine.Tick(FRAME);
        for (const ChunkCoord& coord : loadedChunks)
            World().InsertLoadedChunk(coord, std::make_unique<ChunkVoxels>());
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Tick(FRAME);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }

    // The identity of the world the scene plays, in survival mode.
    static WorldIdentity TheWorld() { return {std::string(WORLD_NAME), GameMode::SurvivalMode}; }
    // The world's mode; the settings outlive scene loads.
    void SetMode(GameMode mode) { WorldSettings::Instance()->Mode = mode; }
    // No world chosen yet: the settings go, and later loads make none.
    void RemoveWorldSettings() {
        withWorldSettings = false;
        engine.DestroyImmediate(WorldSettings::Instance()->GetGameObject());
    }

    Scene& ActiveScene() { return *engine.ActiveScene(); }
    template <class T>
    T& Find() {
        T* found = ActiveScene().FindFirstActiveComponent<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    VoxelWorld& World() { return Find<VoxelWorld>(); }
    PlayerAvatar& Player() { return Find<PlayerAvatar>(); }
    SlotsManager& Slots() { return Find<SlotsManager>(); }
    OperationsForItems& Operations() { return Find<OperationsForItems>(); }

    const ItemDefinition* Item(std::string_view name) const {
        const ItemDefinition* item = catalogue->FindItem(name);
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    // The player's list as (title, quantity) pairs, for readable expectations.
    std::vector<std::pair<std::string, float>> Stacks() {
        std::vector<std::pair<std::string, float>> out;
        for (const ItemStack& stack : Player().GetPlayerItems())
            out.emplace_back(stack.SavedTitle(), stack.quantity);
        return out;
    }
    std::vector<int> QuickIndexes() { return Slots().GetQuickPanelListIndexesOnSave(); }

    // The pop-up's text on screen and the texts queued behind it.
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        GameObject* panel = ActiveScene().FindByPath("UniversalPopUp/Panel");
        if (panel != nullptr && panel->ActiveSelf())
            out.push_back(panel->GetComponentInChildren<Text>(true)->Value);
        for (const std::string& queued : Find<UniversalPopUp>().MessageQueue())
            out.push_back(queued);
        return out;
    }
    bool HasMessage(std::string_view term) {
        for (const std::string& message : Messages()) {
            if (message == term)
                return true;
        }
        return false;
    }

    Engine engine;
    TweenManager tweens{engine};
    std::shared_ptr<VoxelCatalogue> catalogue = MakeRulesCatalogue();
    // Chunks inserted (empty) once the scene has loaded.
    std::vector<ChunkCoord> loadedChunks{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    std::vector<std::string> log;
    bool withWorldSettings = true;

private:
    Log::Sink _previousSink;
};

} // namespace hm::test
