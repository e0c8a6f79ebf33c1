// The current store is saved when the application quits or is paused, not on resume.
#include <gtest/gtest.h>

#include "StoreTestFolder.h"
#include "engine/core/Runtime.h"
#include "engine/storage/SettingsAutoSave.h"
#include "engine/storage/SettingsStore.h"

namespace engine::test {

// Each step changes one key in an open store, sends one application event, then checks the unsaved
// flag and a second store on the same folder to see whether the change reached the disk.
class SettingsAutoSaveTest : public StoreTestFolder {};

TEST_F(SettingsAutoSaveTest, PauseAndQuitSaveTheCurrentStore) {
    struct Step {
        std::string what;
        bool saved;
    } steps[] = {{"resume", false}, {"pause", true}, {"quit", true}};
    for (const Step& s : steps) {
        Runtime rt;
        InstallSettingsAutoSave();
        SettingsStore store;
        ASSERT_TRUE(store.Open(folder));
        SettingsStore::SetCurrent(&store);
        // The folder outlives the steps, so each writes its own name: quit must replace the
        // "pause" left before it.
        store.SetString("step", s.what);
        if (s.what == "quit")
            rt.ApplicationQuit();
        else
            rt.ApplicationPause(s.what == "pause");
        EXPECT_EQ(store.HasUnsavedChanges(), !s.saved) << s.what;
        // Close drops unsaved changes, so it cannot hide a missing save.
        store.Close();
        SettingsStore reopened;
        ASSERT_TRUE(reopened.Open(folder));
        EXPECT_EQ(reopened.GetString("step") == s.what, s.saved) << s.what;
    }
}

}  // namespace engine::test
