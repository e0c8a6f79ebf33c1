/*
 * Keeps settings in memory and writes them to an SQLite file. Open checks the file, loads its rows
 * into values and prepares the two write statements; after that the getters read only values,
 * while the setters change values and note the key in dirty. Save writes the dirty keys in one
 * transaction and forgets them only after the commit, so a failed save can be tried again. A file
 * that is damaged or belongs to another program is renamed and a new one started, while one from a
 * newer build is refused and left in place.
 */
#include "engine/storage/SettingsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The pointer is not owned. Being atomic covers the pointer alone, not the contents of the store
// behind it.
std::atomic<SettingsStore*> currentStore{nullptr};

// The value type the store keeps (SettingsStore::Value).
using StoredValue = std::variant<int64_t, double, std::string>;

// The length comes from SQLite, so a key with a zero byte inside is not cut short.
std::string ColumnKey(sqlite3_stmt* stmt) {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
}

// A value column as the store keeps it; nothing for NULL.
std::optional<StoredValue> ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return StoredValue(int64_t{sqlite3_column_int64(stmt, column)});
        case SQLITE_FLOAT:
            return StoredValue(sqlite3_column_double(stmt, column));
        // The table made by CreateSchema forbids NULL values, so one can only come from a table
        // made elsewhere. LoadAll and ReadsBack both skip such a row.
        case SQLITE_NULL:
            return std::nullopt;
        // Text and blobs both become strings, with their length in bytes, so zero bytes inside
        // survive.
        default: {
            const void* bytes = sqlite3_column_blob(stmt, column);
            auto size = static_cast<size_t>(sqlite3_column_bytes(stmt, column));
            return StoredValue(std::string(static_cast<const char*>(bytes), size));
        }
    }
}

// The schema version this code writes; a newer file is refused rather than misread.
constexpr int kSchemaVersion = 1;  // also spelt out in CreateSchema: every SQL text is a constant
// SQLite's application id of this game's store ("TYSS"), written into the file header, so that
// another program's database is never taken for it. Files written before the id existed have 0.
constexpr int kApplicationId = 0x54595353;  // also spelt out in CreateSchema

// "20261226-015959", UTC: the date part of the name a set-aside file gets.
std::string DateStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// An empty HOME counts as unset. The user database comes next, and the working directory is the
// last resort.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

SettingsStore::~SettingsStore() {
    SettingsStore* self = this;
    // Clears the current store only if it is still this one, so destroying an old store leaves its
    // successor in place. The exchange needs a variable of its own, because on a mismatch it
    // writes the pointer it found into self.
    currentStore.compare_exchange_strong(self, nullptr);
    Close();
}

std::string SettingsStore::DefaultFolder() {
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "tumbleyard").string();
    return (fs::path(HomeFolder()) / ".local" / "share" / "tumbleyard").string();
}

SettingsStore* SettingsStore::Current() {
    return currentStore.load();
}

void SettingsStore::SetCurrent(SettingsStore* store) {
    currentStore.store(store);
}

bool SettingsStore::Open(const std::string& folder, std::string* error) {
    // Opening again drops the previous store's unsaved changes along with its connection.
    Close();
    setAside.clear();
    setAsideReason.clear();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Fail(error, "settings folder " + folder + ": cannot create: " + ec.message());
    filePath = (fs::path(folder) / "settings.db").string();
    if (OpenFile(error)) {
        // LoadAll may have left a message here even though its file was then set aside and the
        // open succeeded.
        lastError.clear();
        return true;
    }
    // Nothing stays half-open, and the cache stays empty rather than partly loaded.
    std::string path = filePath;
    Close();
    // Close cleared the path; putting it back keeps it known which file failed to open.
    filePath = path;
    return false;
}

