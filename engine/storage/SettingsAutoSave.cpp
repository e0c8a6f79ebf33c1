/*
 * Registers a runtime subsystem that writes unsaved settings to disk when the application quits or
 * is paused.
 */
#include "engine/storage/SettingsAutoSave.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {
class SettingsAutoSaver : public Subsystem {
public:
    void OnApplicationQuit() override { SaveNow("quit"); }
    void OnApplicationPause(bool paused) override {
        if (paused) SaveNow("pause");
    }

private:
    static void SaveNow(const char* why) {
        // The store is looked up at each event, so it may be set or replaced after installation;
        // with none, the event passes quietly.
        SettingsStore* store = SettingsStore::Current();
        if (!store || !store->IsOpen() || !store->HasUnsavedChanges()) return;
        std::string err;
        if (!store->Save(&err)) Log::Error(std::string("settings not saved at ") + why + ": " + err);
    }
};
}  // namespace

void InstallSettingsAutoSave() { Runtime::Current().GetOrCreateSubsystem<SettingsAutoSaver>(); }

}  // namespace engine
