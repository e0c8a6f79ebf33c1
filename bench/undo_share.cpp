// Undo of a reset and share codes, for a world of about 300 things (250 blocks, 50 props) and the
// large one of 2,000 blocks and 500 props: the snapshot the history takes before a reset, the
// world made anew from it (the undo), and a share code written and read (with its length).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/storage/SettingsStore.h"
#include "game/Core/Data/ShareCode.h"
#include "game/Core/Data/WordSaveData.h"
#include "game/Core/Managers/MapLoader.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/WorldThings.h"

namespace {

using Core::Data::LayerType;

// The spawner's containers, the map manager and its loader over a store in a temporary folder; the
// world stands still (no physics steps).
struct WorldBench {
    WorldBench() {
        engine::Log::SetConsoleEnabled(false);
        folder = (std::filesystem::temp_directory_path() / "ty-bench-undo-XXXXXX").string();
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
        spawner->roleParent = engine::GameObject::Create("Role")->transform();
        auto* go = engine::GameObject::Create("MapManager");
        loader = go->AddComponent<Core::Managers::MapLoader>();
        go->AddComponent<Core::Managers::MapManager>()->mapData =
            engine::AssetRef<Core::Data::MapData>(Core::Data::MapData::kShippedPath);
        rt->Tick(0.02);
    }
    ~WorldBench() {
        rt.reset();
        engine::SettingsStore::SetCurrent(nullptr);
        store.Close();
        std::filesystem::remove_all(folder);
        engine::Log::SetConsoleEnabled(true);
    }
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
};

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({250, 50})->Args({2000, 500})->Unit(benchmark::kMillisecond);
}

// What the history keeps before a reset: every thing's record and poses.
void BM_ResetSnapshot(benchmark::State& state) {
    WorldBench bench;
    bench.loader->Load(WorldBench::World(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    bench.rt->Tick(0.02);
    Core::Managers::WorldThings things;
    for (auto _ : state) benchmark::DoNotOptimize(things.CaptureWorld());
}
BENCHMARK(BM_ResetSnapshot)->Apply(Sizes);

// The undo of a reset: the world cleared and made anew from the snapshot, and the frame that
// destroys the old one.
void BM_UndoReset(benchmark::State& state) {
    WorldBench bench;
    bench.loader->Load(WorldBench::World(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    bench.rt->Tick(0.02);
    Core::Managers::WorldThings things;
    Core::Managers::WorldThings::Snapshot snapshot = things.CaptureWorld();
    for (auto _ : state) {
        things.RestoreWorld(snapshot);
        bench.rt->Tick(0.02);
    }
}
BENCHMARK(BM_UndoReset)->Apply(Sizes);

void BM_ShareCodeWrite(benchmark::State& state) {
    std::string text =
        WorldBench::World(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).ToJson();
    std::string code;
    for (auto _ : state) code = Core::Data::ShareCode::Encode(text);
    state.counters["text_chars"] = static_cast<double>(text.size());
    state.counters["code_chars"] = static_cast<double>(code.size());
}
BENCHMARK(BM_ShareCodeWrite)->Apply(Sizes);

// Reading a code to its text and the text to its record (what a paste does before it touches the
// world).
void BM_ShareCodeRead(benchmark::State& state) {
    std::string code = Core::Data::ShareCode::Encode(
        WorldBench::World(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).ToJson());
    for (auto _ : state) {
        Core::Data::ShareCode::Reading r = Core::Data::ShareCode::Decode(code);
        benchmark::DoNotOptimize(Core::Data::WordSaveData::FromJson(r.text, "bench"));
    }
}
BENCHMARK(BM_ShareCodeRead)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
