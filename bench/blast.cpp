// Blasts in a full world: 1,000 crates resting on 1,000 stone blocks (the shipped templates, 20
// shelves of 50), with an atomic bomb going off in the middle, or a chain of 20 grenades set off
// from one end. Each run builds the world, lets the crates settle and sleep, then times every frame
// (1/60 s, one fixed step each) for 3 s from the trigger: the frame that explodes, the frames after
// it while debris flies and fades, and the same frames of the same world with no blast. Five runs;
// the table gives the median and the largest of each figure in ms.
//
//   build/release/bench/bench_blast [grenades|atomic|none]    only the cases whose name has that text
//   BLAST_FRAMES=1 build/release/bench/bench_blast grenades   also lists every frame over 2 ms (and the
//                                                            steady-clock span of those over 20 ms, for a
//                                                            profiler attached once "settled" shows)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/Gameplay/Explosives/ExplosiveBase.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;
constexpr int kColumns = 50;
constexpr int kShelves = 20;
constexpr int kRuns = 5;
constexpr int kFramesAfter = 180;  // 3 s

enum class Blast { None, Atomic, GrenadeChain };

GameObject* Make(const char* name, Vector2 at) {
    return Instantiate(Templates::Find(name), Vector3{at.x, at.y, 0}, Quaternion::Identity());
}

// Shelf k is a row of stone blocks at y = 3k with a crate resting on each.
void BuildWorld() {
    for (int k = 0; k < kShelves; ++k)
        for (int i = 0; i < kColumns; ++i) {
            float x = static_cast<float>(i) - kColumns / 2 + 0.5f;
            float y = 3.0f * static_cast<float>(k);
            Make("Blocks/Stone", {x, y});
            Make("Props/Crate", {x, y + 1.0f});
        }
}

// The explosive(s) to set off, placed once the crates sleep.
std::vector<Gameplay::Explosives::ExplosiveBase*> Place(Blast blast) {
    std::vector<Gameplay::Explosives::ExplosiveBase*> out;
    if (blast == Blast::Atomic) {
        out.push_back(Make("Explosives/AtomicBomb", {0.5f, 3.0f * kShelves / 2 + 1.8f})
                          ->GetComponent<Gameplay::Explosives::ExplosiveBase>());
    } else if (blast == Blast::GrenadeChain) {
        // On one shelf, over the crates, each within the next one's reach.
        for (int i = 0; i < 20; ++i)
            out.push_back(
                Make("Explosives/Grenade", {-12.0f + 1.2f * static_cast<float>(i), 3.0f * 10 + 1.75f})
                    ->GetComponent<Gameplay::Explosives::ExplosiveBase>());
    }
    return out;
}

struct Run {
    double trigger = 0;  // ms of the frame that explodes
    double after = 0;    // mean ms of the frames after it
    double worst = 0;    // largest ms of any frame from the trigger on
};

Run Measure(Blast blast, uint64_t seed) {
    Runtime rt;
    Random::InitState(seed);
    BuildWorld();
    for (int i = 0; i < 240; ++i) rt.Tick(kFrame);  // settle and sleep
    if (std::getenv("BLAST_FRAMES")) {
        std::printf("  settled\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::seconds(1));  // time for a profiler to attach
    }
    std::vector<Gameplay::Explosives::ExplosiveBase*> bombs = Place(blast);
    for (auto* b : bombs) b->OnSpawn();  // armed before the first frame, the way a tap arms them
    std::vector<double> frames;
    for (int f = 0; f <= kFramesAfter; ++f) {
        auto start = std::chrono::steady_clock::now();
        if (f == 0 && !bombs.empty()) bombs.front()->Explode(0);
        rt.Tick(kFrame);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (std::getenv("BLAST_FRAMES") && frames.back() > 20)
            std::printf(
                "  slow frame %d: %.6f to %.6f\n", f,
                std::chrono::duration<double>(start.time_since_epoch()).count(),
                std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
    }
    if (std::getenv("BLAST_FRAMES"))
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i] > 2) std::printf("  frame %zu: %.2f ms\n", i, frames[i]);
    Run r;
    r.trigger = frames.front();
    double sum = 0;
    for (size_t i = 1; i < frames.size(); ++i) sum += frames[i];
    r.after = sum / static_cast<double>(frames.size() - 1);
    r.worst = *std::max_element(frames.begin(), frames.end());
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";  // e.g. "grenades": just the cases that name it
    setenv("SDL_AUDIODRIVER", "dummy", 0);             // blasts play sounds; no device is needed to time them
    Log::SetConsoleEnabled(false);
    content::InstallLoaders();
    std::printf("%d crates on %d stone blocks; frames of %.1f ms; %d runs (median / max)\n\n",
                kColumns * kShelves, kColumns * kShelves, kFrame * 1000, kRuns);
    std::printf("%-16s %22s %22s %22s\n", "blast", "trigger frame ms", "frames after ms", "worst frame ms");
    const std::pair<const char*, Blast> cases[] = {
        {"none", Blast::None}, {"atomic bomb", Blast::Atomic}, {"20 grenades", Blast::GrenadeChain}};
    for (auto [name, blast] : cases) {
        if (!only.empty() && std::string(name).find(only) == std::string::npos) continue;
        std::vector<double> trigger, after, worst;
        for (int run = 0; run < kRuns; ++run) {
            Run r = Measure(blast, 11 + static_cast<uint64_t>(run));
            trigger.push_back(r.trigger);
            after.push_back(r.after);
            worst.push_back(r.worst);
        }
        std::printf("%-16s %10.3f / %9.3f %10.3f / %9.3f %10.3f / %9.3f\n", name, Median(trigger),
                    *std::max_element(trigger.begin(), trigger.end()), Median(after),
                    *std::max_element(after.begin(), after.end()), Median(worst),
                    *std::max_element(worst.begin(), worst.end()));
    }
    std::printf("\ntarget: no frame from the trigger on over 8 ms\n");
    return 0;
}
