// GameSave: the saved text of each progress record, loads and saves through a key store, and
// the handling of absent, damaged and erased records.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/erase_store_and_quit.h"
#include "core/erase_store_with_warning.h"
#include "core/game_save.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"
#include "platform/store/memory_key_value_store.h"

namespace hm {
namespace {

// GameSave keeps its records and its store pointer in static state, so the fixture resets both
// around each test. It also collects warnings and errors, so that tests can check what was
// reported and that nothing else was.
class GameSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSave::ResetForTests();
        GameSave::SetStore(&store);
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed. Lines of other levels are dropped.
        _previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning)
                warnings.emplace_back(line);
            else if (level == LogLevel::Error)
                errors.emplace_back(line);
        });
    }

    void TearDown() override {
        Log::SetSink(_previousSink);
        // GameSave holds only a pointer to the store, which is a member here, so it is unbound
        // before that member goes.
        GameSave::SetStore(nullptr);
        GameSave::ResetForTests();
    }

    MemoryKeyValueStore store;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;

private:
    Log::Sink _previousSink;
};

// Each record as its owner creates it when its key is absent.
void CreateFirstStartRecords() {
    // The game and recipe records are plain values that always exist. The other four are shared
    // pointers, empty until someone creates or loads them, and so are made here before their
    // members are set.
    GameSave::GameData.IsFirstStart = true;
    GameSave::GameData.Skins = {SkinSaveData("Steve", 0), SkinSaveData("Knight", 3)};
    GameSave::RecipeData.RecipesSaveData = {
        RecipeSaveData(InventorySection::Armor, ReceiptType::Premium, 2, "IronHelmet"),
        RecipeSaveData(InventorySection::Build, ReceiptType::Gift, 1, "Bed"),
    };
    GameSave::FlyData = std::make_shared<FlySaveData>();
    GameSave::FlyData->IsStopTimer = true;
    GameSave::FlyData->IsTimeFlyOn = true;
    GameSave::FlyData->RemainingMinutes = 2;
    GameSave::SettingsData = std::make_shared<SettingsSaveData>();
    GameSave::SettingsData->DrawRange = 4.0f;
    GameSave::SettingsData->SensitivityType = SettingsType::Medium;
    GameSave::KitData = std::make_shared<KitSaveData>();
    GameSave::AchievmentData = std::make_shared<AchievmentSaveData>();
}

// Ties a record's key to its save function and expected text. A plain function pointer suffices
// because the GameSave functions are static.
struct RecordCase {
    std::string_view key;
    void (*save)();
    const char* text;
};

// These texts fix the save format: the order of members, enums as numbers (Medium is 1, Gift is
// 2), and floats with a decimal point where integers have none, as in 4.0 against 4. The
// neighbouring string pieces join into one text. A change that breaks a line here changes what is
// written to players' stores.
const RecordCase FIRST_START_TEXTS[] = {
    {GameSave::SAVE_LOAD_GAME_KEY, &GameSave::SaveGameData,
     R"({"IsFirstStart":true,"Skins":[)"
     R"({"SkinName":"Steve","IsSkinPurchased":false,"CountWatchNeedToOpenSkin":0},)"
     R"({"SkinName":"Knight","IsSkinPurchased":false,"CountWatchNeedToOpenSkin":3}],)"
     R"("CurrentSkinName":""})"},
    {GameSave::SAVE_LOAD_RECIPE_KEY, &GameSave::SaveRecipeData,
     R"({"RecipesSaveData":[)"
     R"({"SectionType":1,"Receipt":1,"CountNeedWatchToOpen":2,"IsOpen":false,"Name":"IronHelmet"},)"
     R"({"SectionType":0,"Receipt":2,"CountNeedWatchToOpen":1,"IsOpen":false,"Name":"Bed"}],)"
     R"("CountCostWatchTNT":0})"},
    {GameSave::SAVE_LOAD_FLY_KEY, &GameSave::SaveFlyData,
     R"({"IsStopTimer":true,"IsTimeFlyOn":true,"IsUnlimitedFlyOn":false,"RemainingMinutes":2,)"
     R"("RemainingSeconds":0})"},
    {GameSave::SAVE_LOAD_SETTINGS_KEY, &GameSave::SaveSettingsData,
     R"({"IsSoundMute":false,"IsFarHight":false,"IsShadowsOn":false,"DrawRange":4.0,)"
     R"("IsMusicMute":false,"Sensitivity":4.0,"VisualChunkCount":4,"DrawType":0,)"
     R"("SensitivityType":1})"},
    {GameSave::SAVE_LOAD_KIT_KEY, &GameSave::SaveKitData,
     R"({"LastOpenTNTKitTime":null,"LastOpenToolsKitTime":null})"},
    {GameSave::SAVE_LOAD_ACHIEVMENT_KEY, &GameSave::SaveAchievmentData,
     R"({"MinerXP":0.0,"ZombieHunterXP":0.0,"BuilderXP":0.0,"RealPlayerXP":0.0})"},
};

