#pragma once
// Saves the current settings store when the application quits or goes to the background, so a
// phone killing the app in the background loses nothing that was set before.
namespace engine {

class SettingsStore;

// Installs the saver into the current Runtime (once; later calls do nothing).
void InstallSettingsAutoSave();

}  // namespace engine
