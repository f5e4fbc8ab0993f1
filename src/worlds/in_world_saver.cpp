// InWorldSaver's record building, restore and the restore of the player's creatures.
#include "worlds/in_world_saver.h"

#include <string>

#include "core/object_pool.h"
#include "items/slots_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/prefab_registry.h"
#include "platform/json/json.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world_file/save_marker.h"
#include "player/change_player_controller.h"
#include "worlds/saved_mob_source.h"

namespace hm {

// Turns the running scene into one JSON record and back again. On save, BuildRecord collects the
// avatar's state, the slot layouts, the flagged creatures and the view, and OnSaveGame stores the
// text under a single key. On load, the text is parsed into a fresh record, which ApplyRecord
// hands to the objects the scene holds at that moment. Both directions skip a part whose object
// cannot be found. Saved creatures come back through a routine that draws them from the object
// pool.
PlayerAvatar* InWorldSaver::FindAvatar() const {
    // If the world names a player object, its answer is final, even when that object has no
    // avatar. The scene-wide search runs only without a world or a player object.
    if (const VoxelWorld* world = GetScene().System<VoxelWorld>()) {
        if (GameObject* player = world->PlayerObject.Get())
            return player->GetComponent<PlayerAvatar>();
    }
    return GetScene().FindFirstActiveComponent<PlayerAvatar>();
}

SlotsManager* InWorldSaver::FindSlots() const {
    return GetScene().FindFirstActiveComponent<SlotsManager>();
}

ChangePlayerController* InWorldSaver::FindViewSwitcher() const {
    return GetScene().FindFirstActiveComponent<ChangePlayerController>();
}

// A part whose object is missing keeps the default values of WorldDataStruct, so the record is
// written in full shape either way.
WorldDataStruct InWorldSaver::BuildRecord() const {
    WorldDataStruct record;
    if (const PlayerAvatar* avatar = FindAvatar()) {
        record.Health = avatar->GetLife();
        record.Hungry = avatar->GetCurrentHungry();
        record.BedPosition = Point3(avatar->LastBedPosition);
        const std::vector<ItemStack>& items = avatar->GetPlayerItems();
        record.InventoryItems.reserve(items.size());
        for (const ItemStack& stack : items)
            record.InventoryItems.push_back(ToSaveStruct(stack));
    }
    if (const SlotsManager* slots = FindSlots()) {
        record.InventoryItemIndexes = slots->GetInventoryListIndexesOnSave();
        record.ArmorItemIndexes = slots->GetArmorListIndexesOnSave();
        record.QuickPanelIndexes = slots->GetQuickPanelListIndexesOnSave();
    }
    record.MobsSpawnedByPlayer = CreateSavedMobData();
    if (const ChangePlayerController* view = FindViewSwitcher())
        record.IsFPSController = view->IsFPSControllerActive();
    return record;
}

void InWorldSaver::OnSaveGame(SaveDictionary& dictionary) {
    dictionary.Set(SAVE_LOAD_KEY, json::Write(BuildRecord()));
}

void InWorldSaver::OnLoadGame(const SaveDictionary& dictionary) {
    const std::string* text = dictionary.Find(SAVE_LOAD_KEY);
    // A file without this key changes nothing in the scene.
    if (text == nullptr)
        return;
    // Parsing goes into a local record, so a read that fails halfway leaves no partial values in
    // the scene.
    WorldDataStruct record;
    if (const json::ReadResult read = json::Read(*text, record); !read) {
        // The voxels of the file are already in; the player keeps the state the scene gave.
        Log::Error("the player's record in the world file does not read (" + read.Error +
                   "); the player starts as in a new world");
        return;
    }
    ApplyRecord(record);
}

void InWorldSaver::ApplyRecord(const WorldDataStruct& record) {
    if (PlayerAvatar* avatar = FindAvatar()) {
        avatar->SetLife(record.Health);
        avatar->SetHungry(record.Hungry);
        avatar->LastBedPosition = record.BedPosition.ToVec3();
        // The list is replaced, not appended to: a second load of the same scene must not
        // double the player's items.
        std::vector<ItemStack>& items = avatar->GetPlayerItems();
        items.clear();
        for (const ItemSaveStruct& saved : record.InventoryItems)
            items.push_back(FromSaveStruct(saved, avatar->Catalogue()));
    }
    if (SlotsManager* slots = FindSlots()) {
        slots->SetInventoryIndexesOnLoad(record.InventoryItemIndexes);
        slots->SetArmorIndexesOnLoad(record.ArmorItemIndexes);
        slots->SetQuickPanelIndexesOnLoad(record.QuickPanelIndexes);
    }
    if (!record.MobsSpawnedByPlayer.empty())
        StartRoutine(SpawnSavedMobs(record.MobsSpawnedByPlayer));
    // Only a true flag acts here. A record saved in the other view leaves the view as the scene
    // set it up.
    if (record.IsFPSController) {
        if (ChangePlayerController* view = FindViewSwitcher()) {
            view->SetHeadVisible(false);
            view->UpdateStartPlayerVisual();
        }
    }
}

std::vector<SavedMob> InWorldSaver::CreateSavedMobData() const {
    std::vector<ISavedMob*> mobs;
    GetScene().FindAllComponents(mobs);
    std::vector<SavedMob> saved;
    for (const ISavedMob* mob : mobs) {
        // Both tests are needed: the first drops creatures that are not live in the scene, the
        // second those not marked as the player's.
        if (!mob->IsLiveInScene() || !mob->GetEnemySaveStatus())
            continue;
        // ISavedMob gives no access to the game object, so the position is read through a cast to
        // Component. If the cast fails, the entry is still saved with its default position.
        const auto* component = dynamic_cast<const Component*>(mob);
        SavedMob entry;
        entry.MobName = mob->GetPoolName();
        if (component != nullptr)
            entry.MobPosition = Point3(component->GetGameObject().GetTransform().Position());
        entry.MobHealth = mob->GetCurrentHealth();
        saved.push_back(std::move(entry));
    }
    return saved;
}

// The list is taken by value because the caller's record is a local of OnLoadGame. A reference
// would dangle if the routine ran on after the load returned.
Routine InWorldSaver::SpawnSavedMobs(std::vector<SavedMob> mobs) {
    ObjectPool* pool = ObjectPool::instance;
    for (const SavedMob& mob : mobs) {
        // Without a pool every entry yields null and is skipped, so no creature is restored.
        GameObject* copy = pool != nullptr ? pool->TakeFromPool(mob.MobName) : nullptr;
        if (copy == nullptr)
            continue;
        ISavedMob* creature = copy->GetComponentInChildren<ISavedMob>(true);
        if (creature == nullptr) {
            Log::Error("pool \"" + mob.MobName + "\" holds no creature; the saved one is dropped");
            // The copy has already left the pool, so it is handed back before moving on; otherwise
            // it would stay taken with nothing using it.
            pool->ReturnToPool(mob.MobName, copy);
            continue;
        }
        creature->WarpTo(mob.MobPosition.ToVec3());
        creature->SetCurrentHealth(mob.MobHealth);
        // CreateSavedMobData keeps only flagged creatures, so without this the creature would be
        // missing from the next save.
        creature->SetEnemySaveStatus(true);
    }
    co_await NextFrame{};
}

void RegisterWorldDataPrefab(PrefabRegistry& prefabs) {
    const std::string path(InWorldSaver::TEMPLATE_PATH);
    // Makes a repeated call harmless: the first registration stays.
    if (prefabs.Contains(path))
        return;
    // The path is captured by value because the registered function can run after this one has
    // returned and its local is gone.
    prefabs.Register(path, [path](GameObject& root) {
        root.AddComponent<SaveMarker>(path);
        root.AddComponent<InWorldSaver>();
    });
}

} // namespace hm
