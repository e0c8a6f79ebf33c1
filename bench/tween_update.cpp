// Cost of one frame of the tween runner with many tweens playing: plain scale tweens on separate
// objects, and sequences of three steps with a callback (the button-press shape the UI uses).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_TweenFrame(benchmark::State& state) {
    engine::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::Transform* t = engine::GameObject::Create("t")->transform();
        engine::DOScale(t, 2, 1).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) rt.Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Arg(10000);

void BM_SequenceFrame(benchmark::State& state) {
    engine::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    int calls = 0;
    for (int i = 0; i < n; ++i) {
        engine::Transform* t = engine::GameObject::Create("b")->transform();
        engine::Sequence s = engine::Tweens::NewSequence(t);
        s.Append(engine::DOScale(t, 1.2f, 0.1f))
            .Append(engine::DOScale(t, 1, 0.1f))
            .Join(engine::DOLocalMoveY(t, 0.1f, 0.1f))
            .AppendCallback([&calls] { ++calls; });
        s.SetLoops(-1);
    }
    for (auto _ : state) rt.Tick(1.0 / 60);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequenceFrame)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
