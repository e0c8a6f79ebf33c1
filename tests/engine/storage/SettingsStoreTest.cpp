#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "tests/engine/storage/StoreTestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using SettingsStoreTest = test::StoreTestFolder;

std::string BigValue(size_t size, char seed) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(seed + i * 31 + (i >> 10));
    return s;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A second, independent connection to the store's file, as another tool would open it.
class RawDb {
public:
    explicit RawDb(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db); }
    void Exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    std::vector<std::string> Column(const char* sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return out;
    }
    // Logs every row change of the settings table, whoever makes it.
    void LogWrites() {
        Exec("CREATE TABLE write_log (op TEXT, key TEXT)");
        Exec(
            "CREATE TRIGGER log_insert AFTER INSERT ON settings BEGIN INSERT INTO write_log VALUES ('set', "
            "new.key); END");
        Exec(
            "CREATE TRIGGER log_update AFTER UPDATE ON settings BEGIN INSERT INTO write_log VALUES ('set', "
            "new.key); END");
        Exec(
            "CREATE TRIGGER log_delete AFTER DELETE ON settings BEGIN INSERT INTO write_log VALUES "
            "('delete', old.key); END");
    }
    std::vector<std::string> TakeLog() {
        auto log = Column("SELECT op || ' ' || key FROM write_log ORDER BY op, key");
        Exec("DELETE FROM write_log");
        return log;
    }

private:
    sqlite3* db = nullptr;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
    const std::string big = BigValue(3 * 1024 * 1024, 'a');
    const std::string withNul("a\0b\xff\xfe", 5);
    {
        SettingsStore store;
        std::string error;
        ASSERT_TRUE(store.Open(folder, &error)) << error;
        store.SetInt("coins", 1234567);
        store.SetInt("negative", -42);
        store.SetInt("max", INT32_MAX);
        store.SetFloat("volume", -9.8f);
        store.SetString("name", "Player \xe4\xb8\x80");
        store.SetString("empty", "");
        store.SetString("bytes", withNul);
        store.SetString("screenshot", big);
        store.SetString("it's \"quoted\"; DROP TABLE settings; --", "'); DELETE FROM settings; --");
        ASSERT_TRUE(store.Save(&error)) << error;
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    SettingsStore store;
    std::string error;
    ASSERT_TRUE(store.Open(folder, &error)) << error;
    EXPECT_EQ(store.GetInt("coins"), 1234567);
    EXPECT_EQ(store.GetInt("negative"), -42);
    EXPECT_EQ(store.GetInt("max"), INT32_MAX);
    EXPECT_EQ(store.GetFloat("volume"), -9.8f);
    EXPECT_EQ(store.GetString("name"), "Player \xe4\xb8\x80");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("bytes"), withNul);
    EXPECT_TRUE(store.GetString("screenshot") == big);
    EXPECT_EQ(store.GetString("it's \"quoted\"; DROP TABLE settings; --"), "'); DELETE FROM settings; --");
}

// The game's own file whose schema row names the table as a blob (as a flipped bit can leave it):
// SQLite still finds the table, so the store must load what it holds and keep what it saves, not
// open empty and report its saves as kept while the next start cannot see them.
TEST_F(SettingsStoreTest, AnOddlyStoredSchemaNameStillLoadsAndKeepsTheSettings) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(folder));
        store.SetString("MapSave_Default", "the player's map");
        ASSERT_TRUE(store.Save());
    }
    {
        RawDb db(DbPath());
        db.Exec("PRAGMA writable_schema = ON");
        db.Exec("UPDATE sqlite_master SET name = CAST(name AS BLOB) WHERE type = 'table'");
        db.Exec("PRAGMA writable_schema = OFF");
    }
    {
        SettingsStore store;
        std::string error;
        ASSERT_TRUE(store.Open(folder, &error)) << error;
        EXPECT_EQ(store.SetAsideReason(), "");
        EXPECT_EQ(store.GetString("MapSave_Default"), "the player's map");
        store.SetString("volume", "kept");
        ASSERT_TRUE(store.Save(&error)) << error;
    }
    SettingsStore again;
    ASSERT_TRUE(again.Open(folder));
    EXPECT_EQ(again.GetString("MapSave_Default"), "the player's map");
    EXPECT_EQ(again.GetString("volume"), "kept");
}

