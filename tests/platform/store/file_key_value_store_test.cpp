// The one-file store's own promises: what survives reopening, what a damaged file becomes, and
// that a write which fails leaves the last good file.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/file_key_value_store.h"
#include "platform/store/storage_writes.h"
#include "platform/store/store_test_support.h"
#include "platform/store/user_data_folder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

class FileStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return folder.Path() / WEB_STORE_FILE_NAME; }

    test::TempFolder folder;
    test::LogCapture log;
};

TEST_F(FileStoreTest, EveryKindOfValueSurvivesReopening) {
    const std::string awkward = "line one\nline two\n5 3\nend\n";
    {
        auto store = FileKeyValueStore::Open(File());
        store->SetString("name", "Hill of \"ice\"");
        store->SetString(awkward, awkward);
        store->SetString("", "");
        store->SetInt("coins", -2147483647 - 1);
        store->SetFloat("volume", 0.1f);
        store->SetFloat("nowhere", std::numeric_limits<float>::quiet_NaN());
        store->SetInt("gone", 3);
        store->DeleteKey("gone");
    }
    auto store = FileKeyValueStore::Open(File());
    EXPECT_EQ(store->GetString("name"), "Hill of \"ice\"");
    EXPECT_EQ(store->GetString(awkward), awkward);
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_EQ(store->GetInt("coins"), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("volume"), 0.1f);
    EXPECT_TRUE(std::isnan(store->GetFloat("nowhere")));
    EXPECT_FALSE(store->HasKey("gone"));
    // Kinds are kept: an integer is not a string that happens to hold digits.
    EXPECT_EQ(store->GetString("coins", "fallback"), "fallback");
    EXPECT_TRUE(store->MovedAside().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileStoreTest, EachChangeNotesAWriteForTheBrowserCopy) {
    auto store = FileKeyValueStore::Open(File());
    TakeStorageWritten();
    store->SetInt("a", 1);
    EXPECT_TRUE(TakeStorageWritten());
    EXPECT_FALSE(TakeStorageWritten());
    store->DeleteKey("absent"); // nothing changed, nothing written
    EXPECT_FALSE(TakeStorageWritten());
}

// Each file is what a cut-short write, another program or a disk fault could leave.
TEST_F(FileStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::string good = FileKeyValueStore::Encode({{"key", std::string("value")}, {"n", 4}});
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"cut short in an entry", good.substr(0, good.size() - 9)},
        {"without its last line", good.substr(0, good.size() - 4)},
        {"another program's file", "SQLite format 3\0\0\0"},
        {"an entry longer than the file", "hollowmere-store 1\ns 3 900\nkeyvalue\nend\n"},
        {"an integer that is not one", "hollowmere-store 1\ni 1 3\nn1x2\nend\n"},
        {"an unknown kind", "hollowmere-store 1\nz 1 1\nab\nend\n"},
        {"bytes after the end", good + "extra"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder own;
        const fs::path file = own.Path() / WEB_STORE_FILE_NAME;
        test::WriteBytes(file, c.bytes);
        auto store = FileKeyValueStore::Open(file);
        EXPECT_FALSE(store->HasKey("key"));
        ASSERT_FALSE(store->MovedAside().empty());
        EXPECT_EQ(test::ReadBytes(store->MovedAside()), c.bytes); // kept for recovery
        store->SetInt("fresh", 1);
        EXPECT_EQ(FileKeyValueStore::Open(file)->GetInt("fresh"), 1);
    }
    EXPECT_EQ(log.Of(LogLevel::Warning).size(), cases.size());
}

TEST_F(FileStoreTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    test::WriteBytes(File(), "first");
    const fs::path first = FileKeyValueStore::Open(File())->MovedAside();
    test::WriteBytes(File(), "second");
    const fs::path second = FileKeyValueStore::Open(File())->MovedAside();
    EXPECT_NE(first, second);
    EXPECT_EQ(test::ReadBytes(first), "first");
    EXPECT_EQ(test::ReadBytes(second), "second");
}

TEST_F(FileStoreTest, FailedWriteKeepsTheLastGoodFile) {
    auto store = FileKeyValueStore::Open(File());
    store->SetString("world", "Hill");
    const std::string saved = test::ReadBytes(File());
    // The temporary file cannot be made: a folder stands where it would go.
    fs::path blocked = File();
    blocked += ".new";
    fs::create_directories(blocked / "x");
    store->SetString("world", "Valley");
    EXPECT_EQ(test::ReadBytes(File()), saved);
    EXPECT_EQ(FileKeyValueStore::Open(File())->GetString("world"), "Hill");
    ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Of(LogLevel::Error)[0].find("not kept"), std::string::npos);
}

} // namespace
} // namespace hm
