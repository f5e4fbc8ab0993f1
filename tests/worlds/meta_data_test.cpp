// World metadata records: their keys, their exact JSON, the listed date, and the saver
// component in a real engine.
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/store/memory_key_value_store.h"
#include "worlds/meta_data.h"
#include "worlds/meta_data_saver.h"
#include "worlds/world_settings.h"

namespace hm {
namespace {

// Pins down how a world's metadata is stored: the key is a fixed prefix, the mode and the world's
// name run together, and the value is a short JSON text. WriteMetaData and ReadMetaData are tried
// on an in-memory store, then MetaDataSaver is run as a component that takes its values from the
// scene's WorldSettings and its date from the engine's clock. Keys and texts are compared exactly,
// because records already stored are found and read by them.
TEST(MetaDataTest, KeysJoinTheModePrefixAndTheWorldName) {
    EXPECT_EQ(MetaDataSaver::GetMetaKey(GameMode::SurvivalMode), "MetaDataSurvival");
    EXPECT_EQ(MetaDataSaver::GetMetaKey(GameMode::CreativeMode), "MetaDataCreative");
    EXPECT_EQ(MetaDataSaver::MetaKey(GameMode::SurvivalMode, "A"), "MetaDataSurvivalA");
    EXPECT_EQ(MetaDataSaver::MetaKey(GameMode::CreativeMode, "A"), "MetaDataCreativeA");
}

TEST(MetaDataTest, RecordTextIsExactAndReadsBack) {
    MemoryKeyValueStore store;
    // The enums are stored as numbers: CreativeMode as 1 and Island as 1. Renumbering either would
    // change the meaning of records already saved.
    const MetaData data("14.02.2022", GameMode::CreativeMode, 5, WorldGeneratorType::Island);
    WriteMetaData(store, "MetaDataCreativeA", data);
    EXPECT_EQ(store.GetString("MetaDataCreativeA"),
              R"({"SaveTime":"14.02.2022","Mode":1,"Seed":5,"WorldType":1})");
    EXPECT_EQ(ReadMetaData(store, "MetaDataCreativeA"), data);
    // A key that was never written and a text that cannot be parsed both come back as no value, so
    // this read does not tell the two apart.
    EXPECT_FALSE(ReadMetaData(store, "MetaDataCreativeB"));
    store.SetString("MetaDataCreativeC", "{\"Seed\":");
    EXPECT_FALSE(ReadMetaData(store, "MetaDataCreativeC")) << "a damaged record lists nothing";
}

TEST(MetaDataTest, DateIsDayMonthYearWithTheSeparator) {
    EXPECT_EQ(MetaDataSaver::FormatDate(DateTime::FromParts(2022, 2, 14, 23, 59, 0), '.'),
              "14.02.2022");
    // Day 3 is padded to 03, which keeps the date at ten characters. The parts go in as year,
    // month, day and come out the other way round.
    EXPECT_EQ(MetaDataSaver::FormatDate(DateTime::FromParts(2025, 11, 3, 0, 0, 0), '/'),
              "03/11/2025");
}

TEST(MetaDataSaverTest, SavesTheCurrentWorldUnderTheRequestedModeKey) {
    Engine engine;
    engine.RegisterScene("World", [](Scene&) {});
    engine.LoadScene("World");
    engine.Tick(0.02f);
    // 23:30 at UTC-2 is already the next day in UTC.
    engine.GetClock().SetNow(DateTime::FromParts(2024, 6, 30, 23, 30, 0, 0, -120));
    MetaDataSaver& saver = engine.ActiveScene()->CreateObject("Meta").AddComponent<MetaDataSaver>();

    // The scene has no WorldSettings yet, so there is neither a name for the key nor a seed to
    // store.
    saver.SaveMetaData(GameMode::SurvivalMode);
    EXPECT_FALSE(engine.Store().HasKey("MetaDataSurvival"))
        << "without world settings nothing is saved";

    WorldSettings& settings =
        engine.ActiveScene()->CreateObject("Settings").AddComponent<WorldSettings>();
    settings.WorldName = "My World";
    // Not the mode passed to SaveMetaData below. The argument chooses the key, MetaDataSurvival,
    // while the record keeps the mode of the settings, CreativeMode.
    settings.Mode = GameMode::CreativeMode;
    settings.Seed = 77;
    settings.WorldType = WorldGeneratorType::Mountains;
    saver.SaveMetaData(GameMode::SurvivalMode);
    const std::optional<MetaData> saved = ReadMetaData(engine.Store(), "MetaDataSurvivalMy World");
    ASSERT_TRUE(saved);
    const std::string date = saver.Data().SaveTime;
    ASSERT_EQ(date.size(), 10u);
    // Takes the digits at 0-1, 3-4 and 6-9 and skips the separators at 2 and 5, so any
    // one-character separator passes. 23:30 on 30 June at UTC-2 is 01:30 on 1 July in UTC, hence
    // 01, 07 and 2024.
    EXPECT_EQ(date.substr(0, 2) + date.substr(3, 2) + date.substr(6), "01072024");
    EXPECT_EQ(*saved, MetaData(date, GameMode::CreativeMode, 77, WorldGeneratorType::Mountains));
}

} // namespace
} // namespace hm
