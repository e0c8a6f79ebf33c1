// The game executable: parses the command line, opens the window (or runs headless), starts the
// named scene and runs the main loop, a scenario, or a fixed number of frames.
#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TY_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TY_ADDRESS_SANITIZER
#define TY_ADDRESS_SANITIZER 0
#endif
#if TY_ADDRESS_SANITIZER
// The sanitizer runtime's count of live heap bytes (GCC does not ship the header that declares it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/data/ContentPaths.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/DesktopHostDrawer.h"
#include "engine/platform/ScenarioPlayer.h"
#include "engine/platform/SessionRecorder.h"
#include "engine/platform/SessionReplayer.h"
#include "engine/platform/WorldPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/SettingsAutoSave.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ScreenText.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/WorldCheck.h"
#include "game/Core/Managers/WorldState.h"

namespace {

using namespace engine;

// Loads the scene, or, when that fails, reports why and starts an empty one with a camera so the
// window still shows something.
void StartScene(const std::string& name) {
    std::string err;
    if (!name.empty() && SceneManager::LoadScene(name, &err)) return;
    if (name.empty())
        Log::Warning("no scene named: starting an empty scene");
    else
        Log::Error("cannot load scene '" + name + "': " + err + "; starting an empty scene");
    SceneManager::CreateScene(name.empty() ? "Empty" : name);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
}

// Prints the world hash ("world hash: 0123456789abcdef") and, with a path, writes the dump there.
bool WorldDump(const std::string& path, std::string* error) {
    std::printf("world hash: %s\n", Core::Managers::WorldState::HashText().c_str());
    std::fflush(stdout);
    if (path.empty()) return true;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return WriteFileAtomic(path, Core::Managers::WorldState::DumpJson() + "\n", error);
}

// FNV-1a (64 bits) of a text, as 16 hexadecimal digits.
std::string TextHash(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// The process's resident memory in kilobytes (0 where /proc is not there).
long ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The bytes the program has allocated and not yet freed, in kilobytes: unlike the resident size it
// does not count memory the allocator keeps after a free (glibc's arenas, the sanitizer's quarantine),
// so its growth over a long run is what the program itself holds on to.
long HeapKilobytes() {
#if TY_ADDRESS_SANITIZER
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

// The world's consistency checked after every second of play once a scenario asks for it; each
// failure is an error line, and the count is printed at the end ("world checks: 300 run, 0 failed").
struct SteadyCheck {
    bool on = false;
    double next = 0;
    int run = 0;
    int failed = 0;

    void Start() {
        on = true;
        next = Time::unscaledTimeAsDouble() + 1.0;
    }
    void AfterFrame() {
        if (!on || Time::unscaledTimeAsDouble() + 1e-6 < next) return;
        next += 1.0;
        Check();
    }
    bool Check() {
        ++run;
        std::string error;
        if (Core::Managers::WorldCheck::Run(&error)) return true;
        ++failed;
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", Time::unscaledTimeAsDouble());
        Log::Error(std::string("world check at ") + at + " s: " + error);
        return false;
    }
    void Report() const {
        if (run == 0) return;
        std::printf("world checks: %d run, %d failed\n", run, failed);
        std::fflush(stdout);
    }
};

bool Screenshot(App& app, const std::string& path, bool window) {
    std::string err;
    if (window ? app.SaveWindowScreenshot(path, &err) : app.SaveScreenshot(path, 0, 0, &err)) {
        Log::Info("screenshot: " + path);
        return true;
    }
    Log::Error("screenshot failed: " + err);
    return false;
}

// --- recorded sessions ---------------------------------------------------------------------

// The host's settings as a session keeps them: "--host KEY=VALUE" pairs as they are, and each
// "--host-config FILE" as the file's text ("--host-json TEXT"), so a replay never reads a file that
// may have changed since.
bool HostSettingsToKeep(const std::vector<std::string>& args, std::vector<std::string>& out,
                        std::string* error) {
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] != "--host-config") {
            out.insert(out.end(), {args[i], args[i + 1]});
            continue;
        }
        auto text = ReadTextFile(args[i + 1], error);
        if (!text) return false;
        out.insert(out.end(), {"--host-json", *text});
    }
    return true;
}

bool ApplyHostSettings(DesktopHostConfig& config, const std::vector<std::string>& args, std::string* error) {
    if (args.size() % 2) return *error = "the host settings come in pairs", false;
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& kind = args[i];
        bool ok = kind == "--host" ? config.ApplySetting(args[i + 1], error)
                  : kind == "--host-json"
                      ? config.ApplyJsonText(args[i + 1], "the recorded host settings", error)
                      : (*error = "unknown host setting '" + kind.substr(0, 20) + "'", false);
        if (!ok) return false;
    }
    return true;
}

