// The key-value store kept in a SQLite file: the desktop game's store of player progress.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hm {

// One table of key to dynamically typed value; every set is its own committed write. Use it
// from one thread at a time: its prepared statements are shared by every call.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    // Opens the file, creating it and its folders when missing. A file whose contents are
    // damaged (it opened and failed its integrity check, is not a database, or holds another
    // table layout) is moved aside (never deleted) with a warning, and a fresh store takes its
    // place. A file that cannot be opened for any other reason (an I/O error, a full disk, a
    // read-only folder, a lock) is left exactly as it is. When no store file can be used, the
    // result is an in-memory store and an error is logged, so the game still runs without
    // saving progress. `vfs` names a registered SQLite file layer (tests inject disk faults).
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file,
                                               const char* vfs = nullptr);

    // Opens without any recovery: null on failure, with the reason filled in.
    static std::unique_ptr<SqliteKeyValueStore> TryOpen(const std::filesystem::path& file,
                                                        std::string& reason);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const override;

    const std::filesystem::path& Path() const { return _path; }

private:
    struct Attempt;

    SqliteKeyValueStore(sqlite3* db, std::filesystem::path path);
    static Attempt OpenFile(const std::filesystem::path& file, const char* vfs);
    // Steps a write whose parameters are bound (bindRc: how binding went); failures are logged,
    // never thrown, so a full disk costs progress but not the session.
    void RunWrite(sqlite3_stmt* statement, int bindRc, std::string_view what,
                  std::optional<std::string_view> key);

    sqlite3* _db = nullptr;
    std::filesystem::path _path;
    sqlite3_stmt* _has = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _prefix = nullptr;
};

} // namespace hm
