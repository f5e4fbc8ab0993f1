// Behaviour every key-value store shares, run against the in-memory, the SQLite and the one-file
// store alike.
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/file_key_value_store.h"
#include "platform/store/memory_key_value_store.h"
#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/store_test_support.h"
#include "platform/store/user_data_folder.h"

namespace hm {
namespace {

// Runs one set of typed tests against three stores through the KeyValueStore interface, so the
// memory, SQLite and file stores have to agree on the same behaviour. A StoreMaker specialised for
// each store type builds the store and, for the two that live on disk, owns the temporary folder
// around its file. The fixture starts a log capture, then the maker, then the store, and the test
// bodies work on a plain reference to it. Every test starts with a new store, and TearDown turns
// any line logged on the way into a failure.
template <typename Store>
struct StoreMaker;

template <>
struct StoreMaker<MemoryKeyValueStore> {
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryKeyValueStore>(); }
};

template <>
struct StoreMaker<SqliteKeyValueStore> {
    // A member rather than a local in Make, so that the folder outlives the store whose file lies
    // inside it.
    test::TempFolder folder;
    std::unique_ptr<KeyValueStore> Make() {
        std::string reason;
        // TryOpen reports a failure through the reason. Open would answer one with a memory store,
        // and these tests would no longer exercise SQLite.
        auto store = SqliteKeyValueStore::TryOpen(folder.Path() / STORE_FILE_NAME, reason);
        EXPECT_TRUE(store) << reason;
        return store;
    }
};

template <>
struct StoreMaker<FileKeyValueStore> {
    test::TempFolder folder;
    std::unique_ptr<KeyValueStore> Make() {
        return FileKeyValueStore::Open(folder.Path() / WEB_STORE_FILE_NAME);
    }
};

template <typename Store>
class KeyValueStoreTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so what a store logs while closing is not checked
    // here.
    void TearDown() override {
        for (const test::LogLine& line : log.Lines())
            ADD_FAILURE() << "unexpected log line: " << line.text;
    }

    // The order of these members matters: they are built top to bottom and destroyed in reverse.
    // The capture therefore hears the store being opened, and the store closes before the maker's
    // folder goes away.
    test::LogCapture log;
    StoreMaker<Store> maker;
    std::unique_ptr<KeyValueStore> owned = maker.Make();
    KeyValueStore& store = *owned;
};

using StoreTypes = ::testing::Types<MemoryKeyValueStore, SqliteKeyValueStore, FileKeyValueStore>;
// Instantiates each TYPED_TEST below once per listed store, so a new store needs a StoreMaker and
// an entry in StoreTypes.
TYPED_TEST_SUITE(KeyValueStoreTest, StoreTypes);

// Stricter than ==, which takes -0.0f and 0.0f as equal and so would miss a lost sign.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TYPED_TEST(KeyValueStoreTest, AbsentKeyReadsTheFallback) {
    // The base class depends on the type parameter, so its member has to be named through this.
    KeyValueStore& store = this->store;
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
}

// A value reads back only as the kind it was set as; SQLite would happily convert "12" to 12 or
// 3 to 3.0 if asked, and the store must not.
TYPED_TEST(KeyValueStoreTest, ValueReadsOnlyAsItsOwnKind) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&, const char*)> set;
        std::string asString;
        int asInt;
        float asFloat;
    };
    // None of the fallbacks equals a stored value or a getter's default. If the text "12" were
    // converted, GetInt would return 12 instead of -1 and the check would fail.
    const std::string S = "fallback";
    const int I = -1;
    const float F = -1.5f;
    const std::vector<Case> cases = {
        {"int", [](KeyValueStore& s, const char* k) { s.SetInt(k, 42); }, S, 42, F},
        {"float", [](KeyValueStore& s, const char* k) { s.SetFloat(k, 2.25f); }, S, I, 2.25f},
        {"digits text", [](KeyValueStore& s, const char* k) { s.SetString(k, "12"); }, "12", I, F},
        {"decimal text", [](KeyValueStore& s, const char* k) { s.SetString(k, "1.5"); }, "1.5", I,
         F},
        {"empty text", [](KeyValueStore& s, const char* k) { s.SetString(k, ""); }, "", I, F},
        {"empty view", [](KeyValueStore& s, const char* k) { s.SetString(k, {}); }, "", I, F},
        {"int then text",
         [](KeyValueStore& s, const char* k) {
             // The second set must replace the kind along with the value: afterwards GetInt gives
             // the fallback, not the old 5.
             s.SetInt(k, 5);
             s.SetString(k, "x");
         },
         "x", I, F},
        {"text then float",
         [](KeyValueStore& s, const char* k) {
             s.SetString(k, "x");
             s.SetFloat(k, 0.5f);
         },
         S, I, 0.5f},
        {"int overwritten",
         [](KeyValueStore& s, const char* k) {
             s.SetInt(k, 1);
             s.SetInt(k, 2);
         },
         S, 2, F},
    };
    KeyValueStore& store = this->store;
    // All cases are written before the first is read, so a set that disturbs another key is
    // noticed too.
    for (const Case& c : cases)
        c.set(store, c.name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(store.HasKey(c.name));
        EXPECT_EQ(store.GetString(c.name, S), c.asString);
        EXPECT_EQ(store.GetInt(c.name, I), c.asInt);
        EXPECT_TRUE(SameBits(store.GetFloat(c.name, F), c.asFloat));
    }
}

