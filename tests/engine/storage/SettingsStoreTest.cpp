#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

struct DamagedFile {
    const char* name;
    std::optional<std::string> contents;  // nullopt: settings.db is a folder
};

// A file that is not a readable settings database is reported by name and left byte for byte.
TEST_F(SettingsStoreTest, DamagedFileIsReportedAndLeftUntouched) {
    std::string header("SQLite format 3\0", 16);
    const DamagedFile cases[] = {
        {"text", std::string("volume=3\nmute=1\n")},
        {"binary", BigValue(8192, 'z')},
        {"header then garbage", header + BigValue(8192 - 16, 'q')},
        {"folder", std::nullopt},
    };
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(DbPath());
        if (c.contents) {
            std::ofstream(DbPath(), std::ios::binary) << *c.contents;
        } else {
            fs::create_directory(DbPath());
        }
        SettingsStore store;
        std::string error;
        EXPECT_FALSE(store.Open(folder, &error));
        EXPECT_FALSE(store.IsOpen());
        EXPECT_NE(error.find(DbPath()), std::string::npos) << error;
        // The game goes on with defaults, and nothing can be saved over the file.
        EXPECT_EQ(store.GetInt("volume", 5), 5);
        store.SetInt("volume", 1);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(c.contents ? ReadBytes(DbPath()) : "", c.contents.value_or(""));
    }
}

TEST_F(SettingsStoreTest, ForeignDatabaseIsRefused) {
    const char* schemas[] = {
        "CREATE TABLE settings (name TEXT, data BLOB)",  // another program's table of that name
        "PRAGMA user_version = 99",                      // written by a newer format
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        fs::remove(DbPath());
        {
            RawDb raw(DbPath());
            raw.Exec(schema);
        }
        std::string before = ReadBytes(DbPath());
        SettingsStore store;
        std::string error;
        EXPECT_FALSE(store.Open(folder, &error));
        EXPECT_NE(error.find(DbPath()), std::string::npos) << error;
        EXPECT_EQ(ReadBytes(DbPath()), before);
    }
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