bool SettingsStore::OpenFile(std::string* error) {
    std::error_code ec;
    // A missing file passes this test, and Connect then creates it.
    if (fs::exists(filePath, ec) && !fs::is_regular_file(filePath, ec)) {
        return Fail(error, "settings store " + filePath + ": not a regular file");
    }
    if (!Connect(error)) return false;
    // Everything is checked before anything is written, so a refused file stays as it was.
    std::string why;
    switch (Inspect(&why)) {
        case Verdict::Usable:
            break;
        case Verdict::Refused:
            return Fail(error, "settings store " + filePath + ": " + why);
        case Verdict::SetAside:
            values.clear();
            // SetAside has freed the path, so the second Connect creates an empty file, which
            // needs no inspection.
            if (!SetAside(why, error) || !Connect(error)) return false;
            break;
    }
    // The statements come last because preparing them needs the settings table to exist.
    return CreateSchema(error) &&
           Prepare(
               "INSERT INTO settings(key, value) VALUES(?1, ?2) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               &upsert, error) &&
           Prepare("DELETE FROM settings WHERE key = ?1", &remove, error);
}

bool SettingsStore::Connect(std::string* error) {
    if (db) sqlite3_close(db);
    db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // SQLite normally returns a connection even when opening fails. It stays in db so that DbError
    // can read its message, and the next Connect or Close releases it.
    if (sqlite3_open_v2(filePath.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        return Fail(error, DbError("cannot open"));
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    return true;
}

// Goes from the file's form to its owner and then to its rows, and on Usable has already filled
// values. A file that Connect has just created passes with id 0, version 0 and no tables.
SettingsStore::Verdict SettingsStore::Inspect(std::string* why) {
    // The header: a file that is not a database at all fails here.
    int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The mask reduces an extended code to its primary one: 779 (SQLITE_CORRUPT_INDEX) becomes
        // 11 (SQLITE_CORRUPT). Other errors, such as a lock, say nothing about the contents, so
        // the file is refused and stays where it is.
        int code = sqlite3_errcode(db) & 0xff;
        *why = sqlite3_errmsg(db);
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Verdict::SetAside : Verdict::Refused;
    }
    // The full check: the quick one does not compare indexes with their tables, and a key index that
    // misses rows lets a write add a second row for a key.
    std::string check = QueryText("PRAGMA integrity_check(1)");
    if (check != "ok") {
        *why = "integrity check failed: " + (check.empty() ? std::string(sqlite3_errmsg(db)) : check);
        return Verdict::SetAside;
    }
    int application = QueryInt("PRAGMA application_id");
    int version = QueryInt("PRAGMA user_version");
    int tables = QueryInt("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    // Asked the way the statements will see it: a schema row whose name is stored as a blob (or
    // in another case) still names the table that every read and write goes to.
    bool hasSettings = QueryInt("SELECT count(*) FROM pragma_table_info('settings')") > 0;
    // Both columns must be there; further columns do not matter.
    bool settingsShape =
        QueryInt("SELECT count(*) FROM pragma_table_info('settings') WHERE name IN ('key', 'value')") == 2;
    if (application == kApplicationId) {
        // This game's own file from a newer build: refused rather than misread or set aside.
        if (version > kSchemaVersion) {
            *why = "unknown format version " + std::to_string(version);
            return Verdict::Refused;
        }
    } else if (application != 0) {
        *why = "another program's database (application id " + std::to_string(application) + ")";
        return Verdict::SetAside;
    } else if (tables > 0 && !(hasSettings && settingsShape && version == kSchemaVersion)) {
        // Without an id, only the shape of this game's earlier files is taken as its own.
        *why = "not a settings database (unknown tables or format version " + std::to_string(version) + ")";
        return Verdict::SetAside;
    } else if (tables == 0 && version != 0) {
        *why = "not a settings database (format version " + std::to_string(version) + ")";
        return Verdict::SetAside;
    }
    // A file with this game's id comes here without its table's columns having been looked at.
    if (hasSettings && !settingsShape) {
        *why = "the settings table has an unknown shape";
        return Verdict::SetAside;
    }
    std::string readError;
    // Loading is the last check: rows that cannot be read count as damage too. A file without the
    // table has nothing to load.
    if (hasSettings && !LoadAll(&readError)) {
        *why = readError;
        return Verdict::SetAside;
    }
    return Verdict::Usable;
}

bool SettingsStore::SetAside(const std::string& why, std::string* error) {
    // The connection is closed first, so that SQLite has let go of the file and its journals
    // before they are renamed.
    sqlite3_close(db);
    db = nullptr;
    std::string base = filePath + ".damaged-" + DateStamp();
    std::string target = base;
    std::error_code ec;
    // A rename would replace an existing file of that name, so a second file set aside within the
    // same second gets "-2", a third "-3".
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(filePath, target, ec);
    if (ec)
        return Fail(error,
                    "settings store " + filePath + ": " + why + "; cannot move it aside: " + ec.message());
    // The journal files belong to the old file: they go with it, and never meet the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        // The suffix goes after the complete new name, because SQLite looks for a journal under
        // the database's name plus the suffix.
        if (fs::exists(filePath + suffix, ignored)) fs::rename(filePath + suffix, target + suffix, ignored);
    }
    setAside = target;
    setAsideReason = why;
    Log::Warning("settings store " + filePath + ": " + why + "; moved aside as " + target +
                 ", starting with default settings");
    return true;
}

// Hands the path over once: further calls return an empty string until another file is set aside.
// setAsideReason is kept.
std::string SettingsStore::TakeSetAsideFile() {
    std::string path = std::move(setAside);
    setAside.clear();
    return path;
}

// Statements are finalized first, because sqlite3_close refuses to close a connection that still
// has some. Calling this twice is harmless, as everything is null or empty by then. Changes not
// yet saved are dropped, so call Save before it.
void SettingsStore::Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
    filePath.clear();
    values.clear();
    dirty.clear();
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    // Types are not converted: a key written with SetFloat or SetString gives def here.
    const auto* v = std::get_if<int64_t>(&it->second);
    // The file can hold 64-bit integers. One that does not fit, such as 3000000000, gives def
    // rather than a cut-off number.
    if (!v || *v < INT_MIN || *v > INT_MAX) return def;
    return static_cast<int>(*v);
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const auto* v = std::get_if<double>(&it->second);
    return v ? static_cast<float>(*v) : def;
}

// Returns a copy in key order, so later changes to the store do not show in it.
std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::Entries() const {
    std::vector<std::pair<std::string, Value>> out(values.begin(), values.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Set(key, Value(int64_t{value}));
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    // A double holds each float value exactly, so GetFloat narrows it back to the same number.
    Set(key, Value(double{value}));
}

void SettingsStore::SetString(const std::string& key, std::string value) {
    Set(key, Value(std::move(value)));
}

bool SettingsStore::HasKey(const std::string& key) const {
    return values.count(key) != 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    // A key in dirty without an entry in values is what tells WriteKey to delete the row. Deleting
    // an unknown key leaves nothing to save.
    if (values.erase(key)) dirty.insert(key);
}

void SettingsStore::DeleteAll() {
    // The keys must be noted before the clear, or Save would not know which rows to delete.
    for (const auto& entry : values) dirty.insert(entry.first);
    values.clear();
}

bool SettingsStore::Save(std::string* error) {
    // Nothing to write counts as success, even on a closed store.
    if (dirty.empty()) return true;
    if (!db) return Fail(error, "settings store is not open; changes kept in memory only");
    // A copy: the observer may change settings while the transaction runs.
    std::vector<std::string> keys(dirty.begin(), dirty.end());
    // IMMEDIATE takes the write lock now, so a lock held elsewhere shows up here and not halfway
    // through the keys.
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    for (const std::string& key : keys) {
        if (WriteKey(key, error)) continue;
        // The null error keeps the message of the failed write from being replaced by one about
        // the rollback.
        Exec("ROLLBACK", nullptr);
        return false;
    }
    if (!Exec("COMMIT", error)) {
        // A failed COMMIT can leave the transaction open, for example when the file is busy, or
        // SQLite may have ended it already. Autocommit is off only in the first case, and without
        // the ROLLBACK the next BEGIN would fail.
        if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK", nullptr);
        return false;
    }
    // Only keys from the copy are cleared; one that the observer added to dirty meanwhile waits
    // for the next Save.
    for (const std::string& key : keys) dirty.erase(key);
    lastError.clear();
    return true;
}

// Returns false so that callers can report and leave in one statement. lastError gets the message
// even when error is null.
bool SettingsStore::Fail(std::string* error, std::string message) {
    lastError = std::move(message);
    if (error) *error = lastError;
    return false;
}

bool SettingsStore::Exec(const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The text is copied before sqlite3_free releases SQLite's buffer. With a null error the
    // failure shows only in the result, and lastError keeps what it had.
    std::string text = message ? message : sqlite3_errstr(sqlite3_errcode(db));
    sqlite3_free(message);
    if (error) return Fail(error, "settings store " + filePath + ": " + text);
    return false;
}

bool SettingsStore::Prepare(const char* sql, sqlite3_stmt** stmt, std::string* error) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK) return true;
    return Fail(error, DbError("cannot prepare statement"));
}

