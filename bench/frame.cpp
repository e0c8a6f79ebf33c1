// Whole frames of the game as a player gets them: the World scene with its HUD at 1920x1080,
// drawn with the software renderer, headless (as every scenario and test picture is) or into a
// window (as a desktop without a GPU draws; SDL's dummy video driver stands in for a display).
//
//   BM_StartUp          from nothing to the end of the first frame of the World scene with its
//                       map and HUD built (one cold run per process: content caches start empty).
//   BM_MapFrame         the default map, no characters: frames after it settled.
//   BM_CharacterFrame   N characters (half each side) tapped in and fighting in battle mode:
//                       a minute of frames (update, physics, drawing) after they landed.
//
// Each frame's wall time is kept; the counters give the median, the 99th percentile and the worst
// frame in milliseconds, and the mean is the benchmark's time. Targets: the default map at most
// 8 ms a frame; 100 characters under 16.7 ms at the worst frame of the minute.
//
// TY_BENCH_FRAMES=N measures N frames instead of a minute (for a profiler, which runs far slower);
// TY_BENCH_SHOT=FILE saves the last frame of each character case as a PNG; TY_BENCH_SDL_ONLY=1
// leaves all drawing to SDL's renderer (no direct drawing into the back buffer), for comparison.
// With a display (DISPLAY set, e.g. under Xvfb) the window cases draw with the renderer SDL picks
// for that window, as the game does; the label names it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UISystem.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/UI/Panels/GameHUDPanel.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Frames measured per case: a minute at 60 Hz unless TY_BENCH_FRAMES says otherwise.
int MeasuredFrames(int minute) {
    const char* v = std::getenv("TY_BENCH_FRAMES");
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : minute;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

// The game as the executable starts it with a scene named: settings in a fresh folder, the World
// scene loaded, frames run until its HUD has built its catalogue.
class Game {
public:
    explicit Game(bool window) {
        // Without a display, SDL's dummy video driver gives the window its software framebuffer.
        if (window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "dummy", 0);
        folder_ = std::filesystem::temp_directory_path() / ("ty-bench-frame-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        if (store_.Open(folder_.string())) SettingsStore::SetCurrent(&store_);
        content::InstallLoaders();
        AppConfig config;
        config.width = 1920;
        config.height = 1080;
        config.headless = !window;
        // Headless draws with the software renderer; a window with a display takes what SDL picks.
        config.softwareRenderer = !window || !std::getenv("DISPLAY");
        config.vsync = false;
        ok_ = app_.Start(config, &error_) && SceneManager::LoadScene("World", &error_);
        if (std::getenv("TY_BENCH_SDL_ONLY") && GraphicsDevice::Current())
            GraphicsDevice::Current()->directDrawing = false;
        for (int i = 0; ok_ && i < 600 && !Interactive(); ++i) app_.RunFrame(kFrame);
        if (ok_ && !Interactive()) {
            ok_ = false;
            error_ = "the HUD never came up";
        }
    }
    ~Game() {
        runtime_.ApplicationQuit();
        app_.Shutdown();
        SettingsStore::SetCurrent(nullptr);
        store_.Close();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    static bool Interactive() {
        auto* hud = UI::Panels::GameHUDPanel::Instance();
        return hud && hud->IsActiveAndEnabled() && Core::Managers::ObjectSpawner::Instance();
    }

    // Taps `count` characters in over the play field, in rows above the ground, players and
    // enemies alternating, and turns battle mode on when asked.
    void Spawn(int count, bool battle) {
        auto* spawner = Core::Managers::ObjectSpawner::Instance();
        const char* kinds[] = {"Roles/PlayerBlue", "Roles/EnemyGreen",   "Roles/PlayerRed",
                               "Roles/Zombie",     "Roles/PlayerYellow", "Roles/EnemyPurple"};
        const int perRow = 20;
        for (int i = 0; i < count; ++i) {
            GameObject* proto = Templates::Find(kinds[i % 6]);
            if (!proto) continue;
            Core::Managers::EventBus::Publish(Core::Data::ItemSelectedEvent{proto, {}});
            float x = 620 + 1000.0f * static_cast<float>(i % perRow) / perRow;
            float y = 560 + 110.0f * static_cast<float>(i / perRow);
            spawner->SpawnAtScreen({x, y}, false);
            if (i % perRow == perRow - 1) app_.RunFrame(kFrame);
        }
        if (battle) Core::Managers::EventBus::Publish(Core::Data::BattleModeChangeEvent{true});
    }

    // The frames a case measures (a function of its own, for a profiler to collect only them).
    __attribute__((noinline)) std::vector<double> Measure(int frames) { return Frames(frames); }

    // Wall time of each of `frames` frames.
    std::vector<double> Frames(int frames) {
        std::vector<double> ms;
        ms.reserve(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            auto start = Clock::now();
            app_.RunFrame(kFrame);
            ms.push_back(Ms(Clock::now() - start));
            if (UISystem::Get().lastFramePath() != UISystem::FramePath::Cached) ++uiRedrawn;
        }
        return ms;
    }

    void Shot(const std::string& path) { app_.SaveWindowScreenshot(path); }
    int uiRedrawn = 0;  // frames whose UI was drawn anew (changed, or captured into the cache)

private:
    Runtime runtime_;
    SettingsStore store_;
    App app_{runtime_};
    std::filesystem::path folder_;
    bool ok_ = false;
    std::string error_;
};

// "headless" or "window", with the renderer that drew.
std::string Label(bool window) {
    GraphicsDevice* device = GraphicsDevice::Current();
    std::string name = device ? device->rendererName() : "none";
    return std::string(window ? "window " : "headless ") + name;
}

void Report(benchmark::State& state, const std::vector<double>& ms, int uiRedrawn) {
    double sum = 0;
    for (double m : ms) sum += m;
    state.SetIterationTime(sum / static_cast<double>(ms.size()) / 1000);
    state.counters["p50_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["worst_ms"] = Percentile(ms, 1.0);
    state.counters["ui_redrawn"] = uiRedrawn;
}

void BM_StartUp(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        auto start = Clock::now();
        Game game(state.range(0) != 0);
        if (!game.ok()) {
            state.SkipWithError(game.error().c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    Log::SetConsoleEnabled(true);
    state.SetLabel(state.range(0) ? "window" : "headless");
}
BENCHMARK(BM_StartUp)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MapFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    {
        Game game(state.range(0) != 0);
        if (!game.ok()) {
            state.SkipWithError(game.error().c_str());
            return;
        }
        game.Frames(120);  // the map settles, the HUD's first animations end
        game.uiRedrawn = 0;
        for (auto _ : state) Report(state, game.Measure(MeasuredFrames(600)), game.uiRedrawn);
        state.SetLabel(Label(state.range(0) != 0));
    }
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_MapFrame)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CharacterFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    {
        Game game(state.range(1) != 0);
        if (!game.ok()) {
            state.SkipWithError(game.error().c_str());
            return;
        }
        game.Frames(60);
        game.Spawn(static_cast<int>(state.range(0)), true);
        game.Frames(120);  // they land
        game.uiRedrawn = 0;
        for (auto _ : state) Report(state, game.Measure(MeasuredFrames(3600)), game.uiRedrawn);
        if (const char* shot = std::getenv("TY_BENCH_SHOT")) game.Shot(shot);
        state.counters["characters"] = Gameplay::Roles::RoleManager::Instance().AllRoleCount();
        state.SetLabel(Label(state.range(1) != 0));
    }
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_CharacterFrame)
    ->Args({25, 0})
    ->Args({100, 0})
    ->Args({25, 1})
    ->Args({100, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