// Every getter on a key that is absent or holds another type returns the caller's default.
TEST_F(SettingsStoreTest, AbsentOrMistypedKeysReadAsDefault) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(folder));
    store.SetInt("int", 7);
    store.SetFloat("float", 0.5f);
    store.SetString("string", "12");
    for (const char* key : {"int", "float", "string", "absent"}) {
        SCOPED_TRACE(key);
        std::string k = key;
        EXPECT_EQ(store.GetInt(key, -1), k == "int" ? 7 : -1);
        EXPECT_EQ(store.GetFloat(key, -1.0f), k == "float" ? 0.5f : -1.0f);
        EXPECT_EQ(store.GetString(key, "def"), k == "string" ? "12" : "def");
        EXPECT_EQ(store.HasKey(key), k != "absent");
    }
    // Changing a key's type replaces the value.
    store.SetString("int", "now text");
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "now text");
}

TEST_F(SettingsStoreTest, DeletionsSurviveReopening) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(folder));
    for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("b");
    store.DeleteKey("never-existed");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("b", 9), 9);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Open(folder));
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));

    store.DeleteAll();
    store.SetInt("d", 4);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Open(folder));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("d"), 4);
}

TEST_F(SettingsStoreTest, CloseDropsUnsavedChanges) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(folder));
    store.SetInt("saved", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("unsaved", 2);
    store.DeleteKey("saved");
    store.Close();
    EXPECT_FALSE(store.HasKey("unsaved"));
    ASSERT_TRUE(store.Open(folder));
    EXPECT_EQ(store.GetInt("saved"), 1);
    EXPECT_FALSE(store.HasKey("unsaved"));
}

// Save touches exactly the rows of keys changed since the last Save, seen by SQLite itself.
TEST_F(SettingsStoreTest, SaveWritesOnlyChangedKeys) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(folder));
    store.SetString("screenshot", BigValue(3 * 1024 * 1024, 's'));
    store.SetInt("mute", 0);
    store.SetInt("level", 3);
    store.SetString("gone", "x");
    ASSERT_TRUE(store.Save());
    store.Close();

    ASSERT_TRUE(store.Open(folder));
    std::vector<std::string> observed;
    store.SetSaveRowObserver([&](const std::string& key) { observed.push_back(key); });
    RawDb raw(DbPath());
    raw.LogWrites();

    store.SetInt("mute", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(raw.TakeLog(), std::vector<std::string>{"set mute"});
    EXPECT_EQ(observed, std::vector<std::string>{"mute"});
    // The write-ahead log holds only the pages of that change, not the 3 MB screenshot.
    EXPECT_LT(fs::file_size(DbPath() + "-wal"), 64u * 1024u);

    // Setting a value it already has, or a set-then-delete of a new key, writes nothing.
    store.SetInt("level", 3);
    store.SetInt("temporary", 5);
    store.DeleteKey("temporary");
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(raw.TakeLog().empty());

    store.SetInt("level", 4);
    store.SetFloat("volume", 0.25f);
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(raw.TakeLog(), (std::vector<std::string>{"delete gone", "set level", "set volume"}));
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(raw.TakeLog().empty());
}

// A failing write rolls the whole Save back and keeps every change pending for the next Save.
TEST_F(SettingsStoreTest, FailedSaveWritesNothingAndKeepsChanges) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(folder));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    RawDb raw(DbPath());
    raw.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN new.key = 'b' "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");

    store.SetInt("a", 2);
    store.SetInt("b", 3);
    std::string error;
    EXPECT_FALSE(store.Save(&error));
    EXPECT_NE(error.find(DbPath()), std::string::npos) << error;
    EXPECT_NE(error.find("refused by test"), std::string::npos) << error;
    EXPECT_EQ(store.LastError(), error);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(raw.Column("SELECT value FROM settings WHERE key = 'a'"), std::vector<std::string>{"1"});

    raw.Exec("DROP TRIGGER refuse");
    ASSERT_TRUE(store.Save(&error)) << error;
    EXPECT_EQ(raw.Column("SELECT key || '=' || value FROM settings ORDER BY key"),
              (std::vector<std::string>{"a=2", "b=3"}));
}

// The files in the store's folder other than the store itself and its journal.
std::vector<std::string> SetAsideFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("settings.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            names.push_back(entry.path().string());
    }
    return names;
}

