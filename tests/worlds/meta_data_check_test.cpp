// The strict read of a world's metadata record: every way a stored record can be wrong is
// told apart from a sound one, and a damaged text is kept without being lost or repeated.
#include <string>

#include <gtest/gtest.h>

#include "platform/store/memory_key_value_store.h"
#include "worlds/meta_data_check.h"

namespace hm {
namespace {

// Feeds stored records to CheckMetaData and expects a status, a reason and, for a sound record
// only, the parsed data. Everything runs on in-memory stores under this one key, with no engine or
// scene. The second test covers what happens to a damaged text: KeepDamagedMetaData copies it to a
// free key beside the record and returns that key's name, leaving the record itself alone.
constexpr const char* KEY = "MetaDataSurvivalK";

TEST(MetaDataCheckTest, OnlyACompleteRecordOfKnownValuesIsSound) {
    struct Case {
        const char* name;
        std::string text; // stored as text; empty with `number` set: an integer is stored
        MetaDataStatus status;
        const char* reason = "";
        bool number = false;
    };
    // Mode 0 is SurvivalMode and WorldType 2 is Flat, as the comparison with the parsed data at
    // the end of the test shows.
    const std::string good = R"({"SaveTime":"01/02/2026","Mode":0,"Seed":77,"WorldType":2})";
    const Case cases[] = {
        {"sound", good, MetaDataStatus::Ok},
        {"cut short", R"({"SaveTime":)", MetaDataStatus::Damaged, "malformed JSON"},
        {"another shape", R"({"Name":"K"})", MetaDataStatus::Damaged, "has no SaveTime"},
        {"an array", "[]", MetaDataStatus::Damaged, "expected an object"},
        {"a number text", "12", MetaDataStatus::Damaged, "expected an object"},
        {"null", "null", MetaDataStatus::Damaged, "expected an object"},
        {"no seed", R"({"SaveTime":"x","Mode":0,"WorldType":1})", MetaDataStatus::Damaged,
         "has no Seed"},
        {"generator 99", R"({"SaveTime":"x","Mode":0,"Seed":1,"WorldType":99})",
         MetaDataStatus::Damaged, "WorldType 99 is not a terrain generator"},
        {"generator -1", R"({"SaveTime":"x","Mode":0,"Seed":1,"WorldType":-1})",
         MetaDataStatus::Damaged, "WorldType -1 is not a terrain generator"},
        {"mode 7", R"({"SaveTime":"x","Mode":7,"Seed":1,"WorldType":1})", MetaDataStatus::Damaged,
         "Mode 7 is not a game mode"},
        {"a stored integer", "", MetaDataStatus::Damaged, "holds a number", true},
    };
    // Each case gets a store of its own, so a record of one kind is never written over a record of
    // another.
    for (const Case& c : cases) {
        MemoryKeyValueStore store;
        if (c.number)
            store.SetInt(KEY, 5);
        else
            store.SetString(KEY, c.text);
        const MetaDataCheck check = CheckMetaData(store, KEY);
        EXPECT_EQ(check.Status, c.status) << c.name << ": " << check.Reason;
        // Only a part of the reason is looked for, so its wording may grow around these phrases
        // but must keep them.
        EXPECT_NE(check.Reason.find(c.reason), std::string::npos) << c.name << ": " << check.Reason;
        // Data is filled exactly when the status is Ok; a caller can never pick up half-read
        // values from a damaged record.
        EXPECT_EQ(check.Data.has_value(), c.status == MetaDataStatus::Ok) << c.name;
    }
    MemoryKeyValueStore store;
    store.SetString(KEY, good);
    const MetaDataCheck sound = CheckMetaData(store, KEY);
    ASSERT_TRUE(sound.IsOk());
    EXPECT_EQ(*sound.Data,
              MetaData("01/02/2026", GameMode::SurvivalMode, 77, WorldGeneratorType::Flat));
    // No record at all is told apart from a damaged one: there is nothing to keep aside.
    EXPECT_EQ(CheckMetaData(MemoryKeyValueStore(), KEY).Status, MetaDataStatus::Missing);
}

// The plain .corrupt key already holds another text, which must not be overwritten, so the copy
// goes to .corrupt.2. The second call finds the same text there and returns the same key instead
// of going on to .corrupt.3.
TEST(MetaDataCheckTest, ADamagedTextIsKeptOnceAndTheRecordStays) {
    MemoryKeyValueStore store;
    store.SetString(std::string(KEY) + ".corrupt", "an older, different text");
    store.SetString(KEY, R"({"SaveTime":)");
    EXPECT_EQ(KeepDamagedMetaData(store, KEY), std::string(KEY) + ".corrupt.2");
    EXPECT_EQ(KeepDamagedMetaData(store, KEY), std::string(KEY) + ".corrupt.2")
        << "a second refusal keeps no second copy";
    EXPECT_EQ(store.GetString(std::string(KEY) + ".corrupt.2"), R"({"SaveTime":)");
    EXPECT_EQ(store.GetString(std::string(KEY) + ".corrupt"), "an older, different text");
    EXPECT_FALSE(store.HasKey(std::string(KEY) + ".corrupt.3"));
    // Keeping is a copy, not a move: the damaged record stays under its own key, so the world is
    // still seen as damaged and not as having no record.
    EXPECT_EQ(store.GetString(KEY), R"({"SaveTime":)");
    // An absent record leaves nothing to copy, and the empty name tells the caller so.
    EXPECT_EQ(KeepDamagedMetaData(store, "absent"), "");
}

} // namespace
} // namespace hm
