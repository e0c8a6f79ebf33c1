// Cost of SettingsStore::Save with 100 changed keys in a store that also holds a 3 MB screenshot
// and 1,000 other keys (which Save must not touch).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/SettingsStore.h"

namespace {

// Setup, the timed rounds and the items count share this number, so the reported rate stays per
// changed key.
constexpr int kChangedKeys = 100;

void BM_SettingsSave100ChangedKeys(benchmark::State& state) {
    // mkdtemp overwrites the six X characters in place, so the template must end with them and the
    // string must be writable.
    std::string folder = (std::filesystem::temp_directory_path() / "ty-bench-settings-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    {
        // The inner scope destroys the store before remove_all deletes the folder under it.
        engine::SettingsStore store;
        std::string error;
        if (!store.Open(folder, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        store.SetString("screenshot", std::string(3 << 20, 's'));
        for (int i = 0; i < 1000; ++i)
            store.SetString("other" + std::to_string(i), "value " + std::to_string(i));
        for (int i = 0; i < kChangedKeys; ++i) store.SetInt("changed" + std::to_string(i), 0);
        // This untimed save gets the screenshot and the other keys out of the way, so the timed
        // saves have only the changed keys pending.
        store.Save();

        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Counting up before the writes makes each value new: the first round stores 1 over
            // the saved 0.
            ++round;
            for (int i = 0; i < kChangedKeys; ++i) store.SetInt("changed" + std::to_string(i), round);
            state.ResumeTiming();
            if (!store.Save(&error)) {
                state.SkipWithError(error.c_str());
                break;
            }
        }
        state.SetItemsProcessed(state.iterations() * kChangedKeys);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsSave100ChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