TEST_F(GameSaveTest, FirstStartRecordsHaveTheirExactText) {
    CreateFirstStartRecords();
    for (const RecordCase& c : FIRST_START_TEXTS) {
        c.save();
        EXPECT_EQ(store.GetString(c.key), c.text) << c.key;
    }
    // One key for each record, so no save writes anything beside its own text.
    EXPECT_EQ(store.Size(), 6u);
}

TEST_F(GameSaveTest, NewRecordsStartWithTheirDefaults) {
    // Sensitivity and VisualChunkCount are the members that do not start at zero or false.
    // DrawRange starts at 0.0; the 4.0 in the first-start text is set by the record's creator.
    EXPECT_EQ(json::Write(SettingsSaveData{}),
              R"({"IsSoundMute":false,"IsFarHight":false,"IsShadowsOn":false,"DrawRange":0.0,)"
              R"("IsMusicMute":false,"Sensitivity":4.0,"VisualChunkCount":4,"DrawType":0,)"
              R"("SensitivityType":0})");
    EXPECT_EQ(json::Write(GameDataStruct{}),
              R"({"IsFirstStart":false,"Skins":[],"CurrentSkinName":""})");
    EXPECT_EQ(json::Write(RecipeDataStruct{}), R"({"RecipesSaveData":[],"CountCostWatchTNT":0})");
    // Fails if even one of the four shared records exists before it is created or loaded.
    EXPECT_FALSE(GameSave::FlyData || GameSave::SettingsData || GameSave::KitData ||
                 GameSave::AchievmentData);
}

