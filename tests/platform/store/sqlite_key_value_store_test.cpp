// The SQLite store's own promises: what lands in the file, durability, and what happens to a
// file that cannot be used.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "faulty_vfs.h"
#include "platform/store/memory_key_value_store.h"
#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/store_test_support.h"
#include "platform/store/user_data_folder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// A plain connection to the same file, playing another program (or the file's past).
class RawDatabase {
public:
    // Creates the file if it is absent, but not its folder. The check is an EXPECT because a fatal
    // gtest assertion returns from the function, which a constructor does not allow.
    explicit RawDatabase(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.string().c_str(), &_db), SQLITE_OK);
    }
    // Closing the last connection folds a write-ahead log into the database and removes it, unless
    // KeepLogOnClose was called first.
    ~RawDatabase() { sqlite3_close(_db); }
    // Two copies would close the same handle twice.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Leaves the write-ahead log beside the file on close, as a crash would.
    void KeepLogOnClose() { sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

    void Exec(const std::string& sql) {
        // SQLite allocates this message, so it goes back through sqlite3_free, which accepts null
        // when there was no error.
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // Returns the first column of the first row as text, whatever its type, so a count reads as
    // "1". An empty key means nothing is bound, which suits statements without a ?1. The two
    // bracketed results keep a missing row apart from a NULL value.
    std::string Text(const std::string& sql, const std::string& key = {}) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        if (!key.empty())
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string result = "<no row>";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement and dies with sqlite3_finalize, so it is copied
            // into result first.
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* _db = nullptr;
};

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    // Damaged copies beside the store file, oldest name first.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            const std::string name = entry.path().filename().string();
            // regex_match needs the whole name to fit, so a "-wal" file moved along with its
            // database is not counted as a copy of its own. The last group allows a number after
            // the time stamp.
            if (std::regex_match(name, std::regex(R"(store\.db\.damaged-\d{8}-\d{6}(-\d+)?)")))
                found.push_back(entry.path());
        }
        // Shorter names come first so that numbers sort by size: a suffix of -10 follows -9, where
        // plain text order would put it before -2.
        std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
            return a.string().size() != b.string().size() ? a.string().size() < b.string().size()
                                                          : a < b;
        });
        return found;
    }

    // Tells a real SQLite store from the memory store that Open returns when it cannot use the
    // file.
    static bool IsSqlite(const KeyValueStore& store) {
        return dynamic_cast<const SqliteKeyValueStore*>(&store) != nullptr;
    }

    // Must stay above file, whose initialiser reads the folder's path.
    test::TempFolder folder;
    // Nested so that every open also has to create the folders.
    fs::path file = folder.Path() / "user" / "hollowmere" / STORE_FILE_NAME;
    test::LogCapture log;
};

TEST_F(SqliteKeyValueStoreTest, ValuesPersistAcrossReopen) {
    {
        // The inner block closes this store, so the values read below come from the file and not
        // from a live connection.
        auto store = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(IsSqlite(*store));
        store->SetInt("coins", 120);
        store->SetFloat("volume", 0.75f);
        store->SetString("world", "Mistvale");
        store->SetString("gone", "soon");
        store->DeleteKey("gone");
    }
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(IsSqlite(*store));
    EXPECT_EQ(store->GetInt("coins"), 120);
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_EQ(store->GetString("world"), "Mistvale");
    EXPECT_FALSE(store->HasKey("gone"));
    store->DeleteAll();
    // Closes the store before the next Open, which shows that DeleteAll reached the file too.
    store.reset();
    EXPECT_FALSE(SqliteKeyValueStore::Open(file)->HasKey("coins"));
    // Creating the nested folders and opening a healthy file are routine and must log nothing.
    EXPECT_TRUE(log.Lines().empty());
}

