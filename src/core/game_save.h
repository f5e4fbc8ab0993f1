// GameSave: the progress records shared by all worlds, held in memory and stored as JSON, each
// under its own constant key.
#pragma once

#include <memory>
#include <string_view>

#include "core/achievment_save_data.h"
#include "core/fly_save_data.h"
#include "core/game_data_struct.h"
#include "core/kit_save_data.h"
#include "core/recipe_data_struct.h"
#include "core/settings_save_data.h"
#include "platform/store/key_value_store.h"

namespace hm {

// Owners change a record's fields in place and then call its Save. Load replaces the record
// with what the store holds and returns whether it did; an absent key leaves it unchanged.
// A stored value that does not read as its record (damaged text, or a number) counts as
// absent: it is kept, as the kind it was, under the key followed by ".corrupt", the key is
// removed and a warning names both, so the owner's "create afresh" path runs and the damaged
// value is not lost.
class GameSave {
public:
    static constexpr std::string_view SAVE_LOAD_GAME_KEY = "GameData";
    static constexpr std::string_view SAVE_LOAD_RECIPE_KEY = "RecipeData";
    static constexpr std::string_view SAVE_LOAD_FLY_KEY = "FlyData";
    static constexpr std::string_view SAVE_LOAD_SETTINGS_KEY = "SettingsData";
    static constexpr std::string_view SAVE_LOAD_KIT_KEY = "KitData";
    static constexpr std::string_view SAVE_LOAD_ACHIEVMENT_KEY = "AchievmentData";

    static inline GameDataStruct GameData;
    static inline RecipeDataStruct RecipeData;
    // Null until the owning component makes a fresh one or loads the stored one.
    static inline std::shared_ptr<FlySaveData> FlyData;
    static inline std::shared_ptr<SettingsSaveData> SettingsData;
    static inline std::shared_ptr<KitSaveData> KitData;
    static inline std::shared_ptr<AchievmentSaveData> AchievmentData;

    // The app and the test harness bind the engine's store; with none bound, nothing is found
    // and saves are refused with an error line.
    static void SetStore(KeyValueStore* store);
    static KeyValueStore* GetStore();
    // Back to the state at application start: value records zeroed, shared ones empty.
    static void ResetForTests();

    static bool IsHasGameDataSave();
    static bool LoadGameData();
    static void SaveGameData();

    static bool IsHasRecipeDataSave();
    static bool LoadRecipeData();
    static void SaveRecipeData();

    static bool IsHasFlyDataSave();
    static bool LoadFlyData();
    static void SaveFlyData();

    static bool IsHasSettingsDataSave();
    static bool LoadSettingsData();
    static void SaveSettingsData();

    static bool IsHasKitDataSave();
    static bool LoadKitData();
    static void SaveKitData();

    static bool IsHasAchievmentDataSave();
    static bool LoadAchievmentData();
    static void SaveAchievmentData();

    // True when an open entry of RecipeData.RecipesSaveData makes `itemTitle`; closed entries
    // with the same name do not stop the search.
    static bool IsPremiumItemOpen(std::string_view itemTitle);

private:
    static inline KeyValueStore* _store = nullptr;
};

} // namespace hm