bool SettingsStore::CreateSchema(std::string* error) {
    // WAL: a commit is one append and readers never block; NORMAL sync is safe with it.
    if (!Exec("PRAGMA journal_mode = WAL", error) || !Exec("PRAGMA synchronous = NORMAL", error))
        return false;
    // A file that already carries the id and version needs no transaction.
    if (QueryInt("PRAGMA application_id") == kApplicationId &&
        QueryInt("PRAGMA user_version") == kSchemaVersion)
        return true;
    // Table, id and version are written together or not at all. A crash that left a table without
    // the id and version would make Inspect set the file aside at the next start.
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    // The value column has no declared type, so SQLite keeps integers, reals and text as they were
    // bound. IF NOT EXISTS keeps the rows of an earlier file without an id, which gets its id
    // here; 1415140179 is kApplicationId in decimal.
    if (Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)", error) &&
        Exec("PRAGMA application_id = 1415140179", error) && Exec("PRAGMA user_version = 1", error) &&
        Exec("COMMIT", error))
        return true;
    if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK", nullptr);
    return false;
}

// Returns the first column of the first row. A failed query, no row and a NULL all give an empty
// string.
std::string SettingsStore::QueryText(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(stmt, 0))
            result = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(stmt);
    return result;
}

int SettingsStore::QueryInt(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    // -1 stands for a failed query or no row, which a count cannot give.
    int result = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        result = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return result;
}