// Every setting the world may read; the maps' screenshots only show in the map panel and can be
// megabytes, so they stay out.
std::vector<std::pair<std::string, SessionSetting>> SettingsToKeep(const SettingsStore& store) {
    std::vector<std::pair<std::string, SessionSetting>> out;
    for (auto& [key, value] : store.Entries())
        if (key.rfind("MapScreenshot_", 0) != 0) out.emplace_back(key, value);
    return out;
}

// A replay starts from the settings its session started from.
void RestoreSettings(SettingsStore& store, const SessionRecording& recording) {
    store.DeleteAll();
    for (const auto& [key, value] : recording.settings) store.SetValue(key, value);
    store.Save();
}

// A seed from the clock when none is given.
uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::fmod(WallClock::NowSecondsPrecise() * 1e6, 4294967296.0));
}

void PrintLine(const std::string& line) {
    if (line.empty()) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string HashNow() {
    return Core::Managers::WorldState::HashText();
}

// A fresh folder for a replay's settings, so that a replay never touches the player's own.
std::string TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumbleyard-replay-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Plays every frame of the recording; false when the app quit first or a second came out
// differently from the recording.
bool RunReplay(App& app, SessionReplayer& replayer) {
    app.events().SetForwardInput(false);
    uint64_t frame = 0;
    for (; frame < replayer.frames(); ++frame) {
        if (!app.RunFrame(replayer.BeforeFrame(frame))) break;
        PrintLine(replayer.AfterFrame(frame));
    }
    for (const std::string& m : replayer.mismatches()) std::fprintf(stderr, "replay: %s\n", m.c_str());
    if (frame < replayer.frames())
        std::fprintf(stderr, "replay: the game quit at frame %llu\n", (unsigned long long)frame);
    std::printf("replay: %llu frames, %s\n", (unsigned long long)frame,
                replayer.mismatches().empty() ? "every second as recorded" : "some seconds differ");
    return frame == replayer.frames() && replayer.mismatches().empty();
}

int Run(const CommandLine& cl) {
    if (!cl.contentDir.empty()) SetContentDir(cl.contentDir);
    if (cl.asRelease) Log::SetActAsRelease(true);

    std::unique_ptr<Scenario> scenario;
    if (!cl.scenario.empty()) {
        std::string err;
        auto sc = Scenario::Load(cl.scenario, &err);
        if (!sc) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 2;
        }
        scenario = std::make_unique<Scenario>(std::move(*sc));
    }

    std::optional<SessionRecording> replay;
    if (!cl.replay.empty()) {
        std::string err;
        replay = SessionRecording::Load(cl.replay, &err);
        if (!replay) {
            std::fprintf(stderr, "tumbleyard: %s\n", err.c_str());
            return 2;
        }
    }
    const std::string dataDir = !cl.dataDir.empty() ? cl.dataDir
                                : replay            ? TempDataDir()
                                                    : SettingsStore::DefaultFolder();

    Runtime runtime;
    SettingsStore store;
    {
        std::string err;
        if (store.Open(dataDir, &err))
            SettingsStore::SetCurrent(&store);
        else
            Log::Warning("settings are not kept: " + err);
    }
    if (replay && store.IsOpen()) RestoreSettings(store, *replay);
    content::InstallLoaders();
    InstallSettingsAutoSave();
    // World taps find the collider under the finger.
    WorldPointer::SetPicker([](Vector2 world) -> GameObject* {
        Collider2D* c = Physics2D::OverlapPoint(world);
        return c ? c->gameObject() : nullptr;
    });

    // The desktop plays the phone's Android side: adverts, toasts, exit, the back key.
    DesktopHostConfig hostConfig;
    std::vector<std::string> hostKept;
    {
        std::string err;
        bool ok = replay ? ApplyHostSettings(hostConfig, replay->hostArgs, &err)
                         : HostSettingsToKeep(cl.hostArgs, hostKept, &err) &&
                               ApplyHostSettings(hostConfig, hostKept, &err);
        if (!ok) {
            std::fprintf(stderr, "tumbleyard: %s\n", err.c_str());
            return 2;
        }
    }
    DesktopHost host(hostConfig);
    AndroidBridge::SetCurrent(&host);

    AppConfig config;
    config.headless = cl.headless;
    config.softwareRenderer = cl.software;
    config.vsync = cl.vsync;
    if (scenario && scenario->hasSize) {
        config.width = scenario->width;
        config.height = scenario->height;
    }
    if (cl.width > 0) {
        config.width = cl.width;
        config.height = cl.height;
    }
    if (scenario) config.headlessFrameSeconds = scenario->frameSeconds;
    if (cl.frameTime > 0) config.headlessFrameSeconds = cl.frameTime;
    if (replay) {
        config.width = replay->width;
        config.height = replay->height;
        config.headlessFrameSeconds = replay->frameSeconds;
    }

    // A session's wall clock is its own from the start (what the start-up scene reads too): it
    // moves by the recorded frames' lengths, and the app leaves a clock set before it alone.
    const bool session = replay || !cl.record.empty();
    const double clockStart = replay ? replay->wallClock : double(WallClock::NowUnixSeconds());
    const int clockOffset = replay ? replay->utcOffsetMinutes : WallClock::LocalUtcOffsetMinutes();
    if (session) WallClock::SetFixed(clockStart, clockOffset);

    App app(runtime);
    std::string err;
    if (!app.Start(config, &err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    // The host's toasts are written in the game's font, Chinese included.
    DesktopHostDrawer hostDrawer(host.overlays(), ScreenTextPainter());
    RenderSystem::Get().AddScreenDrawer(&hostDrawer);
    // Headless replays that only need their pictures skip drawing the frames in between.
    if (cl.picturesOnly && app.headless()) RenderSystem::Get().drawToBackBuffer = false;
    // Without a scene named, the game starts as it does on a phone: the start-up scene, which
    // loads the world behind its loading bar.
    std::string scene = !cl.scene.empty() ? cl.scene : scenario ? scenario->scene : std::string();
    if (scene.empty() && !scenario) scene = "Startup";
    if (replay) scene = replay->scene;

    // One seed for every random draw of the run. A session (recorded or replayed) seeds before the
    // scene starts and again before the first frame, where a scenario seeds too; a scenario's own
    // seed wins, since its player seeds with it there.
    const uint64_t seed = replay                          ? replay->seed
                          : scenario && scenario->hasSeed ? scenario->seed
                          : cl.hasSeed                    ? cl.seed
                                                          : ClockSeed();
    if (session || cl.hasSeed) Random::InitState(seed);
    StartScene(scene);
    if (session || cl.hasSeed) Random::InitState(seed);

    std::unique_ptr<SessionRecorder> recorder;
    if (!cl.record.empty()) {
        SessionRecording start;
        start.seed = seed;
        start.scene = scene;
        start.width = Screen::width();
        start.height = Screen::height();
        start.dpi = Screen::dpi();
        start.frameSeconds = app.headless() ? config.headlessFrameSeconds : 1.0 / 60;
        start.wallClock = clockStart;
        start.utcOffsetMinutes = clockOffset;
        start.hostArgs = hostKept;
        if (store.IsOpen()) start.settings = SettingsToKeep(store);
        recorder = std::make_unique<SessionRecorder>(std::move(start), HashNow);
        app.beforeFrame = [&recorder](int frame, double seconds) { recorder->BeforeFrame(frame, seconds); };
        std::printf("session seed: %llu\n", static_cast<unsigned long long>(seed));
    }

    bool ok = true;
    bool shotTaken = false;
    app.afterFrame = [&](int frame) {
        if (recorder) PrintLine(recorder->AfterFrame(static_cast<uint64_t>(frame - 1)));
        if (!cl.screenshot.empty() && frame == cl.screenshotFrame) {
            ok = Screenshot(app, cl.screenshot, cl.screenshotWindow) && ok;
            shotTaken = true;
        }
    };
    SteadyCheck steadyCheck;
    if (scenario) {
        auto previousHook = app.afterFrame;
        app.afterFrame = [&steadyCheck, previousHook](int frame) {
            if (previousHook) previousHook(frame);
            steadyCheck.AfterFrame();
        };
        ScenarioPlayer player(*scenario, app);
        // {"call": "CheckWorld"} checks the world's consistency now; {"call": "CheckWorld", "arg":
        // "every second"} also after every second of play from then on, each failure an error line
        // that fails the run.
        player.RegisterCall("CheckWorld", [&steadyCheck](const std::string& arg, std::string* error) {
            if (arg == "every second") {
                steadyCheck.Start();
            } else if (!arg.empty()) {
                *error = "expected no argument or \"every second\", got \"" + arg + "\"";
                return false;
            }
            if (steadyCheck.Check()) return true;
            *error = "the world is not consistent";
            return false;
        });
        // {"call": "WindowScreenshot", "arg": "FILE"}: the whole window with the interface, where a
        // screenshot step shows the world only.
        player.RegisterCall("WindowScreenshot", [&app](const std::string& path, std::string* error) {
            std::error_code ec;
            std::filesystem::path parent = std::filesystem::path(path).parent_path();
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            if (!app.SaveWindowScreenshot(path, error)) return false;
            Log::Info("screenshot: " + path);
            return true;
        });
        // {"call": "WorldHash"} prints the hash; {"call": "WorldDump", "arg": "FILE"} also writes the
        // world's objects as JSON, so a run can be checked and compared from outside.
        player.RegisterCall("WorldHash",
                            [](const std::string&, std::string* error) { return WorldDump("", error); });
        player.RegisterCall(
            "WorldDump", [](const std::string& path, std::string* error) { return WorldDump(path, error); });
        // {"call": "SoakReport"}: one line of the soak driver's record (tools/soak/soak.py).
        player.RegisterCall("SoakReport", [](const std::string&, std::string*) {
            std::printf("soak: time=%.1f hash=%s %s rss_kb=%ld heap_kb=%ld\n", Time::unscaledTimeAsDouble(),
                        Core::Managers::WorldState::HashText().c_str(),
                        Core::Managers::WorldState::CountText().c_str(), ResidentKilobytes(),
                        HeapKilobytes());
            std::fflush(stdout);
            return true;
        });
        // {"call": "SaveMap"}: saves the current map as the map panel does, printing the FNV-1a hash
        // of the map text before ("map saving: H") and after ("map saved: H"); the kill test
        // (tools/kill/kill_test.py) checks the store against them.
        player.RegisterCall("SaveMap", [](const std::string&, std::string* error) {
            Core::Managers::MapManager* maps = Core::Managers::MapManager::Instance();
            if (!maps || !maps->mapLoader) {
                *error = "no map manager";
                return false;
            }
            std::string text = maps->mapLoader->CollectMapData().ToJson();
            std::printf("map saving: %s\n", TextHash(text).c_str());
            std::fflush(stdout);
            if (!maps->SaveCurrentMap()) {
                *error = "the map was not saved";
                return false;
            }
            std::printf("map saved: %s\n", TextHash(text).c_str());
            std::fflush(stdout);
            return true;
        });
        ok = player.Run() && ok;
        for (const std::string& e : player.errors()) std::fprintf(stderr, "%s\n", e.c_str());
        if (cl.frames > 0) app.Run(cl.frames);
        steadyCheck.Report();
        if (steadyCheck.failed > 0) ok = false;
    } else if (replay) {
        SessionReplayer replayer(std::move(*replay), HashNow);
        ok = RunReplay(app, replayer) && ok;
    } else {
        app.Run(cl.frames);
    }
    if (recorder) {
        std::string saveError;
        const SessionRecording& done = recorder->Finish(static_cast<uint64_t>(app.framesRun()));
        if (done.Save(cl.record, &saveError)) {
            std::printf("session recorded: %s (%llu frames)\n", cl.record.c_str(),
                        static_cast<unsigned long long>(done.frames));
        } else {
            Log::Error("the session was not recorded: " + saveError);
            ok = false;
        }
        recorder.reset();
    }
    if (!cl.screenshot.empty() && !shotTaken) ok = Screenshot(app, cl.screenshot, cl.screenshotWindow) && ok;
    if (!cl.worldDump.empty()) {
        std::string dumpError;
        if (!WorldDump(cl.worldDump, &dumpError)) {
            Log::Error("world dump failed: " + dumpError);
            ok = false;
        }
    }
    runtime.ApplicationQuit();
    RenderSystem::Get().RemoveScreenDrawer(&hostDrawer);
    app.Shutdown();
    if (store.IsOpen()) store.Save();
    if (replay && cl.dataDir.empty() && !dataDir.empty()) {
        store.Close();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl = CommandLine::Parse(argc, argv);
    if (cl.help) {
        std::printf("%s", CommandLine::HelpText("tumbleyard").c_str());
        return 0;
    }
    if (!cl.errors.empty()) {
        for (const std::string& e : cl.errors) std::fprintf(stderr, "tumbleyard: %s\n", e.c_str());
        std::fprintf(stderr, "%s", CommandLine::HelpText("tumbleyard").c_str());
        return 2;
    }
    return Run(cl);
}
