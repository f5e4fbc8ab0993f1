// InWorldSaver: the world-data object's writer and reader of the player-state record
// ("WorldData") in the world file.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "worlds/world_data_struct.h"

namespace hm {

class PlayerAvatar;
class SlotsManager;
class ChangePlayerController;

class InWorldSaver : public Component {
public:
    static constexpr std::string_view SAVE_LOAD_KEY = "WorldData";
    // The world-data object's template: the scene starts with one copy, and a load re-creates
    // it from here.
    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/WorldData";

    void OnSaveGame(SaveDictionary& dictionary) override;
    void OnLoadGame(const SaveDictionary& dictionary) override;

    // The record of the scene as it stands; OnSaveGame stores its text.
    WorldDataStruct BuildRecord() const;
    // Puts a record into the scene: life, hunger, bed, items, slot layouts, creatures, view.
    void ApplyRecord(const WorldDataStruct& record);

    // The player's live creatures (the save flag set; pooled ones skipped).
    std::vector<SavedMob> CreateSavedMobData() const;
    // Takes each saved creature from its pool, puts it where it was with the health it had and
    // marks it as the player's again, then waits one frame.
    Routine SpawnSavedMobs(std::vector<SavedMob> mobs);

private:
    // Looked up at every call: the object that saves is not the one that loads.
    PlayerAvatar* FindAvatar() const;
    SlotsManager* FindSlots() const;
    ChangePlayerController* FindViewSwitcher() const;
};

// Registers the world-data object's template: the save marker naming it and the saver.
class PrefabRegistry;
void RegisterWorldDataPrefab(PrefabRegistry& prefabs);

} // namespace hm
