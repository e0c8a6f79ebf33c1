// Map saves and loads through the map manager over a real settings store, for a world of about 300
// things (250 blocks, 50 props) and the large one of 2,000 blocks and 500 props; and the full-scene
// screenshot of the large world (1920 x 1080 capture, PNG, Base64 into the store).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "MapWorldBench.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "game/Core/Managers/ScreenshotManager.h"

namespace {

using bench::MapSizes;
using bench::MapWorldBench;

// Collect the world, write its text, store it and flush (no screenshot manager).
void BM_MapSave(benchmark::State& state) {
    MapWorldBench bench("ty-bench-maps");
    bench.loader->Load(MapWorldBench::World(state));
    bench.rt->Tick(0.02);
    for (auto _ : state) bench.manager->SaveCurrentMap();
    state.counters["chars"] = static_cast<double>(bench.manager->CurrentMapJson().size());
}
BENCHMARK(BM_MapSave)->Apply(MapSizes);

// Reset to the saved text: clear the world, read the text, instantiate every block and prop, and
// the frame that destroys the old ones.
void BM_MapLoad(benchmark::State& state) {
    MapWorldBench bench("ty-bench-maps");
    bench.loader->Load(MapWorldBench::World(state));
    bench.manager->SaveCurrentMap();
    bench.rt->Tick(0.02);
    for (auto _ : state) {
        bench.manager->ResetMap();
        bench.rt->Tick(0.02);
    }
}
BENCHMARK(BM_MapLoad)->Apply(MapSizes);

// Text to record only (what a corrupt-save check costs before anything is touched).
void BM_MapTextRead(benchmark::State& state) {
    std::string text = MapWorldBench::World(state).ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(Core::Data::WordSaveData::FromJson(text, "bench"));
}
BENCHMARK(BM_MapTextRead)->Apply(MapSizes);

// The save's picture of the large world: render 1920 x 1080, PNG, Base64, store and flush.
void BM_MapScreenshot(benchmark::State& state) {
    MapWorldBench bench("ty-bench-maps");
    std::string error;
    auto device = engine::GraphicsDevice::CreateHeadless(640, 360, &error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* go = engine::GameObject::Create("ScreenshotManager");
    auto* shots = go->AddComponent<Core::Managers::ScreenshotManager>();
    auto* camera =
        engine::GameObject::Create("FullSceneCamera", go->transform())->AddComponent<engine::Camera>();
    camera->orthographicSize = 40;
    camera->transform()->SetPosition({0, 40, -10});
    shots->fullSceneCamera = camera;
    bench.loader->Load(MapWorldBench::World(2000, 500));
    bench.rt->Tick(0.02);
    size_t chars = 0;
    for (auto _ : state) {
        auto png = shots->CaptureFullSceneScreenshot();
        if (!png || !shots->SaveScreenshotToSettingStore(*png, "MapScreenshot_Default")) {
            state.SkipWithError("no picture");
            break;
        }
        chars = bench.store.GetString("MapScreenshot_Default").size();
    }
    state.counters["base64_chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_MapScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
