// What one character costs to make and to keep: spawning a shipped character (Roles/PlayerBlue)
// among N others already in the world, and the heap it holds, through the whole game stack beside
// raw Box2D making the same six bodies, shapes and five hinges (bench/RawRagdoll.h, limb kick included).
//   spawn   the game: Instantiate and OnSpawn (as the spawner's step does), then the frame that
//           runs its Starts (time scale 0: no physics step), less the same frame without a spawn;
//           raw: the bodies, fixtures, masses and joints of one character in a world of N others
//   memory  heap bytes held per character after N of them are made and have run one frame
// Raw and game rounds alternate (A B A B ...); medians and spreads over the rounds.
// Options: --sizes=0,200,800 --rounds=5 --spawns=20.
#include <box2d/box2d.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

namespace {

using namespace engine;
using Gameplay::Roles::Role;
using Clock = std::chrono::steady_clock;
using bench::BuildRawCharacter;
using bench::RawPart;

constexpr const char* kTemplate = "Roles/PlayerBlue";
constexpr float kSpacing = 1.3f;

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

// Spawns and their Start frames, timed together, less as many Start frames without a spawn.
[[gnu::noinline]] double GameSpawns(Runtime& rt, GameObject* proto, int spawns) {
    Clock::duration idle{}, busy{};
    for (int k = 0; k < spawns; ++k) {
        auto a = Clock::now();
        rt.Tick(0.02);
        auto b = Clock::now();
        SpawnCharacter(proto, SpawnPlace(k));
        rt.Tick(0.02);
        auto c = Clock::now();
        idle += b - a;
        busy += c - b;
    }
    return std::max(0.0, Micros(busy - idle)) / spawns;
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
        Time::SetTimeScale(0);  // the Start frames run no physics step
        out.spawnMicros = GameSpawns(rt, proto, spawns);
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
    std::printf("%5s %24s %24s %7s %12s %12s\n", "N", "raw spawn us (min..max)", "game spawn us (min..max)",
                "ratio", "raw B/char", "game B/char");
    for (int n : o.sizes) {
        std::vector<double> rawSpawn, gameSpawn, rawBytes, gameBytes;
        for (int r = 0; r < o.rounds; ++r) {  // A B A B
            Round a = RawRound(rig, n, o.spawns);
            Round b = GameRound(n, o.spawns);
            rawSpawn.push_back(a.spawnMicros);
            gameSpawn.push_back(b.spawnMicros);
            rawBytes.push_back(a.bytesPerCharacter);
            gameBytes.push_back(b.bytesPerCharacter);
        }
        Spread a = Summarise(rawSpawn), b = Summarise(gameSpawn);
        char ra[64], ga[64];
        std::snprintf(ra, sizeof ra, "%.1f (%.1f..%.1f)", a.median, a.min, a.max);
        std::snprintf(ga, sizeof ga, "%.1f (%.1f..%.1f)", b.median, b.min, b.max);
        std::printf("%5d %24s %24s %7.1f %12.0f %12.0f\n", n, ra, ga,
                    a.median > 0 ? b.median / a.median : 0.0, Summarise(rawBytes).median,
                    Summarise(gameBytes).median);
        std::fflush(stdout);
    }
    return 0;
}
