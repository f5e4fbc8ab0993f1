// The SQLite key-value store: opening with an integrity check, moving a damaged file aside, and
// the cached statements behind each get and set.
#include "platform/store/sqlite_key_value_store.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "platform/engine/log.h"
#include "platform/store/memory_key_value_store.h"

namespace hm {

namespace {

// A second copy of the game holding a lock gets this long before a call gives up.
constexpr int BUSY_TIMEOUT_MS = 1000;

// `value` has no declared type, so SQLite keeps each value exactly as bound: INTEGER, REAL or
// TEXT. A declared type would give the column an affinity that converts values on the way in.
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* HAS_TABLE_SQL =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'entries'";
constexpr const char* HAS_SQL = "SELECT 1 FROM entries WHERE key = ?1";
constexpr const char* GET_SQL = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* SET_SQL = "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM entries WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM entries";
// Compared as bytes, so a prefix never matches by case folding or by character counting.
constexpr const char* PREFIX_SQL =
    "SELECT key FROM entries WHERE substr(CAST(key AS BLOB), 1, length(CAST(?1 AS BLOB))) = "
    "CAST(?1 AS BLOB) ORDER BY CAST(key AS BLOB)";

// The files SQLite may keep beside a database; a damaged store is moved together with them, and
// a stale one left behind would be replayed into the fresh store.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// Resets the statement and drops its bindings when the call using it ends: bindings point into
// the caller's strings, which must not be referenced after the call returns.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

bool IsInUse(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only these say the bytes themselves are bad. An I/O error, a full disk, a read-only folder or
// a lock says nothing about the file, which may be perfectly healthy and must stay in place.
bool IsDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The layout of `entries` as "name:type:notnull:pk" per column. Another layout (a typed key, a
// missing column) would open and then fail every set, so it is refused as damage.
constexpr const char* EXPECTED_LAYOUT = "key:TEXT:1:1;value::0:0;";

int ReadLayout(sqlite3* db, std::string& layout) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(entries)", -1, &statement, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW)
            break;
        for (int column : {1, 2, 3, 5}) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            layout += text ? reinterpret_cast<const char*>(text) : "";
            layout += column == 5 ? ';' : ':';
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs fixed SQL (never built from outside text); keeps the first column of the first row.
int RunFixed(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    bool isFirstRow = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && isFirstRow && firstValue) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        isFirstRow = isFirstRow && rc != SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() !=
           std::filesystem::file_type::not_found;
}

bool ExistsWithCompanions(const std::filesystem::path& path) {
    if (Exists(path))
        return true;
    for (const char* suffix : COMPANION_SUFFIXES) {
        if (Exists(WithSuffix(path, suffix)))
            return true;
    }
    return false;
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) == 0)
        return "unknown-time";
    return text;
}

// A name no earlier damaged copy holds, so one bad day never buries the copy of another.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    const std::string stem = file.string() + ".damaged-" + LocalTimeStamp();
    for (int n = 1;; ++n) {
        const std::filesystem::path candidate =
            n == 1 ? std::filesystem::path(stem)
                   : std::filesystem::path(stem + "-" + std::to_string(n));
        if (!ExistsWithCompanions(candidate))
            return candidate;
    }
}

// Renames the file and its companions to the aside name; the companions keep their suffixes so
// the damaged copy opens with its own log if someone wants to recover it.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside,
               std::string& error) {
    std::error_code ec;
    if (Exists(file)) {
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            error = "cannot rename '" + file.string() + "': " + ec.message();
            return false;
        }
    }
    for (const char* suffix : COMPANION_SUFFIXES) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        if (!Exists(companion))
            continue;
        std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
        if (ec) {
            error = "cannot rename '" + companion.string() + "': " + ec.message();
            return false;
        }
    }
    return true;
}

bool Lookup(sqlite3_stmt* statement, std::string_view key) {
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        Log::Error("Key-value store: cannot read '" + std::string(key) + "' from '" +
                   sqlite3_db_filename(sqlite3_db_handle(statement), "main") +
                   "': " + sqlite3_errmsg(sqlite3_db_handle(statement)));
    }
    return false;
}

} // namespace

