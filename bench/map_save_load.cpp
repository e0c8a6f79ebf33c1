// Map saves and loads through the map manager over a real settings store, for a world of about 300
// things (250 blocks, 50 props) and the large one of 2,000 blocks and 500 props; and the full-scene
// screenshot of the large world (1920 x 1080 capture, PNG, Base64 into the store).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/storage/SettingsStore.h"
#include "game/Core/Data/WordSaveData.h"
#include "game/Core/Managers/MapLoader.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/ScreenshotManager.h"

namespace {

using Core::Data::LayerType;

// A runtime with the spawner's containers, the map manager and its loader, and a store in a
// temporary folder; the world stands still (no physics steps), as a save sees it.
struct MapBench {
    MapBench() {
        engine::Log::SetConsoleEnabled(false);
        folder = (std::filesystem::temp_directory_path() / "ty-bench-maps-XXXXXX").string();
        if (!mkdtemp(folder.data())) throw std::runtime_error("mkdtemp");
        store.Open(folder);
        engine::SettingsStore::SetCurrent(&store);
        rt = std::make_unique<engine::Runtime>();
        engine::content::InstallLoaders();
        engine::PhysicsSettings::Current();
        engine::Time::SetTimeScale(0);
        auto* spawner =
            engine::GameObject::Create("ObjectSpawner")->AddComponent<Core::Managers::ObjectSpawner>();
        spawner->blocksParent = engine::GameObject::Create("Blocks")->transform();
        spawner->propsParent = engine::GameObject::Create("Props")->transform();
        auto* go = engine::GameObject::Create("MapManager");
        loader = go->AddComponent<Core::Managers::MapLoader>();
        manager = go->AddComponent<Core::Managers::MapManager>();
        manager->mapData = engine::AssetRef<Core::Data::MapData>(Core::Data::MapData::kShippedPath);
        rt->Tick(0.02);
    }
    ~MapBench() {
        rt.reset();
        engine::SettingsStore::SetCurrent(nullptr);
        store.Close();
        std::filesystem::remove_all(folder);
        engine::Log::SetConsoleEnabled(true);
    }
    // Blocks on a grid from the bottom up, props in rows above them.
    static Core::Data::WordSaveData World(int blocks, int props) {
        Core::Data::WordSaveData data;
        const int blockIds[] = {5001, 5002, 5003, 5004, 5005, 5101, 5102, 5103};
        for (int i = 0; i < blocks; ++i)
            data.blocks.push_back({blockIds[i % 8], -24.5f + static_cast<float>(i % 50),
                                   0.5f + static_cast<float>(i / 50),
                                   i % 7 == 0 ? LayerType::Back : LayerType::Front});
        const int propIds[] = {4001, 4002, 4003};
        for (int i = 0; i < props; ++i)
            data.props.push_back({propIds[i % 3], -24.5f + static_cast<float>(i % 50) + 0.25f,
                                  60.5f + 1.5f * static_cast<float>(i / 50), 101 + i});
        return data;
    }

    std::string folder;
    engine::SettingsStore store;
    std::unique_ptr<engine::Runtime> rt;
    Core::Managers::MapLoader* loader = nullptr;
    Core::Managers::MapManager* manager = nullptr;
};

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({250, 50})->Args({2000, 500})->Unit(benchmark::kMillisecond);
}

// Collect the world, write its text, store it and flush (no screenshot manager).
void BM_MapSave(benchmark::State& state) {
    MapBench bench;
    bench.loader->Load(MapBench::World(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    bench.rt->Tick(0.02);
    for (auto _ : state) bench.manager->SaveCurrentMap();
    state.counters["chars"] = static_cast<double>(bench.manager->CurrentMapJson().size());
}
BENCHMARK(BM_MapSave)->Apply(Sizes);

// Reset to the saved text: clear the world, read the text, instantiate every block and prop, and
// the frame that destroys the old ones.
void BM_MapLoad(benchmark::State& state) {
    MapBench bench;
    bench.loader->Load(MapBench::World(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    bench.manager->SaveCurrentMap();
    bench.rt->Tick(0.02);
    for (auto _ : state) {
        bench.manager->ResetMap();
        bench.rt->Tick(0.02);
    }
}
BENCHMARK(BM_MapLoad)->Apply(Sizes);

// Text to record only (what a corrupt-save check costs before anything is touched).
void BM_MapTextRead(benchmark::State& state) {
    std::string text =
        MapBench::World(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(Core::Data::WordSaveData::FromJson(text, "bench"));
}
BENCHMARK(BM_MapTextRead)->Apply(Sizes);

// The save's picture of the large world: render 1920 x 1080, PNG, Base64, store and flush.
void BM_MapScreenshot(benchmark::State& state) {
    MapBench bench;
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
    bench.loader->Load(MapBench::World(2000, 500));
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
