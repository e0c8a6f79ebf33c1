#pragma once
// Per-device settings: integers, floats and strings by key, kept in SQLite (settings.db in the
// user data folder). Reads come from a cache loaded at Open; Set/Delete change the cache and mark
// the key dirty; Save() writes only the dirty keys in one transaction, so a mute toggle never
// rewrites a multi-megabyte screenshot, and a crash during Save leaves the last saved state.
// Not thread-safe: use it from the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $XDG_DATA_HOME/tumbleyard when that is an absolute path, else $HOME/.local/share/tumbleyard.
    static std::string DefaultFolder();

    // The store the game uses; set by the app (nullptr until then). A store clears it when it
    // is destroyed while current.
    static SettingsStore* Current();
    static void SetCurrent(SettingsStore* store);

    // Creates `folder` if needed and opens (or creates) folder/settings.db, loading every value.
    // The file is checked before anything is written to it: its header, SQLite's integrity check, the application id and format version, and the table's shape. A damaged file, or
    // another program's database, is moved aside (never deleted) as
    // "settings.db.damaged-YYYYMMDD-HHMMSS" (UTC) and a new store with defaults takes its place;
    // TakeSetAsideFile() names it once, so the player can be told. A file this build must not
    // touch (a newer format of this game's own, a folder, a locked or unreadable file) is left as it
    // is and Open returns false with an error naming it. Opening again closes the previous file first.
    bool Open(const std::string& folder, std::string* error = nullptr);
    // Closes the file and empties the cache; unsaved changes are lost (call Save first).
    void Close();
    bool IsOpen() const { return db != nullptr; }
    // Path of the database file (also after a failed Open; "" after Close).
    const std::string& FilePath() const { return filePath; }
    // The path a damaged or foreign file was moved to by the last Open, once ("" afterwards, and
    // when nothing was moved). SetAsideReason() says why.
    std::string TakeSetAsideFile();
    const std::string& SetAsideReason() const { return setAsideReason; }

    // A key holds one type; reading it as another type returns the default.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the changed and deleted keys in one transaction. On failure nothing is written, the
    // changes stay pending and the reason is in *error and LastError().
    bool Save(std::string* error = nullptr);
    bool HasUnsavedChanges() const { return !dirty.empty(); }
    // Reads every row of the file again and compares it with what this store holds: every saved key
    // must read back as the same value, and the file may hold no key the store has not got. Keys
    // changed since the last Save are left out. False with the first difference, naming the key, in
    // *error (a closed store reads back nothing and fails).
    bool ReadsBack(std::string* error = nullptr) const;
    const std::string& LastError() const { return lastError; }

    // A stored value as it is kept: an integer, a float or a string.
    using Value = std::variant<int64_t, double, std::string>;
    // Every key with its value, sorted by key: what the game would read from this store.
    std::vector<std::pair<std::string, Value>> Entries() const;
    // Sets a key to a value of any kind (marked dirty like the typed setters).
    void SetValue(const std::string& key, Value value) { Set(key, std::move(value)); }

    // Called with each key Save writes or deletes, inside the transaction (diagnostics and tests).
    void SetSaveRowObserver(std::function<void(const std::string& key)> observer) {
        rowObserver = std::move(observer);
    }

private:
    enum class Verdict { Usable, Refused, SetAside };

    bool OpenFile(std::string* error);
    bool Connect(std::string* error);
    // Reads only: whether the open file is this game's store, one to move aside, or one to leave.
    Verdict Inspect(std::string* why);
    bool SetAside(const std::string& why, std::string* error);
    std::string QueryText(const char* sql);
    bool Fail(std::string* error, std::string message);
    bool Exec(const char* sql, std::string* error);
    bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string* error);
    bool CreateSchema(std::string* error);
    int QueryInt(const char* sql);
    bool LoadAll(std::string* error);
    bool WriteKey(const std::string& key, std::string* error);
    std::string DbError(const char* what) const;
    void Set(const std::string& key, Value value);

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::string filePath;
    std::string lastError;
    std::string setAside;
    std::string setAsideReason;
    std::unordered_map<std::string, Value> values;
    std::unordered_set<std::string> dirty;  // changed or deleted since the last Save
    std::function<void(const std::string&)> rowObserver;
};

}  // namespace engine