TEST_F(GameSaveTest, EveryRecordRoundTripsThroughTheStore) {
    CreateFirstStartRecords();
    // Values are moved away from their defaults from here on, so that a load which merely creates
    // new records cannot pass.
    GameSave::GameData.Skins[1].IsSkinPurchased = true;
    GameSave::GameData.CurrentSkinName = "Knight";
    GameSave::RecipeData.RecipesSaveData[0].IsOpen = true;
    GameSave::RecipeData.CountCostWatchTNT = 3;
    GameSave::FlyData->IsUnlimitedFlyOn = true;
    GameSave::FlyData->RemainingSeconds = 59;
    GameSave::SettingsData->Sensitivity = 2.75f;
    GameSave::SettingsData->DrawType = SettingsType::High;
    // The fraction of a second and the offset of 120 minutes are there to show that neither is
    // lost or rounded in the text.
    GameSave::KitData->LastOpenTNTKitTime =
        DateTime::FromParts(2026, 5, 17, 18, 30, 1, 1'234'567, 120);
    // This value has no exact binary form, so the written text must carry enough digits to read
    // back as the same float.
    GameSave::AchievmentData->MinerXP = 30.657f;
    for (const RecordCase& c : FIRST_START_TEXTS)
        c.save();
    // Comparing the written texts covers every saved member of the six records at once.
    const std::vector<std::string> before = {
        json::Write(GameSave::GameData), json::Write(GameSave::RecipeData),
        json::Write(GameSave::FlyData),  json::Write(GameSave::SettingsData),
        json::Write(GameSave::KitData),  json::Write(GameSave::AchievmentData)};

    // Clears the records in memory but leaves the store bound, so what follows can only come from
    // the stored texts.
    GameSave::ResetForTests();
    EXPECT_TRUE(GameSave::LoadGameData());
    EXPECT_TRUE(GameSave::LoadRecipeData());
    EXPECT_TRUE(GameSave::LoadFlyData());
    EXPECT_TRUE(GameSave::LoadSettingsData());
    EXPECT_TRUE(GameSave::LoadKitData());
    EXPECT_TRUE(GameSave::LoadAchievmentData());
    const std::vector<std::string> after = {
        json::Write(GameSave::GameData), json::Write(GameSave::RecipeData),
        json::Write(GameSave::FlyData),  json::Write(GameSave::SettingsData),
        json::Write(GameSave::KitData),  json::Write(GameSave::AchievmentData)};
    EXPECT_EQ(after, before);
    // Checked directly as well: if writing dropped the fraction, the texts before and after would
    // still be equal.
    EXPECT_EQ(GameSave::KitData->LastOpenTNTKitTime,
              DateTime::FromParts(2026, 5, 17, 18, 30, 1, 1'234'567, 120));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(GameSaveTest, LoadReplacesTheSharedRecordWithANewOne) {
    GameSave::SettingsData = std::make_shared<SettingsSaveData>();
    GameSave::SettingsData->IsMusicMute = true;
    // Holding the old record keeps it alive, so the new one cannot get the same address and the
    // comparison below means something. It also shows that code keeping an old pointer does not
    // see loaded values.
    const auto held = GameSave::SettingsData;
    store.SetString(GameSave::SAVE_LOAD_SETTINGS_KEY, R"({"IsSoundMute":true})");
    ASSERT_TRUE(GameSave::LoadSettingsData());
    EXPECT_NE(GameSave::SettingsData, held);
    EXPECT_TRUE(GameSave::SettingsData->IsSoundMute);
    // Members the text lacks take the new record's defaults, not the old record's values.
    EXPECT_FALSE(GameSave::SettingsData->IsMusicMute);
    EXPECT_EQ(GameSave::SettingsData->VisualChunkCount, 4);
}

TEST_F(GameSaveTest, AbsentKeysLeaveTheRecordsAsTheyWere) {
    // A recognisable value, so that a load which resets the record despite the absent key is
    // noticed.
    GameSave::GameData.CurrentSkinName = "unchanged";
    EXPECT_FALSE(GameSave::IsHasGameDataSave());
    EXPECT_FALSE(GameSave::LoadGameData());
    EXPECT_EQ(GameSave::GameData.CurrentSkinName, "unchanged");
    EXPECT_FALSE(GameSave::IsHasFlyDataSave());
    EXPECT_FALSE(GameSave::LoadFlyData());
    EXPECT_FALSE(GameSave::FlyData);
    EXPECT_FALSE(GameSave::LoadRecipeData() || GameSave::LoadSettingsData() ||
                 GameSave::LoadKitData() || GameSave::LoadAchievmentData());
    // Looking for absent keys creates none, and absence is normal at first start, so it gives no
    // warning either.
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(GameSaveTest, ExtraMembersAreDroppedOnTheNextSave) {
    // Version, Colour and Legacy are unknown to the record, one of them inside a list element. The
    // skin also lacks CountWatchNeedToOpenSkin.
    store.SetString(GameSave::SAVE_LOAD_GAME_KEY,
                    R"({"Version":3,"IsFirstStart":true,"Skins":[{"SkinName":"Steve",)"
                    R"("Colour":"red","IsSkinPurchased":true}],"CurrentSkinName":"Steve",)"
                    R"("Legacy":{"a":[1,2]}})");
    ASSERT_TRUE(GameSave::IsHasGameDataSave());
    ASSERT_TRUE(GameSave::LoadGameData());
    GameSave::SaveGameData();
    // Loading and saving normalises the text: unknown members are gone, and the missing count is
    // written with its default of 0.
    EXPECT_EQ(store.GetString(GameSave::SAVE_LOAD_GAME_KEY),
              R"({"IsFirstStart":true,"Skins":[{"SkinName":"Steve","IsSkinPurchased":true,)"
              R"("CountWatchNeedToOpenSkin":0}],"CurrentSkinName":"Steve"})");
}

TEST_F(GameSaveTest, NeverSetDateTimesAreWrittenAsNullAndReadBackAbsent) {
    GameSave::KitData = std::make_shared<KitSaveData>();
    // The offset is in minutes, so -300 appears as -05:00 in the text. A fraction of zero is left
    // out.
    GameSave::KitData->LastOpenToolsKitTime = DateTime::FromParts(2026, 1, 1, 0, 0, 0, 0, -300);
    GameSave::SaveKitData();
    EXPECT_EQ(store.GetString(GameSave::SAVE_LOAD_KIT_KEY),
              R"({"LastOpenTNTKitTime":null,"LastOpenToolsKitTime":"2026-01-01T00:00:00-05:00"})");
    // Drops the record, so the times checked below must come from the store.
    GameSave::KitData.reset();
    ASSERT_TRUE(GameSave::LoadKitData());
    EXPECT_FALSE(GameSave::KitData->LastOpenTNTKitTime.has_value());
    EXPECT_EQ(GameSave::KitData->LastOpenToolsKitTime,
              DateTime::FromParts(2026, 1, 1, 0, 0, 0, 0, -300));
}

TEST_F(GameSaveTest, PremiumItemIsOpenWhenAnyEntryOfThatNameIsOpen) {
    // With no entries the answer is false, not an error.
    EXPECT_FALSE(GameSave::IsPremiumItemOpen("Bow"));
    GameSave::RecipeData.RecipesSaveData = {
        RecipeSaveData(InventorySection::Build, ReceiptType::Premium, 1, "Bow"),
        RecipeSaveData(InventorySection::Armor, ReceiptType::Premium, 1, "Sword"),
        RecipeSaveData(InventorySection::Voxel, ReceiptType::Gift, 0, "Bow"),
    };
    // Two entries share the name and differ in section and type. While both are closed the item is
    // closed.
    EXPECT_FALSE(GameSave::IsPremiumItemOpen("Bow"));
    // Opens the later of the two, so a search that stops at the first match fails. That entry is a
    // Gift, so the type does not matter; only the name and IsOpen count.
    GameSave::RecipeData.RecipesSaveData[2].IsOpen = true;
    EXPECT_TRUE(GameSave::IsPremiumItemOpen("Bow"));
    EXPECT_FALSE(GameSave::IsPremiumItemOpen("Sword"));
    // Names are compared with their case, so bow is not Bow.
    EXPECT_FALSE(GameSave::IsPremiumItemOpen("bow"));
    EXPECT_FALSE(GameSave::IsPremiumItemOpen(""));
}

// A stored text and the part of the warning that must explain why it was refused.
struct DamageCase {
    const char* text;
    const char* reason;
};

TEST_F(GameSaveTest, DamagedRecordIsKeptAsideAndTreatedAsAbsent) {
    const DamageCase damages[] = {
        {R"({"IsSoundMute":true,"DrawRa)", "malformed JSON"},
        {"", "malformed JSON"},
        {"[1,2,3]", "top level: expected an object, found an array"},
        {R"({"IsSoundMute":"yes"})", "IsSoundMute: expected a boolean, found a string"},
        {"null", "expected an object, found null"},
    };
    for (const DamageCase& d : damages) {
        // Also removes the copy kept by the previous case; with it still there, this case's copy
        // would go to the next numbered key.
        store.DeleteAll();
        warnings.clear();
        // A new record with one changed member, so that the checks below notice both a replaced
        // and an overwritten record.
        GameSave::SettingsData = std::make_shared<SettingsSaveData>();
        GameSave::SettingsData->IsShadowsOn = true;
        const auto held = GameSave::SettingsData;
        store.SetString(GameSave::SAVE_LOAD_SETTINGS_KEY, d.text);

        EXPECT_FALSE(GameSave::LoadSettingsData()) << d.text;
        // The damaged text has left its own key, so later code sees the record as absent and can
        // create a new one.
        EXPECT_FALSE(GameSave::IsHasSettingsDataSave()) << d.text;
        // The fallback differs from all the stored texts, so a copy that was never made fails
        // here.
        EXPECT_EQ(store.GetString("SettingsData.corrupt", "<missing>"), d.text);
        // The pointer is the same as before: a failed load must not swap in a half-read record.
        EXPECT_EQ(GameSave::SettingsData, held);
        EXPECT_TRUE(GameSave::SettingsData->IsShadowsOn);
        ASSERT_EQ(warnings.size(), 1u) << d.text;
        // The one warning must name the record's key, the key of the copy and the reason, so that
        // the log alone is enough to find the lost data.
        EXPECT_NE(warnings[0].find("\"SettingsData\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("\"SettingsData.corrupt\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(d.reason), std::string::npos) << warnings[0];
    }
}

TEST_F(GameSaveTest, EveryRecordKeyGetsTheMend) {
    // Pairs each key with its load function, so that a record whose load skips the damage handling
    // is caught.
    const struct {
        std::string_view key;
        bool (*load)();
    } loads[] = {
        {GameSave::SAVE_LOAD_GAME_KEY, &GameSave::LoadGameData},
        {GameSave::SAVE_LOAD_RECIPE_KEY, &GameSave::LoadRecipeData},
        {GameSave::SAVE_LOAD_FLY_KEY, &GameSave::LoadFlyData},
        {GameSave::SAVE_LOAD_SETTINGS_KEY, &GameSave::LoadSettingsData},
        {GameSave::SAVE_LOAD_KIT_KEY, &GameSave::LoadKitData},
        {GameSave::SAVE_LOAD_ACHIEVMENT_KEY, &GameSave::LoadAchievmentData},
    };
    for (const auto& l : loads) {
        // An object cut off after its first name, such as {"FlyData":. The key is part of the
        // text, so a copy stored under the wrong record's name shows up as a mismatch.
        const std::string text = "{\"" + std::string(l.key) + "\":";
        store.SetString(l.key, text);
        EXPECT_FALSE(l.load()) << l.key;
        EXPECT_FALSE(store.HasKey(l.key));
        EXPECT_EQ(store.GetString(std::string(l.key) + ".corrupt"), text);
    }
    EXPECT_EQ(warnings.size(), 6u);
    // Six copies and nothing else: each damaged original was moved, not duplicated.
    EXPECT_EQ(store.Size(), 6u);
    EXPECT_EQ(GameSave::GameData.Skins.size(), 0u);
    EXPECT_FALSE(GameSave::FlyData || GameSave::SettingsData || GameSave::KitData ||
                 GameSave::AchievmentData);
}

// A record key that holds a number reads as text "" through GetString; the number itself must
// be what is kept aside, in its own kind.
TEST_F(GameSaveTest, ARecordKeyHoldingANumberIsKeptAsideAsThatNumber) {
    store.SetInt(GameSave::SAVE_LOAD_GAME_KEY, 7);
    store.SetFloat(GameSave::SAVE_LOAD_ACHIEVMENT_KEY, 2.5f);

    EXPECT_FALSE(GameSave::LoadGameData());
    EXPECT_FALSE(GameSave::LoadAchievmentData());

    EXPECT_FALSE(GameSave::IsHasGameDataSave() || GameSave::IsHasAchievmentDataSave());
    // The fallbacks of -1 are returned if the copy is absent or of another kind, so these two
    // lines prove both that it exists and that an int stayed an int and a float a float.
    EXPECT_EQ(store.GetInt("GameData.corrupt", -1), 7);
    EXPECT_EQ(store.GetFloat("AchievmentData.corrupt", -1.0f), 2.5f);
    EXPECT_FALSE(GameSave::AchievmentData);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("holds a number"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("\"GameData.corrupt\""), std::string::npos) << warnings[0];
}

TEST_F(GameSaveTest, ALaterDamageDoesNotOverwriteAnEarlierOne) {
    store.SetString(GameSave::SAVE_LOAD_FLY_KEY, "first damage");
    EXPECT_FALSE(GameSave::LoadFlyData());
    // The first load moved the record away, so the key is free and can be damaged again.
    store.SetString(GameSave::SAVE_LOAD_FLY_KEY, "second damage");
    EXPECT_FALSE(GameSave::LoadFlyData());
    EXPECT_EQ(store.GetString("FlyData.corrupt"), "first damage");
    // The plain .corrupt key is taken, so the second copy gets a number. The earliest damage is
    // kept, as it is the likeliest to hold real progress.
    EXPECT_EQ(store.GetString("FlyData.corrupt.2"), "second damage");
    EXPECT_FALSE(GameSave::IsHasFlyDataSave());
}

TEST_F(GameSaveTest, SavingAnEmptyRecordKeepsTheStoredOne) {
    store.SetString(GameSave::SAVE_LOAD_FLY_KEY, R"({"RemainingMinutes":2})");
    // No fly record exists in memory here. Writing it out would replace the stored minutes with
    // nothing, so the save is skipped with a warning.
    GameSave::SaveFlyData();
    EXPECT_EQ(store.GetString(GameSave::SAVE_LOAD_FLY_KEY), R"({"RemainingMinutes":2})");
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(GameSaveTest, WithoutABoundStoreNothingIsFoundAndSavesAreRefused) {
    // Stands for calls made before a store is bound or after it is released.
    GameSave::SetStore(nullptr);
    GameSave::AchievmentData = std::make_shared<AchievmentSaveData>();
    EXPECT_FALSE(GameSave::IsHasAchievmentDataSave());
    EXPECT_FALSE(GameSave::LoadAchievmentData());
    GameSave::SaveAchievmentData();
    // The refused save is the one thing reported as an error; the query and the load simply answer
    // false.
    EXPECT_EQ(errors.size(), 1u);
    // The record in memory survives, so it can still be saved once a store is bound.
    EXPECT_TRUE(GameSave::AchievmentData);
}

// Uses the engine's own store in place of the fixture's, because the erasing components work on
// the store of the engine they run in. The log capture of the base fixture stays in use.
class EraseStoreTest : public GameSaveTest {
protected:
    void SetUp() override {
        // Must come first: the base binds its own store and resets the records, which would undo
        // the lines below.
        GameSaveTest::SetUp();
        GameSave::SetStore(&engine.Store());
        CreateFirstStartRecords();
        for (const RecordCase& c : FIRST_START_TEXTS)
            c.save();
        // These two keys do not belong to GameSave. They show that the whole store is erased and
        // not just the six records.
        engine.Store().SetInt("GDRP", 1);
        engine.Store().SetInt("HasPlayed", 1);
    }

    void ExpectFreshInstallation() {
        EXPECT_FALSE(GameSave::IsHasGameDataSave() || GameSave::IsHasRecipeDataSave() ||
                     GameSave::IsHasFlyDataSave() || GameSave::IsHasSettingsDataSave() ||
                     GameSave::IsHasKitDataSave() || GameSave::IsHasAchievmentDataSave());
        // An absent number reads as 0, and both were set to 1, so 0 here means they are gone.
        EXPECT_EQ(engine.Store().GetInt("GDRP"), 0);
        EXPECT_EQ(engine.Store().GetInt("HasPlayed"), 0);
    }

    // Destroyed only after TearDown has unbound its store from GameSave.
    Engine engine;
};

TEST_F(EraseStoreTest, WarningVariantErasesEverythingAndSaysSo) {
    // Confirms that the setup reached the store, so the zero found later is the result of the
    // erasing.
    EXPECT_EQ(engine.Store().GetInt("GDRP"), 1);
    // The persistent scene is there without registering or loading one, and a single tick is
    // enough for the component to act.
    engine.PersistentScene().CreateObject("Dev").AddComponent<EraseStoreWithWarning>();
    engine.Tick(1.0f / 60.0f);
    ExpectFreshInstallation();
    // The whole list is compared, so the erasing must give this one warning and no other.
    EXPECT_EQ(warnings, std::vector<std::string>{"All player preferences was deleted."});
    EXPECT_FALSE(engine.IsQuitRequested());
}

TEST_F(EraseStoreTest, QuitVariantErasesEverythingAndRequestsQuit) {
    engine.PersistentScene().CreateObject("Dev").AddComponent<EraseStoreAndQuit>();
    engine.Tick(1.0f / 60.0f);
    ExpectFreshInstallation();
    // Quitting is only requested: the tick returns normally and the engine's owner has to act on
    // the flag.
    EXPECT_TRUE(engine.IsQuitRequested());
}

} // namespace
} // namespace hm
