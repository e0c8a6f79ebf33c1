#include "engine/storage/SettingsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::atomic<SettingsStore*> currentStore{nullptr};

// The schema version this code writes; a newer file is refused rather than misread.
constexpr int kSchemaVersion = 1;  // also spelt out in CreateSchema: every SQL text is a constant

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

SettingsStore::~SettingsStore() {
    SettingsStore* self = this;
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
    Close();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Fail(error, "settings folder " + folder + ": cannot create: " + ec.message());
    filePath = (fs::path(folder) / "settings.db").string();
    if (OpenFile(error)) {
        lastError.clear();
        return true;
    }
    // Nothing stays half-open, and the cache stays empty rather than partly loaded.
    std::string path = filePath;
    Close();
    filePath = path;
    return false;
}

bool SettingsStore::OpenFile(std::string* error) {
    std::error_code ec;
    if (fs::exists(filePath, ec) && !fs::is_regular_file(filePath, ec)) {
        return Fail(error, "settings store " + filePath + ": not a regular file");
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(filePath.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        return Fail(error, DbError("cannot open"));
    }
    sqlite3_busy_timeout(db, 2000);
    // Read the header before changing anything, so that a damaged file is reported, not rewritten.
    return Exec("SELECT count(*) FROM sqlite_master", error) && CreateSchema(error) &&
           Prepare(
               "INSERT INTO settings(key, value) VALUES(?1, ?2) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               &upsert, error) &&
           Prepare("DELETE FROM settings WHERE key = ?1", &remove, error);
}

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
    const auto* v = std::get_if<int64_t>(&it->second);
    if (!v || *v < INT_MIN || *v > INT_MAX) return def;
    return static_cast<int>(*v);
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const auto* v = std::get_if<double>(&it->second);
    return v ? static_cast<float>(*v) : def;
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
    Set(key, Value(double{value}));
}

void SettingsStore::SetString(const std::string& key, std::string value) {
    Set(key, Value(std::move(value)));
}

bool SettingsStore::HasKey(const std::string& key) const {
    return values.count(key) != 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values.erase(key)) dirty.insert(key);
}

void SettingsStore::DeleteAll() {
    for (const auto& entry : values) dirty.insert(entry.first);
    values.clear();
}

bool SettingsStore::Save(std::string* error) {
    if (dirty.empty()) return true;
    if (!db) return Fail(error, "settings store is not open; changes kept in memory only");
    // A copy: the observer may change settings while the transaction runs.
    std::vector<std::string> keys(dirty.begin(), dirty.end());
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    for (const std::string& key : keys) {
        if (WriteKey(key, error)) continue;
        Exec("ROLLBACK", nullptr);
        return false;
    }
    if (!Exec("COMMIT", error)) {
        if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK", nullptr);
        return false;
    }
    for (const std::string& key : keys) dirty.erase(key);
    lastError.clear();
    return true;
}

bool SettingsStore::Fail(std::string* error, std::string message) {
    lastError = std::move(message);
    if (error) *error = lastError;
    return false;
}

bool SettingsStore::Exec(const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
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
    int version = QueryInt("PRAGMA user_version");
    if (version < 0 || version > kSchemaVersion) {
        return Fail(error,
                    "settings store " + filePath + ": unknown format version " + std::to_string(version));
    }
    // Existing values are read (which checks the table's shape) before anything is written.
    bool exists =
        QueryInt("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'") > 0;
    if (exists && !LoadAll(error)) return false;
    // WAL: a commit is one append and readers never block; NORMAL sync is safe with it.
    if (!Exec("PRAGMA journal_mode = WAL", error) || !Exec("PRAGMA synchronous = NORMAL", error))
        return false;
    if (exists && version == kSchemaVersion) return true;
    return Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
                error) &&
           Exec("PRAGMA user_version = 1", error);
}

int SettingsStore::QueryInt(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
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
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER:
                values[key] = Value(int64_t{sqlite3_column_int64(stmt, 1)});
                break;
            case SQLITE_FLOAT:
                values[key] = Value(sqlite3_column_double(stmt, 1));
                break;
            case SQLITE_NULL:
                break;
            default: {
                const void* bytes = sqlite3_column_blob(stmt, 1);
                auto size = static_cast<size_t>(sqlite3_column_bytes(stmt, 1));
                values[key] = Value(std::string(static_cast<const char*>(bytes), size));
            }
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        values.clear();
        return Fail(error, "settings store " + filePath + ": cannot read values: " + sqlite3_errmsg(db));
    }
    return true;
}

bool SettingsStore::WriteKey(const std::string& key, std::string* error) {
    auto it = values.find(key);
    sqlite3_stmt* stmt = it == values.end() ? remove : upsert;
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
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
        return Fail(error,
                    "settings store " + filePath + ": cannot write \"" + key + "\": " + sqlite3_errmsg(db));
    }
    if (rowObserver) rowObserver(key);
    return true;
}

std::string SettingsStore::DbError(const char* what) const {
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    return "settings store " + filePath + ": " + what + ": " + message;
}

void SettingsStore::Set(const std::string& key, Value value) {
    auto it = values.find(key);
    if (it != values.end() && it->second == value) return;
    values[key] = std::move(value);
    dirty.insert(key);
}

}  // namespace engine