struct SqliteKeyValueStore::Attempt {
    std::unique_ptr<SqliteKeyValueStore> store;
    std::string reason;
    bool isInUse = false;
    bool isDamaged = false; // the file opened and its contents are bad: the one case to move it
};

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::filesystem::path path)
    : _db(db), _path(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    for (sqlite3_stmt* statement : {_has, _get, _set, _delete, _deleteAll, _prefix})
        sqlite3_finalize(statement);
    sqlite3_close_v2(_db);
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file,
                                                         const char* vfs) {
    Attempt first = OpenFile(file, vfs);
    if (first.store)
        return std::move(first.store);

    const std::string memoryOnly =
        "; progress this session is kept in memory and will not be saved";
    if (first.isInUse) {
        // Moving a store that another running copy of the game still writes would split it in two.
        Log::Error("Key-value store: '" + file.string() + "' is in use by another program (" +
                   first.reason + ")" + memoryOnly);
        return std::make_unique<MemoryKeyValueStore>();
    }
    if (!first.isDamaged && ExistsWithCompanions(file)) {
        // A full disk or a read-only folder is no verdict on the file: it stays exactly as it
        // is, and the next start opens it again.
        Log::Error("Key-value store: '" + file.string() + "' cannot be opened (" + first.reason +
                   "); it is left as it is and opened again at the next start" + memoryOnly);
        return std::make_unique<MemoryKeyValueStore>();
    }
    if (!ExistsWithCompanions(file)) {
        Log::Error("Key-value store: cannot create '" + file.string() + "' (" + first.reason + ")" +
                   memoryOnly);
        return std::make_unique<MemoryKeyValueStore>();
    }

    const std::filesystem::path aside = FreeAsideName(file);
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
        Log::Error("Key-value store: '" + file.string() + "' cannot be used (" + first.reason +
                   ") and cannot be moved aside (" + moveError + "); it is left untouched" +
                   memoryOnly);
        return std::make_unique<MemoryKeyValueStore>();
    }
    Log::Warning("Key-value store: '" + file.string() + "' cannot be used (" + first.reason +
                 "); moved it to '" + aside.string() + "' and started a fresh store");

    Attempt fresh = OpenFile(file, vfs);
    if (fresh.store)
        return std::move(fresh.store);
    Log::Error("Key-value store: cannot create a fresh '" + file.string() + "' (" + fresh.reason +
               ")" + memoryOnly);
    return std::make_unique<MemoryKeyValueStore>();
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::TryOpen(const std::filesystem::path& file,
                                                                  std::string& reason) {
    Attempt attempt = OpenFile(file, nullptr);
    reason = std::move(attempt.reason);
    return std::move(attempt.store);
}

SqliteKeyValueStore::Attempt SqliteKeyValueStore::OpenFile(const std::filesystem::path& file,
                                                           const char* vfs) {
    Attempt attempt;
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            attempt.reason =
                "cannot create the folder '" + file.parent_path().string() + "': " + ec.message();
            return attempt;
        }
    }

    sqlite3* db = nullptr;
    const int openRc =
        sqlite3_open_v2(file.string().c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs);
    if (openRc != SQLITE_OK) {
        attempt.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(openRc);
        attempt.isInUse = IsInUse(openRc);
        attempt.isDamaged = IsDamage(openRc);
        sqlite3_close_v2(db);
        return attempt;
    }
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, file));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // Until the file has passed its check, closing must not fold a log into it: a damaged store
    // is moved aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto fail = [&](int rc, const std::string& what) {
        attempt.reason = what + ": " + sqlite3_errmsg(db);
        attempt.isInUse = IsInUse(rc);
        attempt.isDamaged = IsDamage(rc);
        return std::move(attempt);
    };

    std::string verdict;
    if (const int rc = RunFixed(db, "PRAGMA quick_check(1)", &verdict); rc != SQLITE_OK)
        return fail(rc, "the integrity check could not run");
    if (verdict != "ok") {
        attempt.reason = "integrity check failed: " + verdict;
        attempt.isDamaged = true;
        return attempt;
    }

    // The statements are prepared before anything is written, so a file whose table has another
    // layout is refused exactly as it was found.
    std::string tableCount;
    if (const int rc = RunFixed(db, HAS_TABLE_SQL, &tableCount); rc != SQLITE_OK)
        return fail(rc, "cannot read the schema");
    if (tableCount == "0") {
        if (const int rc = RunFixed(db, CREATE_TABLE_SQL); rc != SQLITE_OK)
            return fail(rc, "cannot create the table");
    } else {
        std::string layout;
        if (const int rc = ReadLayout(db, layout); rc != SQLITE_OK)
            return fail(rc, "cannot read the table layout");
        if (layout != EXPECTED_LAYOUT) {
            attempt.reason = "unexpected table layout (" + layout + ")";
            attempt.isDamaged = true;
            return attempt;
        }
    }
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&store->_has, HAS_SQL},
        {&store->_get, GET_SQL},
        {&store->_set, SET_SQL},
        {&store->_delete, DELETE_SQL},
        {&store->_deleteAll, DELETE_ALL_SQL},
        {&store->_prefix, PREFIX_SQL},
    };
    for (const auto& [slot, sql] : statements) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) {
            Attempt failed = fail(rc, "unexpected table layout");
            failed.isDamaged = failed.isDamaged || (rc & 0xff) == SQLITE_ERROR;
            return failed;
        }
    }

    // WAL with synchronous=NORMAL: a commit is in the log file, handed to the operating system,
    // before the set returns, so it survives the game crashing or being killed; only a power cut
    // or system crash can drop the last few commits, and never leaves the file inconsistent.
    // FULL would add a disk flush to every set, which costs far more than the write itself.
    std::string journalMode;
    if (const int rc = RunFixed(db, "PRAGMA journal_mode=WAL", &journalMode); rc != SQLITE_OK)
        return fail(rc, "cannot switch to the write-ahead log");
    if (journalMode != "wal")
        Log::Info("Key-value store: '" + file.string() + "' keeps journal mode " + journalMode);
    if (const int rc = RunFixed(db, "PRAGMA synchronous=NORMAL"); rc != SQLITE_OK)
        return fail(rc, "cannot set the sync mode");

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    attempt.store = std::move(store);
    return attempt;
}