// A real store holding one value, whose file is then damaged by `damage`.
std::string DamagedStore(const std::string& folder, const std::function<void(std::string&)>& damage) {
    {
        SettingsStore store;
        EXPECT_TRUE(store.Open(folder));
        store.SetString("MapSave_Default", BigValue(20000, 'm'));
        EXPECT_TRUE(store.Save());
    }
    std::string path = folder + "/settings.db";
    std::string bytes = ReadBytes(path);
    damage(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

// A damaged store, or another program's database, is moved aside byte for byte under a dated name
// (never deleted); the game starts on a new store with defaults that saves, and is told once.
TEST_F(SettingsStoreTest, DamagedOrForeignFilesAreMovedAsideAndDefaultsStart) {
    std::string header("SQLite format 3\0", 16);
    struct Case {
        const char* name;
        std::function<std::string()> make;  // writes settings.db, returns its bytes
        const char* reason;
    };
    auto file = [this](std::string bytes) {
        std::ofstream(DbPath(), std::ios::binary) << bytes;
        return bytes;
    };
    auto raw = [this](std::vector<const char*> sql) {
        {
            RawDb db(DbPath());
            for (const char* s : sql) db.Exec(s);
        }
        return ReadBytes(DbPath());
    };
    const Case cases[] = {
        {"text", [&] { return file("volume=3\nmute=1\n"); }, "not a database"},
        {"binary", [&] { return file(BigValue(8192, 'z')); }, "not a database"},
        {"header then garbage", [&] { return file(header + BigValue(8192 - 16, 'q')); }, ""},
        // Readable header, damaged pages: only the integrity check finds it.
        {"damaged pages",
         [&] {
             return DamagedStore(folder, [](std::string& b) {
                 // The header of the table's first page: its kind and cell count.
                 for (size_t i = 4096; i < 4096 + 8; ++i) b[i] = '\x7f';
             });
         },
         ""},
        {"another program's table of that name",
         [&] { return raw({"CREATE TABLE settings (name TEXT, data BLOB)"}); }, "not a settings database"},
        {"another program's tables",
         [&] {
             return raw({"CREATE TABLE users (id INTEGER)", "INSERT INTO users VALUES (1)"});
         },
         "not a settings database"},
        {"another program's id",
         [&] {
             return raw({"PRAGMA application_id = 42", "CREATE TABLE settings (key TEXT, value)"});
         },
         "another program's database (application id 42)"},
        {"another format without an id", [&] { return raw({"PRAGMA user_version = 99"}); },
         "format version 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string before = c.make();
        SettingsStore store;
        std::string error;
        ASSERT_TRUE(store.Open(folder, &error)) << error;
        EXPECT_NE(store.SetAsideReason().find(c.reason), std::string::npos) << store.SetAsideReason();
        std::vector<std::string> aside = SetAsideFiles(folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0].rfind(DbPath() + ".damaged-20", 0), 0u) << aside[0];
        EXPECT_EQ(ReadBytes(aside[0]), before);
        EXPECT_EQ(store.TakeSetAsideFile(), aside[0]);
        EXPECT_EQ(store.TakeSetAsideFile(), "");  // told once
        EXPECT_EQ(store.GetString("MapSave_Default", "none"), "none");
        store.SetInt("volume", 1);
        ASSERT_TRUE(store.Save());
        SettingsStore again;
        ASSERT_TRUE(again.Open(folder, &error)) << error;
        EXPECT_EQ(again.GetInt("volume"), 1);
        EXPECT_EQ(again.TakeSetAsideFile(), "");
        EXPECT_EQ(SetAsideFiles(folder).size(), 1u);
    }
}

// A file this build must not touch is refused and left byte for byte: nothing is written to it,
// not even the journal mode, before it has been checked.
TEST_F(SettingsStoreTest, ANewerStoreOrAFolderIsRefusedAndLeftUntouched) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(folder));
        store.SetInt("volume", 3);
        ASSERT_TRUE(store.Save());
    }
    {
        RawDb raw(DbPath());
        raw.Exec("PRAGMA journal_mode = DELETE");
        raw.Exec("PRAGMA user_version = 2");
    }
    std::string before = ReadBytes(DbPath());
    SettingsStore store;
    std::string error;
    EXPECT_FALSE(store.Open(folder, &error));
    EXPECT_EQ(error, "settings store " + DbPath() + ": unknown format version 2");
    EXPECT_EQ(ReadBytes(DbPath()), before);
    EXPECT_FALSE(fs::exists(DbPath() + "-wal"));
    EXPECT_TRUE(SetAsideFiles(folder).empty());
    // The game goes on with defaults, and nothing can be saved over the file.
    store.SetInt("volume", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(DbPath()), before);

    fs::remove(DbPath());
    fs::create_directory(DbPath());
    EXPECT_FALSE(store.Open(folder, &error));
    EXPECT_NE(error.find(DbPath()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(DbPath()));
}

