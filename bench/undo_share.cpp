// Undo of a reset and share codes, for a world of about 300 things (250 blocks, 50 props) and the
// large one of 2,000 blocks and 500 props: the snapshot the history takes before a reset, the
// world made anew from it (the undo), and a share code written and read (with its length).
#include <benchmark/benchmark.h>

#include <string>

#include "MapWorldBench.h"
#include "game/Core/Data/ShareCode.h"
#include "game/Core/Data/WordSaveData.h"
#include "game/Core/Managers/WorldThings.h"

namespace {

using bench::MapSizes;
using bench::MapWorldBench;

// What the history keeps before a reset: every thing's record and poses.
void BM_ResetSnapshot(benchmark::State& state) {
    MapWorldBench bench("ty-bench-undo");
    bench.loader->Load(MapWorldBench::World(state));
    bench.rt->Tick(0.02);
    Core::Managers::WorldThings things;
    for (auto _ : state) benchmark::DoNotOptimize(things.CaptureWorld());
}
BENCHMARK(BM_ResetSnapshot)->Apply(MapSizes);

// The undo of a reset: the world cleared and made anew from the snapshot, and the frame that
// destroys the old one.
void BM_UndoReset(benchmark::State& state) {
    MapWorldBench bench("ty-bench-undo");
    bench.loader->Load(MapWorldBench::World(state));
    bench.rt->Tick(0.02);
    Core::Managers::WorldThings things;
    Core::Managers::WorldThings::Snapshot snapshot = things.CaptureWorld();
    for (auto _ : state) {
        things.RestoreWorld(snapshot);
        bench.rt->Tick(0.02);
    }
}
BENCHMARK(BM_UndoReset)->Apply(MapSizes);

void BM_ShareCodeWrite(benchmark::State& state) {
    std::string text = MapWorldBench::World(state).ToJson();
    std::string code;
    for (auto _ : state) code = Core::Data::ShareCode::Encode(text);
    state.counters["text_chars"] = static_cast<double>(text.size());
    state.counters["code_chars"] = static_cast<double>(code.size());
}
BENCHMARK(BM_ShareCodeWrite)->Apply(MapSizes);

// Reading a code to its text and the text to its record (what a paste does before it touches the
// world).
void BM_ShareCodeRead(benchmark::State& state) {
    std::string code = Core::Data::ShareCode::Encode(MapWorldBench::World(state).ToJson());
    for (auto _ : state) {
        Core::Data::ShareCode::Reading r = Core::Data::ShareCode::Decode(code);
        benchmark::DoNotOptimize(Core::Data::WordSaveData::FromJson(r.text, "bench"));
    }
}
BENCHMARK(BM_ShareCodeRead)->Apply(MapSizes);

}  // namespace

BENCHMARK_MAIN();