std::vector<std::string> SqliteKeyValueStore::KeysWithPrefix(std::string_view prefix) const {
    StatementUse use(_prefix);
    std::vector<std::string> keys;
    int rc = BindText(_prefix, 1, prefix);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(_prefix);
        if (rc != SQLITE_ROW)
            break;
        const unsigned char* text = sqlite3_column_text(_prefix, 0);
        const int size = sqlite3_column_bytes(_prefix, 0);
        keys.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                          static_cast<std::size_t>(size));
    }
    if (rc != SQLITE_DONE) {
        Log::Error(std::string("Key-value store: cannot list the keys of '") +
                   sqlite3_db_filename(_db, "main") + "': " + sqlite3_errmsg(_db));
    }
    return keys;
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    StatementUse use(_has);
    return Lookup(_has, key);
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    StatementUse use(_get);
    if (!Lookup(_get, key) || sqlite3_column_type(_get, 0) != SQLITE_TEXT)
        return std::string(fallback);
    // Text first, then its length: the documented order that never converts the value twice.
    const unsigned char* text = sqlite3_column_text(_get, 0);
    const int size = sqlite3_column_bytes(_get, 0);
    if (size == 0)
        return std::string();
    if (!text)
        return std::string(fallback);
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

int SqliteKeyValueStore::GetInt(std::string_view key, int fallback) const {
    StatementUse use(_get);
    if (!Lookup(_get, key) || sqlite3_column_type(_get, 0) != SQLITE_INTEGER)
        return fallback;
    const sqlite3_int64 value = sqlite3_column_int64(_get, 0);
    // Only this store writes integers, always within int; a wider one came from elsewhere.
    if (value < INT_MIN || value > INT_MAX)
        return fallback;
    return static_cast<int>(value);
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float fallback) const {
    StatementUse use(_get);
    if (!Lookup(_get, key) || sqlite3_column_type(_get, 0) != SQLITE_FLOAT)
        return fallback;
    const double value = sqlite3_column_double(_get, 0);
    // Narrowing a finite double beyond float's range is undefined; only another writer makes one.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return fallback;
    return static_cast<float>(value);
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    StatementUse use(_set);
    int rc = BindText(_set, 1, key);
    if (rc == SQLITE_OK)
        rc = BindText(_set, 2, value);
    RunWrite(_set, rc, "save", key);
}

void SqliteKeyValueStore::SetInt(std::string_view key, int value) {
    StatementUse use(_set);
    int rc = BindText(_set, 1, key);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int64(_set, 2, value);
    RunWrite(_set, rc, "save", key);
}

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
    StatementUse use(_set);
    int rc = BindText(_set, 1, key);
    // Every float is exact as a double, so the value reads back bit for bit. SQLite cannot hold
    // NaN as REAL and stores NULL instead, which reads back as the fallback.
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_double(_set, 2, static_cast<double>(value));
    RunWrite(_set, rc, "save", key);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    StatementUse use(_delete);
    RunWrite(_delete, BindText(_delete, 1, key), "delete", key);
}

void SqliteKeyValueStore::DeleteAll() {
    StatementUse use(_deleteAll);
    RunWrite(_deleteAll, SQLITE_OK, "delete every key", std::nullopt);
}

void SqliteKeyValueStore::RunWrite(sqlite3_stmt* statement, int bindRc, std::string_view what,
                                   std::optional<std::string_view> key) {
    const int rc = bindRc == SQLITE_OK ? sqlite3_step(statement) : bindRc;
    if (rc == SQLITE_DONE)
        return;
    const std::string target = key ? " '" + std::string(*key) + "'" : std::string();
    const char* detail = bindRc == SQLITE_OK ? sqlite3_errmsg(_db) : sqlite3_errstr(bindRc);
    Log::Error("Key-value store: cannot " + std::string(what) + target + " in '" + _path.string() +
               "': " + detail);
}

} // namespace hm