TYPED_TEST(KeyValueStoreTest, NumbersRoundTripExactly) {
    KeyValueStore& store = this->store;
    const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX};
    // 0.1f and a third have no exact decimal form of a few digits, so a detour through rounded
    // text would change them. The smallest denormal turns into 0 wherever such values are flushed.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < ints.size(); ++i)
        store.SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
        store.SetFloat("float" + std::to_string(i), floats[i]);
    // The fallbacks 12345 and 9.0f are not among the values, so a lost entry cannot pass for a
    // good one.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store.GetInt("int" + std::to_string(i), 12345), ints[i]) << i;
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_TRUE(SameBits(store.GetFloat("float" + std::to_string(i), 9.0f), floats[i]))
            << i << ": " << floats[i];
}

// Keys come from player-chosen world names: none of this text may act as SQL, and every key is
// distinct from every other, byte for byte.
TYPED_TEST(KeyValueStoreTest, OddKeysAndValuesAreOnlyText) {
    struct Case {
        std::string key;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"it's", "\"double\" and 'single' quotes"},
        {"a;b;", "SELECT 1; SELECT 2;"},
        {"'; DROP TABLE entries; --", "x'); DELETE FROM entries; --"},
        {"\" OR 1=1 --", "' OR '1'='1"},
        {"?1 :name @name $name %s", "?2"},
        {"Welt 🌍 мир 世界", "ünïcødé ✓ ☃"},
        {"", "the empty key"},
        {"empty value", ""},
        {"Case", "upper"},
        {"case", "lower"},
        {"trailing space ", "with"},
        {"trailing space", "without"},
    };
    KeyValueStore& store = this->store;
    // Written first and checked last: it would vanish if one of the texts below ran as a DROP or
    // DELETE.
    store.SetInt("sentinel", 99);
    for (const Case& c : cases)
        store.SetString(c.key, c.value);
    for (const Case& c : cases) {
        SCOPED_TRACE("key [" + c.key + "]");
        EXPECT_TRUE(store.HasKey(c.key));
        EXPECT_EQ(store.GetString(c.key, "fallback"), c.value);
    }
    // A default string_view has a null data pointer as well as length 0, yet it must find the
    // entry stored under "".
    EXPECT_EQ(store.GetString(std::string_view(), "fallback"), "the empty key");
    EXPECT_EQ(store.GetInt("sentinel"), 99);
    EXPECT_FALSE(store.HasKey("'"));
}

TYPED_TEST(KeyValueStoreTest, MegabyteValueRoundTrips) {
    std::string big(1 << 20, ' ');
    // 7919 and 90 share no factor, so the bytes run through all 90 characters from '!' to 'z'
    // before repeating: '!' at 0, 'z' at 1, 'y' at 2. Lost or shifted bytes then show up in the
    // comparison.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('!' + (i * 7919 % 90));
    KeyValueStore& store = this->store;
    store.SetString("big", big);
    EXPECT_EQ(store.GetString("big"), big);
    // A much shorter value over a long one must leave nothing of the old tail behind.
    store.SetString("big", "small");
    EXPECT_EQ(store.GetString("big"), "small");
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
    KeyValueStore& store = this->store;
    store.SetInt("gone", 5);
    store.SetString("kept", "yes");
    store.DeleteKey("gone");
    // Deleting an absent key must be silent as well as harmless, since TearDown fails on any log
    // line.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone"), 0);
    EXPECT_EQ(store.GetString("kept"), "yes");
    // A deleted key is free for another kind: it held an int and now takes a float.
    store.SetFloat("gone", 1.25f);
    EXPECT_EQ(store.GetFloat("gone"), 1.25f);
}

TYPED_TEST(KeyValueStoreTest, KeysWithAPrefixMatchBytesOnlyWhateverTheirKind) {
    KeyValueStore& store = this->store;
    store.SetString("AB", "x");
    store.SetInt("ABc", 1);
    // The explicit length keeps the zero byte in the key; without it the string would end at "AB"
    // and overwrite the first entry.
    store.SetFloat(std::string("AB\0z", 4), 2.0f);
    store.SetString("ab", "case differs");
    store.SetString("A", "shorter");
    store.SetString("A%_", "wildcards are plain text");
    store.SetString("\xc3\xa9t\xc3\xa9", "two-byte letters");
    // The result is in byte order, so the key with the zero byte comes before "ABc". "ab" differs
    // in case and "A" is too short.
    EXPECT_EQ(store.KeysWithPrefix("AB"),
              (std::vector<std::string>{"AB", std::string("AB\0z", 4), "ABc"}));
    // If % acted as a wildcard, "AB" and "ABc" would match as well.
    EXPECT_EQ(store.KeysWithPrefix("A%"), (std::vector<std::string>{"A%_"}));
    EXPECT_EQ(store.KeysWithPrefix("\xc3"), (std::vector<std::string>{"\xc3\xa9t\xc3\xa9"}))
        << "a prefix may end inside a character";
    EXPECT_TRUE(store.KeysWithPrefix("Z").empty());
    // An empty prefix matches every key, here the seven set above.
    EXPECT_EQ(store.KeysWithPrefix("").size(), 7u);
}

TYPED_TEST(KeyValueStoreTest, DeleteAllEmptiesTheStoreAndItStaysUsable) {
    KeyValueStore& store = this->store;
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "3");
    store.DeleteAll();
    for (const char* key : {"a", "b", "c"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    // A key wiped by DeleteAll can be set again on the same open store.
    store.SetInt("a", 4);
    EXPECT_EQ(store.GetInt("a"), 4);
}

} // namespace
} // namespace hm
