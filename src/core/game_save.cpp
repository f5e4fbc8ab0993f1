// Loading and saving GameSave's records, and keeping damaged ones aside.
#include "core/game_save.h"

#include <string>
#include <utility>

#include "platform/engine/log.h"
#include "platform/json/json.h"

namespace hm {

namespace {

bool HasKey(KeyValueStore* store, std::string_view key) {
    return store && store->HasKey(key);
}

// The first of "key.corrupt", "key.corrupt.2", ... that is free, so an earlier damaged text is
// never overwritten by a later one.
std::string AsideKey(const KeyValueStore& store, std::string_view key) {
    std::string aside = std::string(key) + ".corrupt";
    for (int n = 2; store.HasKey(aside); ++n)
        aside = std::string(key) + ".corrupt." + std::to_string(n);
    return aside;
}

// Whether the key holds text at all: a key of another kind reads as whichever fallback is
// given, and no stored text can equal two different ones.
bool HoldsText(const KeyValueStore& store, std::string_view key) {
    return store.GetString(key, "\x01") != "\x01" || store.GetString(key, "\x02") != "\x02";
}

// Moves the key's value, as the kind it is stored as (text, integer, else float), to the first
// free aside key, and names that key.
std::string MoveAside(KeyValueStore& store, std::string_view key) {
    const std::string aside = AsideKey(store, key);
    if (HoldsText(store, key))
        store.SetString(aside, store.GetString(key));
    else if (store.GetInt(key, 0) == store.GetInt(key, 1))
        store.SetInt(aside, store.GetInt(key));
    else
        store.SetFloat(aside, store.GetFloat(key));
    store.DeleteKey(key);
    return aside;
}

void SetAside(KeyValueStore& store, std::string_view key, const std::string& reason) {
    const std::string aside = MoveAside(store, key);
    Log::Warning("GameSave: the stored \"" + std::string(key) + "\" record does not read (" +
                 reason + "); its value is kept under \"" + aside +
                 "\" and the record will be created afresh");
}

// Reads the key's text into a new record; false (record untouched) when absent or damaged.
template <class Record>
bool LoadRecord(KeyValueStore* store, std::string_view key, Record& loaded) {
    if (!HasKey(store, key))
        return false;
    if (!HoldsText(*store, key)) {
        SetAside(*store, key, "it holds a number, not a record text");
        return false;
    }
    const std::string text = store->GetString(key);
    const json::ReadResult result = json::Read(text, loaded);
    if (!result.IsOk()) {
        SetAside(*store, key, result.Error);
        return false;
    }
    return true;
}

template <class Record>
bool LoadValue(KeyValueStore* store, std::string_view key, Record& target) {
    Record loaded{};
    if (!LoadRecord(store, key, loaded))
        return false;
    target = std::move(loaded);
    return true;
}

template <class Record>
bool LoadShared(KeyValueStore* store, std::string_view key, std::shared_ptr<Record>& target) {
    auto loaded = std::make_shared<Record>();
    if (!LoadRecord(store, key, *loaded))
        return false;
    target = std::move(loaded);
    return true;
}

template <class Record>
void SaveRecord(KeyValueStore* store, std::string_view key, const Record& record) {
    if (!store) {
        Log::Error("GameSave: no key store is bound; \"" + std::string(key) + "\" was not saved");
        return;
    }
    store->SetString(key, json::Write(record));
}

template <class Record>
void SaveShared(KeyValueStore* store, std::string_view key, const std::shared_ptr<Record>& record) {
    // Writing "null" would replace a good stored record with one that reads as damaged.
    if (!record) {
        Log::Warning("GameSave: \"" + std::string(key) +
                     "\" has no record in memory; the stored one is kept");
        return;
    }
    SaveRecord(store, key, *record);
}

} // namespace

void GameSave::SetStore(KeyValueStore* store) {
    _store = store;
}

KeyValueStore* GameSave::GetStore() {
    return _store;
}

void GameSave::ResetForTests() {
    GameData = {};
    RecipeData = {};
    FlyData.reset();
    SettingsData.reset();
    KitData.reset();
    AchievmentData.reset();
}

bool GameSave::IsHasGameDataSave() {
    return HasKey(_store, SAVE_LOAD_GAME_KEY);
}
bool GameSave::LoadGameData() {
    return LoadValue(_store, SAVE_LOAD_GAME_KEY, GameData);
}
void GameSave::SaveGameData() {
    SaveRecord(_store, SAVE_LOAD_GAME_KEY, GameData);
}

bool GameSave::IsHasRecipeDataSave() {
    return HasKey(_store, SAVE_LOAD_RECIPE_KEY);
}
bool GameSave::LoadRecipeData() {
    return LoadValue(_store, SAVE_LOAD_RECIPE_KEY, RecipeData);
}
void GameSave::SaveRecipeData() {
    SaveRecord(_store, SAVE_LOAD_RECIPE_KEY, RecipeData);
}

bool GameSave::IsHasFlyDataSave() {
    return HasKey(_store, SAVE_LOAD_FLY_KEY);
}
bool GameSave::LoadFlyData() {
    return LoadShared(_store, SAVE_LOAD_FLY_KEY, FlyData);
}
void GameSave::SaveFlyData() {
    SaveShared(_store, SAVE_LOAD_FLY_KEY, FlyData);
}

bool GameSave::IsHasSettingsDataSave() {
    return HasKey(_store, SAVE_LOAD_SETTINGS_KEY);
}
bool GameSave::LoadSettingsData() {
    return LoadShared(_store, SAVE_LOAD_SETTINGS_KEY, SettingsData);
}
void GameSave::SaveSettingsData() {
    SaveShared(_store, SAVE_LOAD_SETTINGS_KEY, SettingsData);
}

bool GameSave::IsHasKitDataSave() {
    return HasKey(_store, SAVE_LOAD_KIT_KEY);
}
bool GameSave::LoadKitData() {
    return LoadShared(_store, SAVE_LOAD_KIT_KEY, KitData);
}
void GameSave::SaveKitData() {
    SaveShared(_store, SAVE_LOAD_KIT_KEY, KitData);
}

bool GameSave::IsHasAchievmentDataSave() {
    return HasKey(_store, SAVE_LOAD_ACHIEVMENT_KEY);
}
bool GameSave::LoadAchievmentData() {
    return LoadShared(_store, SAVE_LOAD_ACHIEVMENT_KEY, AchievmentData);
}
void GameSave::SaveAchievmentData() {
    SaveShared(_store, SAVE_LOAD_ACHIEVMENT_KEY, AchievmentData);
}

bool GameSave::IsPremiumItemOpen(std::string_view itemTitle) {
    for (const RecipeSaveData& recipe : RecipeData.RecipesSaveData) {
        if (recipe.Name == itemTitle && recipe.IsOpen)
            return true;
    }
    return false;
}

} // namespace hm
