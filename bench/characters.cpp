// What one character costs to make and to keep: spawning a shipped character (Roles/PlayerBlue)
// among N others already in the world, and the heap it holds, through the whole game stack beside
// raw Box2D making the same six bodies, shapes and five hinges (bench/RawRagdoll.h, limb kick included).
//   spawn   the game: Instantiate and OnSpawn (as the spawner's step does), then the frame that
//           runs its Starts (time scale 0: no physics step), less the same frame without a spawn;
//           raw: the bodies, fixtures, masses and joints of one character in a world of N others
//   memory  heap bytes held per character after N of them are made and have run one frame
// Raw and game rounds alternate (A B A B ...); medians and spreads over the rounds.
// Options: --sizes=0,200,800 --rounds=5 --spawns=20; --hold-exit ends the program as soon as the
// first game world has made its characters and run their frame, its heap held, so that a heap
// profiler's leak report says what the characters hold:
//   heaptrack bench_characters --sizes=800 --rounds=1 --hold-exit; heaptrack_print --print-leaks ...
// Instruction counts of the game's spawns:
//   valgrind --tool=callgrind --toggle-collect='*TimedSpawn*' bench_characters --sizes=200 --rounds=1
#include <box2d/box2d.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "bench/RawRagdoll.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleManager.h"

// Every allocation of the program is counted (the spawn column "allocs").
namespace {
size_t g_allocations = 0;
}
void* operator new(size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;
using Gameplay::Roles::Role;
using Clock = std::chrono::steady_clock;
using bench::BuildRawCharacter;
using bench::RawPart;

constexpr const char* kTemplate = "Roles/PlayerBlue";
constexpr float kSpacing = 1.3f;
bool g_holdExit = false;  // --hold-exit

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Standing places in one row; the spawned ones go above it, apart.
Vector2 RowPlace(int i) {
    return {kSpacing * static_cast<float>(i), 0.2f};
}
Vector2 SpawnPlace(int k) {
    return {kSpacing * static_cast<float>(k), 6.0f};
}

void RawGround(b2World& world, float halfWidth) {
    b2BodyDef def;
    b2Body* ground = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, 0.5f, b2Vec2(halfWidth - 10, -1.5f), 0);
    ground->CreateFixture(&box, 0);
}

struct Round {
    double spawnMicros = 0;  // per spawn
    double allocations = 0;  // per spawn (the game's: with its Start frame)
    double bytesPerCharacter = 0;
};

Round RawRound(const std::vector<RawPart>& rig, int n, int spawns) {
    Round out;
    {
        b2World world(b2Vec2(0, -9.81f));
        RawGround(world, kSpacing * static_cast<float>(n + spawns) + 20);
        world.Step(0.02f, 8, 3);
        size_t before = HeapInUse();
        for (int i = 0; i < n; ++i)
            BuildRawCharacter(world, rig, RowPlace(i), static_cast<int16_t>(-(i + 1)));
        world.Step(0.02f, 8, 3);
        if (n > 0) out.bytesPerCharacter = static_cast<double>(HeapInUse() - before) / n;
        auto start = Clock::now();
        for (int k = 0; k < spawns; ++k)
            BuildRawCharacter(world, rig, SpawnPlace(k), static_cast<int16_t>(-(n + k + 1)));
        out.spawnMicros = Micros(Clock::now() - start) / spawns;
    }
    return out;
}

GameObject* Template() {
    content::InstallLoaders();
    return Templates::Find(kTemplate);
}

Role* SpawnCharacter(GameObject* proto, Vector2 at) {
    Role* role = Instantiate(proto, Vector3{at.x, at.y, 0}, Quaternion::Identity())->GetComponent<Role>();
    role->OnSpawn();
    return role;
}

// One spawn and its Start frame; by name for callgrind's --toggle-collect='*TimedSpawn*'.
[[gnu::noinline]] void TimedSpawn(Runtime& rt, GameObject* proto, Vector2 at) {
    SpawnCharacter(proto, at);
    rt.Tick(0.02);
}

