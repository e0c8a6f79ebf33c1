#pragma once
// Shared by the game's tests: a runtime with a settings store in a fresh temporary folder (made
// current for the game code), a quiet console, and helpers for logger markup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/storage/SettingsStore.h"
#include "game/Utils/GameLogger.h"

namespace game_test {

// A settings store in its own temporary folder, current while it lives.
class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ty-game-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        Open();
    }
    ~TempStore() {
        Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Closes and opens the file again: what the next launch of the game sees.
    void Reopen() {
        Close();
        Open();
    }
    engine::SettingsStore& operator*() { return *store; }
    engine::SettingsStore* operator->() { return store.get(); }

    std::string folder;

private:
    void Open() {
        store = std::make_unique<engine::SettingsStore>();
        std::string error;
        if (!store->Open(folder, &error)) throw std::runtime_error(error);
        engine::SettingsStore::SetCurrent(store.get());
    }
    void Close() {
        if (engine::SettingsStore::Current() == store.get()) engine::SettingsStore::SetCurrent(nullptr);
        store.reset();
    }
    std::unique_ptr<engine::SettingsStore> store;
};

// The runtime, a store and a captured log; the wall clock is frozen and released again.
class GameTest : public ::testing::Test {
protected:
    GameTest() { engine::Log::SetConsoleEnabled(false); }
    ~GameTest() override {
        engine::WallClock::Reset();
        engine::Log::SetConsoleEnabled(true);
    }

    TempStore store;
    engine::Runtime rt;
    engine::CaptureLog log;
};

// The exact lines GameLogger writes. Warnings and errors are written in every build; debug and
// info lines only in development builds, so tests check the behaviour behind those instead.
inline std::string DebugLine(const std::string& text) {
    return "<color=#90EE90><b>[DEBUG]</b> " + text + "</color>";
}
inline std::string InfoLine(const std::string& text) {
    return "<color=#90EE90><b>[INFO]</b> " + text + "</color>";
}
inline std::string WarningLine(const std::string& text) {
    return "<color=yellow><b>[WARNING]</b> " + text + "</color>";
}
inline std::string ErrorLine(const std::string& text) {
    return "<color=red><b>[ERROR]</b> " + text + "</color>";
}

}  // namespace game_test