bool SettingsStore::LoadAll(std::string* error) {
    sqlite3_stmt* stmt = nullptr;
    if (!Prepare("SELECT key, value FROM settings", &stmt, error)) return false;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (std::optional<StoredValue> value = ColumnValue(stmt, 1))
            values[ColumnKey(stmt)] = std::move(*value);
    sqlite3_finalize(stmt);
    // An error partway drops the rows already read, so values ends up complete or empty.
    if (rc != SQLITE_DONE) {
        values.clear();
        return Fail(error, "settings store " + filePath + ": cannot read values: " + sqlite3_errmsg(db));
    }
    return true;
}

// Compares both ways: each row against values, then each value against the keys seen in the file.
// Dirty keys are left out on both sides, since they may differ until the next Save. The message
// goes only to error; lastError is not touched.
bool SettingsStore::ReadsBack(std::string* error) const {
    auto fail = [&](const std::string& message) {
        if (error) *error = "settings store " + filePath + ": " + message;
        return false;
    };
    if (!db) return fail("not open");
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr) != SQLITE_OK)
        return fail(std::string("cannot read values: ") + sqlite3_errmsg(db));
    std::unordered_set<std::string> seen;
    std::string problem;
    int rc = SQLITE_OK;
    while (problem.empty() && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnKey(stmt);
        std::optional<StoredValue> value = ColumnValue(stmt, 1);
        if (!value || dirty.count(key)) continue;
        seen.insert(key);
        auto it = values.find(key);
        if (it == values.end())
            problem = "\"" + key + "\" is in the file but not in the store";
        else if (it->second != *value)
            problem = "\"" + key + "\" reads back differently from what was saved";
    }
    if (problem.empty() && rc != SQLITE_ROW && rc != SQLITE_DONE)
        problem = std::string("cannot read values: ") + sqlite3_errmsg(db);
    // Finalized before either result is returned, so that no open statement stops sqlite3_close
    // later.
    sqlite3_finalize(stmt);
    if (!problem.empty()) return fail(problem);
    for (const auto& [key, value] : values)
        if (!dirty.count(key) && !seen.count(key))
            return fail("\"" + key + "\" was saved but is not in the file");
    return true;
}

bool SettingsStore::WriteKey(const std::string& key, std::string* error) {
    auto it = values.find(key);
    // A dirty key without a value was deleted. The DELETE has only the first parameter, so the
    // value is bound for the upsert alone.
    sqlite3_stmt* stmt = it == values.end() ? remove : upsert;
    // SQLITE_STATIC means SQLite reads the bytes in place, so key and the stored string must stay
    // unchanged until the bindings are cleared below.
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (it != values.end()) {
        const Value& v = it->second;
        if (const auto* i = std::get_if<int64_t>(&v)) {
            sqlite3_bind_int64(stmt, 2, *i);
        } else if (const auto* d = std::get_if<double>(&v)) {
            sqlite3_bind_double(stmt, 2, *d);
        } else {
            const auto& s = std::get<std::string>(v);
            sqlite3_bind_text64(stmt, 2, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    int rc = sqlite3_step(stmt);
    // Done on failure too: a statement that has not been reset rejects new bindings, and the next
    // key would fail as well.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
        return Fail(error,
                    "settings store " + filePath + ": cannot write \"" + key + "\": " + sqlite3_errmsg(db));
    }
    // The row is written but not committed at this point, so a later failure in the same Save
    // still takes it back.
    if (rowObserver) rowObserver(key);
    return true;
}

std::string SettingsStore::DbError(const char* what) const {
    // This is called only after an attempt to open, and that leaves db null only when SQLite could
    // not allocate the connection.
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    return "settings store " + filePath + ": " + what + ": " + message;
}

void SettingsStore::Set(const std::string& key, Value value) {
    auto it = values.find(key);
    // Setting the value already held does not mark the key dirty, so it causes no write. The
    // comparison includes the type: integer 1 over a stored 1.0 is a change.
    if (it != values.end() && it->second == value) return;
    values[key] = std::move(value);
    dirty.insert(key);
}

}  // namespace engine
