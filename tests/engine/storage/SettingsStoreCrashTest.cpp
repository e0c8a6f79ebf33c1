// A process killed in the middle of Save() leaves the last saved state, exactly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StoreTestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using SettingsStoreCrashTest = test::StoreTestFolder;

constexpr int kKeys = 100;
constexpr int kRowsBeforeKill = 60;

std::string Padding(size_t size, char c) {
    return std::string(size, c);
}

// The saved state: strings, ints and one large value.
std::map<std::string, std::string> SavedState() {
    std::map<std::string, std::string> state;
    for (int i = 0; i < kKeys; ++i) state["key" + std::to_string(i)] = "old " + std::to_string(i);
    state["screenshot"] = Padding(3 << 20, 'o');
    return state;
}

// Runs in the child: rewrites every key with values large enough that SQLite spills uncommitted
// pages into the write-ahead log, and dies by SIGKILL from inside Save after some rows.
[[noreturn]] void ChildSavesAndIsKilled(const std::string& folder) {
    SettingsStore store;
    if (!store.Open(folder)) _exit(2);
    for (int i = 0; i < kKeys; ++i) store.SetString("key" + std::to_string(i), Padding(200 << 10, 'n'));
    store.SetString("screenshot", Padding(4 << 20, 'n'));
    store.SetInt("coins", 999);
    for (int i = 0; i < 10; ++i) store.DeleteKey("key" + std::to_string(i * 7));
    int rows = 0;
    store.SetSaveRowObserver([&rows](const std::string&) {
        if (++rows == kRowsBeforeKill) raise(SIGKILL);
    });
    store.Save();
    _exit(3);  // Save finished: the kill never happened
}

TEST_F(SettingsStoreCrashTest, KillDuringSaveKeepsLastSavedState) {
    const auto state = SavedState();
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(folder));
        for (const auto& [key, value] : state) store.SetString(key, value);
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Save());
    }
    ASSERT_FALSE(fs::exists(DbPath() + "-wal"));  // a clean close folds the log into the file

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) ChildSavesAndIsKilled(folder);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // The kill landed after uncommitted pages reached the log, not before Save began writing.
    ASSERT_TRUE(fs::exists(DbPath() + "-wal"));
    EXPECT_GT(fs::file_size(DbPath() + "-wal"), 1u << 20);

    SettingsStore store;
    std::string error;
    ASSERT_TRUE(store.Open(folder, &error)) << error;
    for (const auto& [key, value] : state) {
        ASSERT_TRUE(store.HasKey(key)) << key;
        EXPECT_TRUE(store.GetString(key) == value) << key;
    }
    EXPECT_EQ(store.GetInt("coins"), 5);
    // Nothing else: the half-written transaction added no key.
    for (int i = 0; i < kKeys; ++i) EXPECT_TRUE(store.HasKey("key" + std::to_string(i)));
    EXPECT_FALSE(store.HasKey("key100"));

    // And the store goes on working from there.
    store.SetInt("coins", 6);
    ASSERT_TRUE(store.Save(&error)) << error;
    ASSERT_TRUE(store.Open(folder));
    EXPECT_EQ(store.GetInt("coins"), 6);
    EXPECT_EQ(store.GetString("key0"), "old 0");
}

}  // namespace
}  // namespace engine