// The store marks its file as this game's own; a file written before the mark existed is taken as
// the game's own by its shape, keeps its values and gets the mark.
TEST_F(SettingsStoreTest, TheFileCarriesTheGamesApplicationId) {
    {
        RawDb raw(DbPath());
        raw.Exec("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
        raw.Exec("INSERT INTO settings VALUES ('volume', 4)");
        raw.Exec("PRAGMA user_version = 1");
    }
    SettingsStore store;
    std::string error;
    ASSERT_TRUE(store.Open(folder, &error)) << error;
    EXPECT_EQ(store.GetInt("volume"), 4);
    EXPECT_EQ(store.TakeSetAsideFile(), "");
    store.Close();
    RawDb raw(DbPath());
    EXPECT_EQ(raw.Column("PRAGMA application_id"), std::vector<std::string>{"1415140179"});
}

TEST_F(SettingsStoreTest, OpenCreatesNestedFolder) {
    SettingsStore store;
    std::string nested = folder + "/a/b/tumbleyard";
    std::string error;
    ASSERT_TRUE(store.Open(nested, &error)) << error;
    EXPECT_EQ(store.FilePath(), nested + "/settings.db");
    EXPECT_TRUE(fs::is_regular_file(nested + "/settings.db"));
}

TEST_F(SettingsStoreTest, SaveBeforeOpenFailsAndKeepsValues) {
    SettingsStore store;
    store.SetInt("a", 1);
    std::string error;
    EXPECT_FALSE(store.Save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(store.HasUnsavedChanges());
}

// The file read again matches what was saved, unsaved changes aside; a change made to the file
// behind the store's back is found and names its key.
TEST_F(SettingsStoreTest, ReadsBackWhatWasSavedAndNamesAnyDifference) {
    struct Case {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"UPDATE settings SET value = 7 WHERE key = 'count'",
         "\"count\" reads back differently from what was saved"},
        {"UPDATE settings SET value = 'x' WHERE key = 'name'",
         "\"name\" reads back differently from what was saved"},
        {"INSERT INTO settings VALUES ('stranger', 1)", "\"stranger\" is in the file but not in the store"},
        {"DELETE FROM settings WHERE key = 'ratio'", "\"ratio\" was saved but is not in the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        std::error_code ec;
        fs::remove_all(folder, ec);
        SettingsStore store;
        ASSERT_TRUE(store.Open(folder));
        store.SetInt("count", 3);
        store.SetString("name", BigValue(5000, 'a'));
        store.SetFloat("ratio", 0.25f);
        ASSERT_TRUE(store.Save());
        std::string error;
        EXPECT_TRUE(store.ReadsBack(&error)) << error;
        // Changes not saved yet are not the file's business.
        store.SetInt("count", 4);
        store.SetInt("unsaved", 1);
        store.DeleteKey("name");
        EXPECT_TRUE(store.ReadsBack(&error)) << error;
        ASSERT_TRUE(store.Save());
        store.SetString("name", BigValue(5000, 'a'));
        store.SetInt("count", 3);
        ASSERT_TRUE(store.Save());
        RawDb(DbPath()).Exec(c.sql);
        EXPECT_FALSE(store.ReadsBack(&error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    SettingsStore closed;
    std::string error;
    EXPECT_FALSE(closed.ReadsBack(&error));
}

TEST(SettingsStoreCurrent, DestroyedStoreIsNoLongerCurrent) {
    EXPECT_EQ(SettingsStore::Current(), nullptr);
    {
        SettingsStore store;
        SettingsStore::SetCurrent(&store);
        EXPECT_EQ(SettingsStore::Current(), &store);
    }
    EXPECT_EQ(SettingsStore::Current(), nullptr);
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name(name) {
        if (const char* v = std::getenv(name)) old = v;
    }
    ~ScopedEnv() { old ? setenv(name, old->c_str(), 1) : unsetenv(name); }
    void Set(const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> old;
};

TEST(SettingsStoreDefaultFolder, FollowsXdgDataHome) {
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    home.Set("/home/player");
    struct Case {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/data/xdg/tumbleyard"},
        {nullptr, "/home/player/.local/share/tumbleyard"},
        {"", "/home/player/.local/share/tumbleyard"},
        {"relative/dir", "/home/player/.local/share/tumbleyard"},  // invalid by XDG: ignored
    };
    for (const Case& c : cases) {
        xdg.Set(c.xdg);
        EXPECT_EQ(SettingsStore::DefaultFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace engine
