// The frame cost of a loaded map by its number of things: blocks on a grid and props dropped in rows
// above them, which fall and pile up. Each size runs 150 untimed frames (the props land and most
// fall asleep, as a map the player left does), then the mean of 100 frames at 60 frames a second
// with physics. This measures where the cap on the things a map may hold (MapLimits.h) sits.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/StepTiming.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/Core/Data/WordSaveData.h"
#include "game/Core/Managers/MapLoader.h"
#include "game/Core/Managers/ObjectSpawner.h"

namespace {

using Core::Data::LayerType;

// A fifth of the things are props (they move); the rest are blocks, as in the shipped maps.
Core::Data::WordSaveData World(int things) {
    Core::Data::WordSaveData data;
    int props = things / 5;
    int blocks = things - props;
    const int blockIds[] = {5001, 5002, 5003, 5004, 5005, 5101, 5102, 5103};
    for (int i = 0; i < blocks; ++i)
        data.blocks.push_back({blockIds[i % 8], -49.5f + static_cast<float>(i % 100),
                               0.5f + static_cast<float>(i / 100),
                               i % 7 == 0 ? LayerType::Back : LayerType::Front});
    const int propIds[] = {4001, 4002, 4003};
    float top = 2.0f + static_cast<float>(blocks / 100);
    for (int i = 0; i < props; ++i)
        data.props.push_back({propIds[i % 3], -49.5f + static_cast<float>(i % 100) + 0.25f,
                              top + 1.5f * static_cast<float>(i / 100), 101 + i});
    return data;
}

void BM_MapFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    {
        engine::Runtime rt;
        engine::content::InstallLoaders();
        engine::PhysicsSettings::Current();
        engine::Time::SetTimeScale(1);
        auto* spawner =
            engine::GameObject::Create("ObjectSpawner")->AddComponent<Core::Managers::ObjectSpawner>();
        spawner->blocksParent = engine::GameObject::Create("Blocks")->transform();
        spawner->propsParent = engine::GameObject::Create("Props")->transform();
        auto* loader = engine::GameObject::Create("MapLoader")->AddComponent<Core::Managers::MapLoader>();
        rt.Tick(0.02);
        loader->Load(World(static_cast<int>(state.range(0))));
        for (auto _ : state) {
            double seconds = bench::SecondsPerStep(150, 100, [&rt] { rt.Tick(1.0 / 60); });
            state.SetIterationTime(seconds);
        }
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_MapFrame)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(3000)
    ->Arg(5000)
    ->Arg(8000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