// The child process ends without closing anything, as a crashing game would: every set that
// returned must already be in the file.
TEST_F(SqliteKeyValueStoreTest, SetsSurviveAProcessThatNeverCloses) {
    // The child reports through its exit status alone: a failed gtest check there would be
    // recorded only in its own copy of the process.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = SqliteKeyValueStore::Open(file);
        store->SetInt("level", 7);
        store->SetString("name", "Ash");
        store->SetInt("level", 8);
        // _exit runs no destructors, so the store stays unclosed and the child does not remove the
        // folder the parent still needs. Status 3 means Open had fallen back to memory.
        _exit(IsSqlite(*store) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // A clean close of the last connection would have removed the log, so its presence proves that
    // the child left the store open.
    EXPECT_TRUE(fs::exists(fs::path(file.string() + "-wal")));

    auto store = SqliteKeyValueStore::Open(file);
    EXPECT_EQ(store->GetInt("level"), 8);
    EXPECT_EQ(store->GetString("name"), "Ash");
}

TEST_F(SqliteKeyValueStoreTest, FileHoldsOneTableWithNativelyTypedValues) {
    auto store = SqliteKeyValueStore::Open(file);
    // The same number in three kinds. The float is the delicate one: 3.0 is whole, yet it must
    // stay a real in the file or GetFloat would later find an integer.
    store->SetInt("i", 3);
    store->SetFloat("f", 3.0f);
    store->SetString("s", "3");
    RawDatabase raw(file);
    EXPECT_EQ(raw.Text("SELECT typeof(value) FROM entries WHERE key = ?1", "i"), "integer");
    EXPECT_EQ(raw.Text("SELECT typeof(value) FROM entries WHERE key = ?1", "f"), "real");
    EXPECT_EQ(raw.Text("SELECT typeof(value) FROM entries WHERE key = ?1", "s"), "text");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM sqlite_schema WHERE type = 'table'"), "1");
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

// Values this store never writes (another tool's, or NaN, which SQLite keeps as NULL) read as
// the fallback of every getter instead of being converted.
TEST_F(SqliteKeyValueStoreTest, ForeignValuesReadAsTheFallback) {
    auto store = SqliteKeyValueStore::Open(file);
    store->SetFloat("nan", std::nanf(""));
    {
        RawDatabase raw(file);
        // 'wide' is 2 to the 40th, past a 32-bit int, and its low 32 bits are all zero, so plain
        // truncation would give 0. 'huge' is far above the largest float, about 3.4e38, and would
        // become infinity.
        raw.Exec("INSERT INTO entries VALUES ('blob', x'00ff'), ('wide', 1099511627776), "
                 "('null', NULL), ('huge', 1e300)");
    }
    for (const char* key : {"nan", "blob", "wide", "null", "huge"}) {
        SCOPED_TRACE(key);
        // The key counts as present even though no getter can read its value.
        EXPECT_TRUE(store->HasKey(key));
        EXPECT_EQ(store->GetInt(key, -1), -1);
        EXPECT_EQ(store->GetFloat(key, -1.0f), -1.0f);
        EXPECT_EQ(store->GetString(key, "fallback"), "fallback");
    }
}

TEST_F(SqliteKeyValueStoreTest, UnusableFileIsMovedAsideAndAFreshStoreTakesOver) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path& f) { test::WriteBytes(f, std::string(5000, 'x') + "not a database"); }},
        {"truncated database",
         [](const fs::path& f) {
             {
                 // The inner block closes the store, which folds the log into the main file. Only
                 // then does cutting that file in half lose the data, about 200 kB of values.
                 auto store = SqliteKeyValueStore::Open(f);
                 for (int i = 0; i < 200; ++i)
                     store->SetString("key" + std::to_string(i), std::string(1000, 'v'));
             }
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"foreign table layout",
         [](const fs::path& f) { RawDatabase(f).Exec("CREATE TABLE entries (a, b)"); }},
        {"foreign table layout with its log not yet folded in",
         [](const fs::path& f) {
             RawDatabase raw(f);
             raw.Exec("PRAGMA journal_mode=WAL");
             // Without this the close at the end of the lambda would fold the log in, and the case
             // would be the same as the one before.
             raw.KeepLogOnClose();
             raw.Exec("CREATE TABLE entries (a, b)");
             raw.Exec("INSERT INTO entries VALUES (1, 2)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, as the check below expects exactly one moved file. The fixture's
        // file is pointed into it because AsideFiles searches that path's parent.
        test::TempFolder caseFolder;
        file = caseFolder.Path() / STORE_FILE_NAME;
        c.damage(file);
        const fs::path walFile = file.string() + "-wal";
        // Read before Open, which moves the file away and puts a new one at the same path.
        const std::string original = test::ReadBytes(file);
        const std::string originalLog = fs::exists(walFile) ? test::ReadBytes(walFile) : "";
        // Starts after the damage is done, so lines logged while preparing the file are not
        // counted.
        test::LogCapture caseLog;

        auto store = SqliteKeyValueStore::Open(file);

        ASSERT_TRUE(IsSqlite(*store));
        // key0 was in the truncated database; the new store must start empty and not carry over
        // what could still be read.
        EXPECT_FALSE(store->HasKey("key0"));
        store->SetInt("fresh", 1);
        EXPECT_EQ(store->GetInt("fresh"), 1);
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // Compared as a bool: a failure would otherwise print kilobytes of file.
        const std::string moved = test::ReadBytes(aside[0]);
        EXPECT_TRUE(moved == original)
            << moved.size() << " bytes moved, " << original.size() << " bytes found";
        // The log has to move under the matching name, since SQLite looks for it beside its
        // database. Where there was none, both sides are empty strings.
        EXPECT_TRUE(test::ReadBytes(aside[0].string() + "-wal") == originalLog);
        const std::vector<std::string> warnings = caseLog.Of(LogLevel::Warning);
        // One line in total and one warning together mean that no error was logged either.
        ASSERT_EQ(caseLog.Lines().size(), 1u);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("'" + file.string() + "'"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("'" + aside[0].string() + "'"), std::string::npos)
            << warnings[0];
    }
}

// A sick disk is no verdict on a healthy file: moving it aside would hide every record for good.
TEST_F(SqliteKeyValueStoreTest, AHealthyFileOnASickDiskIsLeftInPlace) {
    const std::pair<const char*, test::DiskFault> faults[] = {
        {"full disk", test::DiskFault::FullDisk},
        {"read-only folder", test::DiskFault::ReadOnly},
        {"read error", test::DiskFault::ReadError},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        test::TempFolder caseFolder;
        file = caseFolder.Path() / STORE_FILE_NAME;
        // The temporary store closes at the end of this statement, so the bytes read next are
        // those of a settled file.
        SqliteKeyValueStore::Open(file)->SetInt("coins", 7);
        const std::string before = test::ReadBytes(file);
        test::LogCapture caseLog;

        // The fault is chosen before the store opens through the faulty file system by name. The
        // opens above and below name none, so they are not affected.
        test::FaultyVfs::Use(fault);
        auto store = SqliteKeyValueStore::Open(file, test::FaultyVfs::NAME);

        EXPECT_FALSE(IsSqlite(*store));
        EXPECT_TRUE(AsideFiles().empty());
        EXPECT_TRUE(test::ReadBytes(file) == before);
        // An error instead of the warning used for damaged files: the game runs on, but in memory
        // only.
        ASSERT_EQ(caseLog.Of(LogLevel::Error).size(), 1u);
        EXPECT_TRUE(caseLog.Of(LogLevel::Warning).empty());
        EXPECT_NE(caseLog.Of(LogLevel::Error)[0].find("will not be saved"), std::string::npos)
            << caseLog.Of(LogLevel::Error)[0];
        store.reset();
        // With the fault out of the way the same file opens normally and still holds its record.
        EXPECT_EQ(SqliteKeyValueStore::Open(file)->GetInt("coins"), 7);
    }
}

// A table that looks right but types its columns otherwise would open and then fail every set.
TEST_F(SqliteKeyValueStoreTest, ATableOfAnotherLayoutIsKeptAsideNotUsed) {
    // Each layout departs from a text primary key plus an untyped value in one way. An INTEGER
    // PRIMARY KEY refuses text keys, an INTEGER value column would turn the text "12" into a
    // number, a key without PRIMARY KEY may occur twice, and an extra column breaks inserts that
    // list two values.
    const char* layouts[] = {
        "CREATE TABLE entries (key INTEGER PRIMARY KEY, value)",
        "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value INTEGER)",
        "CREATE TABLE entries (key TEXT NOT NULL, value)",
        "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value, extra)",
    };
    for (const char* sql : layouts) {
        SCOPED_TRACE(sql);
        test::TempFolder caseFolder;
        file = caseFolder.Path() / STORE_FILE_NAME;
        // The temporary connection closes at once, so no handle is open on the file when the store
        // examines it.
        RawDatabase(file).Exec(sql);
        const std::string before = test::ReadBytes(file);
        test::LogCapture caseLog;

        auto store = SqliteKeyValueStore::Open(file);

        ASSERT_TRUE(IsSqlite(*store));
        store->SetString("name", "fresh");
        EXPECT_EQ(store->GetString("name"), "fresh");
        EXPECT_TRUE(caseLog.Of(LogLevel::Error).empty());
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(test::ReadBytes(aside[0]) == before);
    }
}

TEST_F(SqliteKeyValueStoreTest, EarlierDamagedCopiesAreNeverOverwritten) {
    // WriteBytes only opens a file, so the folder has to exist beforehand.
    fs::create_directories(file.parent_path());
    for (const char* bytes : {"first damaged file", "second damaged file"}) {
        // The filler makes the file 4096 bytes longer than its label, and substr(4096) below cuts
        // it off again.
        test::WriteBytes(file, std::string(4096, '#') + bytes);
        test::WriteBytes(file.string() + "-wal", std::string("log of the ") + bytes);
        // Both rounds can fall within the same second, when a time stamp alone would give the two
        // copies one name. The store closes here, and the next round overwrites its new file with
        // garbage.
        EXPECT_TRUE(IsSqlite(*SqliteKeyValueStore::Open(file)));
    }
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents;
    for (const fs::path& path : aside) {
        // Joins each copy to the log beside it, so a log filed with the wrong database would show.
        contents.push_back(test::ReadBytes(path).substr(4096) + " / " +
                           test::ReadBytes(path.string() + "-wal"));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents,
              (std::vector<std::string>{"first damaged file / log of the first damaged file",
                                        "second damaged file / log of the second damaged file"}));
    EXPECT_EQ(log.Of(LogLevel::Warning).size(), 2u);
}

TEST_F(SqliteKeyValueStoreTest, UncreatableFolderFallsBackToMemory) {
    // A file where the folder should be stops the folder being made, even for root.
    test::WriteBytes(folder.Path() / "user", "in the way");
    // Two folders are missing on the way to the file, and the first cannot be made because a plain
    // file has its name.
    auto store = SqliteKeyValueStore::Open(file);

    EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(store.get()), nullptr);
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
    // The obstacle may belong to someone else, so it must be neither replaced nor changed.
    EXPECT_EQ(test::ReadBytes(folder.Path() / "user"), "in the way");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << log.Lines()[0].text;
}

// A second copy of the game holding the file must not get it moved aside as if it were damaged.
TEST_F(SqliteKeyValueStoreTest, StoreLockedByAnotherProgramIsLeftAlone) {
    fs::create_directories(file.parent_path());
    RawDatabase other(file);
    // The layout the store itself accepts, so the lock is the only thing that can keep it from
    // opening.
    other.Exec("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value)");
    other.Exec("INSERT INTO entries VALUES ('coins', 5)");
    // This database is not in write-ahead mode, where an exclusive transaction shuts out readers
    // as well as writers.
    other.Exec("BEGIN EXCLUSIVE");
    other.Exec("UPDATE entries SET value = 6");

    auto store = SqliteKeyValueStore::Open(file);

    EXPECT_FALSE(IsSqlite(*store));
    EXPECT_TRUE(AsideFiles().empty());
    ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Of(LogLevel::Warning).empty());
    // Drops the uncommitted 6, so the reopened store must find the original 5.
    other.Exec("ROLLBACK");
    EXPECT_EQ(SqliteKeyValueStore::Open(file)->GetInt("coins"), 5);
}

TEST_F(SqliteKeyValueStoreTest, FailedWriteIsLoggedAndTheStoreCarriesOn) {
    auto store = SqliteKeyValueStore::Open(file);
    store->SetInt("coins", 1);
    RawDatabase other(file);
    // Takes the write lock only. In write-ahead mode readers carry on, so the set below fails
    // while GetInt still works.
    other.Exec("BEGIN IMMEDIATE");

    store->SetInt("coins", 2);

    ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Of(LogLevel::Error)[0].find("'coins'"), std::string::npos);
    // The failed set must not be visible: the store goes on answering with what the file holds.
    EXPECT_EQ(store->GetInt("coins"), 1);
    other.Exec("COMMIT");
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
    // Still the one line from the failed set; the retry after the lock was released adds none.
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
} // namespace hm