// Spawns and their Start frames, timed together, less as many Start frames without a spawn.
[[gnu::noinline]] void GameSpawns(Runtime& rt, GameObject* proto, int spawns, Round& out) {
    Clock::duration idle{}, busy{};
    size_t idleAllocations = 0, busyAllocations = 0;
    for (int k = 0; k < spawns; ++k) {
        size_t before = g_allocations;
        auto a = Clock::now();
        rt.Tick(0.02);
        auto b = Clock::now();
        size_t between = g_allocations;
        TimedSpawn(rt, proto, SpawnPlace(k));
        auto c = Clock::now();
        idle += b - a;
        busy += c - b;
        idleAllocations += between - before;
        busyAllocations += g_allocations - between;
    }
    out.spawnMicros = std::max(0.0, Micros(busy - idle)) / spawns;
    out.allocations = (static_cast<double>(busyAllocations) - static_cast<double>(idleAllocations)) / spawns;
}

Round GameRound(int n, int spawns) {
    Round out;
    {
        Runtime rt;
        GameObject* proto = Template();
        GameObject* ground = GameObject::Create("Ground");
        float width = 2 * (kSpacing * static_cast<float>(n + spawns) + 20);
        ground->transform()->SetPosition({0.5f * width - 10, -1.5f, 0});
        ground->AddComponent<BoxCollider2D>()->SetSize({width, 1});
        rt.Tick(0.02);
        size_t start = HeapInUse();
        for (int i = 0; i < n; ++i) SpawnCharacter(proto, RowPlace(i));
        rt.Tick(0.02);
        if (n > 0) out.bytesPerCharacter = static_cast<double>(HeapInUse() - start) / n;
        if (g_holdExit) std::_Exit(0);
        Time::SetTimeScale(0);  // the Start frames run no physics step
        GameSpawns(rt, proto, spawns, out);
        Time::SetTimeScale(1);
        Gameplay::Roles::RoleManager::Instance().ClearAll();
    }
    return out;
}

struct Spread {
    double median = 0, min = 0, max = 0;
};

Spread Summarise(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    double median = v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
    return {median, v.front(), v.back()};
}

struct Options {
    std::vector<int> sizes{0, 200, 800};
    int rounds = 5;
    int spawns = 20;
};

bool ReadOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--sizes=", 0) == 0) {
            o.sizes.clear();
            std::string list = a.substr(8);
            for (size_t from = 0; from <= list.size();) {
                size_t comma = std::min(list.find(',', from), list.size());
                if (comma > from)
                    o.sizes.push_back(std::max(0, std::atoi(list.substr(from, comma - from).c_str())));
                from = comma + 1;
            }
        } else if (a.rfind("--rounds=", 0) == 0) {
            o.rounds = std::max(1, std::atoi(a.c_str() + 9));
        } else if (a == "--hold-exit") {
            g_holdExit = true;
        } else if (a.rfind("--spawns=", 0) == 0) {
            o.spawns = std::max(1, std::atoi(a.c_str() + 9));
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ReadOptions(argc, argv, o)) return 1;
    Log::SetConsoleEnabled(false);
    std::vector<RawPart> rig;
    {
        Runtime rt;
        rig = bench::ReadRig(Template());
    }
    std::printf("%5s %24s %24s %7s %7s %12s %12s\n", "N", "raw spawn us (min..max)",
                "game spawn us (min..max)", "ratio", "allocs", "raw B/char", "game B/char");
    for (int n : o.sizes) {
        std::vector<double> rawSpawn, gameSpawn, gameAllocations, rawBytes, gameBytes;
        for (int r = 0; r < o.rounds; ++r) {  // A B A B
            Round a = RawRound(rig, n, o.spawns);
            Round b = GameRound(n, o.spawns);
            rawSpawn.push_back(a.spawnMicros);
            gameSpawn.push_back(b.spawnMicros);
            gameAllocations.push_back(b.allocations);
            rawBytes.push_back(a.bytesPerCharacter);
            gameBytes.push_back(b.bytesPerCharacter);
        }
        Spread a = Summarise(rawSpawn), b = Summarise(gameSpawn);
        char ra[64], ga[64];
        std::snprintf(ra, sizeof ra, "%.1f (%.1f..%.1f)", a.median, a.min, a.max);
        std::snprintf(ga, sizeof ga, "%.1f (%.1f..%.1f)", b.median, b.min, b.max);
        std::printf("%5d %24s %24s %7.1f %7.0f %12.0f %12.0f\n", n, ra, ga,
                    a.median > 0 ? b.median / a.median : 0.0, Summarise(gameAllocations).median,
                    Summarise(rawBytes).median, Summarise(gameBytes).median);
        std::fflush(stdout);
    }
    return 0;
}
