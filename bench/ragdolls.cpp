// N characters from the shipped template (Roles/PlayerBlue) on the ground, through the whole game
// stack (a Runtime frame with one fixed step: roles' landing and balance, physics, callbacks,
// updates), against raw Box2D with the same bodies, shapes, masses, joints, self-collision
// filtering, limb kick at spawn and balance drive (the engine's drive rules: velocity changed by
// impulses, a sleeping body left asleep while the drive asks for what it already asked when it fell
// asleep). Four worlds:
//   falling    the first 100 steps after spawning (dropping, landing, starting to balance)
//   balancing  100 steps after 150 steps of landing (every body awake, balance drive on)
//   settled    100 steps after 1500 steps with balance off (the characters lie asleep)
//   standing   100 steps after 1500 steps with balance on (the characters sleep on their feet)
// The awake column gives the share of bodies awake as the timing starts, raw / game.
// Raw and game rounds alternate (A B A B ...), each round building its world from scratch; the
// table gives the median ms per step, the spread (min..max) over the rounds, and the ratio of the
// medians. Options: --sizes=50,200 --rounds=5 --worlds=falling,balancing,settled --only=raw|game.
// For instruction counts run one side under callgrind and collect only the timed steps:
//   valgrind --tool=callgrind --toggle-collect='*::TimedSteps<*' bench_ragdolls --only=game ...
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/RawRagdoll.h"
#include "engine/content/Content.h"
#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Roles/RoleTurning.h"

namespace {

using namespace engine;
using bench::RawPart;
using Gameplay::Roles::Role;

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;
constexpr int kTimedSteps = 100;
constexpr const char* kTemplate = "Roles/PlayerBlue";

enum class World { Falling, Balancing, Settled, Standing };
const char* const kWorldNames[] = {"falling", "balancing", "settled", "standing"};
constexpr int kWorldCount = 4;

// Standing characters 1.3 apart; in a settled world far enough apart to fall over without
// landing on each other (a chain of touching ragdolls is one island that takes long to sleep).
float Spacing(World w) {
    return w == World::Settled ? 3.5f : 1.3f;
}

// One row centred on the origin; falling characters start higher.
Vector2 Place(int i, int n, World w) {
    float x = Spacing(w) * (static_cast<float>(i) - 0.5f * static_cast<float>(n - 1));
    return {x, w == World::Falling ? 3.0f : 0.2f};
}

// Wide enough for the whole row with room to fall over at both ends.
float GroundHalfWidth(int n, World w) {
    return 0.5f * Spacing(w) * static_cast<float>(n) + 20.0f;
}

// ---------------------------------------------------------------------------------------------

// One balancing character in raw Box2D: the role's strengths, targets and one-step rotation drive.
struct RawRole {
    b2Body* bodies[3] = {};  // body, left leg, right leg
    float force[3] = {8, 5, 5};
    float max[3] = {100, 160, 160};
    float saved[3] = {}, drive[3] = {};
    bool driven[3] = {};
    bool slept[3] = {};  // fell asleep under the drive to sleptAt
    float sleptAt[3] = {};
};

std::vector<RawRole> BuildRaw(b2World& world, const std::vector<RawPart>& rig, int n, World w) {
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundBox;
    groundBox.SetAsBox(GroundHalfWidth(n, w), 0.5f, b2Vec2(0, -1.5f), 0);
    ground->CreateFixture(&groundBox, 0);
    std::vector<RawRole> roles(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        bench::BuildRawCharacter(world, rig, Place(i, n, w), static_cast<int16_t>(-(i + 1)),
                                 &roles[static_cast<size_t>(i)].bodies);
    return roles;
}

// Velocity changes by impulse, as the engine's drive makes them (setting a velocity restarts the
// sleep clock).
void ShiftAngular(b2Body* b, float dw) {
    b2Vec2 c = b->GetLocalCenter();
    b->ApplyAngularImpulse((b->GetInertia() - b->GetMass() * b2Dot(c, c)) * dw, false);
}

// The raw twin of the role's balance: on from the start (the game turns it on as a character
// lands, within the first steps), never in a settled world. Each driven body gets the engine's
// one-step rotation drive towards the role's turning target.
void StepRaw(b2World& world, std::vector<RawRole>& roles, bool balance) {
    if (!balance) {
        world.Step(kStep, 8, 3);
        return;
    }
    const float tolerance = b2_angularSleepTolerance * kStep;
    for (RawRole& r : roles)
        for (int k = 0; k < 3; ++k) {
            r.force[k] += (r.max[k] - r.force[k]) * 0.005f;
            b2Body* b = r.bodies[k];
            float a = b->GetAngle();
            float t = std::clamp(kStep * r.force[k], 0.0f, 1.0f);
            float goal = a + t * Gameplay::Roles::ShortestAngle(a * 180 / b2_pi, 0) * b2_pi / 180;
            r.driven[k] = false;
            if (!b->IsAwake() && (std::fabs(goal - a) <= tolerance ||
                                  (r.slept[k] && std::fabs(goal - r.sleptAt[k]) <= tolerance)))
                continue;
            if (!b->IsAwake()) b->SetAwake(true);  // on an awake body it would restart the sleep clock
            float target = (goal - a) / kStep;
            r.saved[k] = b->GetAngularVelocity();
            r.drive[k] = target;
            r.driven[k] = true;
            r.sleptAt[k] = goal;
            ShiftAngular(b, (1 + kStep * b->GetAngularDamping()) * target - r.saved[k]);
        }
    world.Step(kStep, 8, 3);
    for (RawRole& r : roles)
        for (int k = 0; k < 3; ++k) {
            b2Body* b = r.bodies[k];
            if (!r.driven[k]) {
                if (b->IsAwake()) r.slept[k] = false;
                continue;
            }
            r.slept[k] = !b->IsAwake();
            if (r.slept[k]) continue;
            // What the joints and contacts did stays, but for holding the drive back.
            float done = b->GetAngularVelocity() - r.drive[k];
            if (done * r.drive[k] < 0)
                done = r.drive[k] > 0 ? std::min(done + r.drive[k], 0.0f) : std::max(done + r.drive[k], 0.0f);
            ShiftAngular(b, r.saved[k] + done - b->GetAngularVelocity());
        }
}

// ---------------------------------------------------------------------------------------------

GameObject* Template() {
    content::InstallLoaders();
    return Templates::Find(kTemplate);
}

int SettleSteps(World w) {
    return w == World::Falling ? 0 : w == World::Balancing ? 150 : 1500;
}

struct Round {
    double ms = 0;
    double awake = 0;  // share of dynamic bodies awake as the timing starts
};

double AwakeShare(b2World& world) {
    int all = 0, awake = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) {
            ++all;
            awake += b->IsAwake() ? 1 : 0;
        }
    return all ? static_cast<double>(awake) / all : 0.0;
}

// The timed part, by name for callgrind's --toggle-collect.
template <class F>
[[gnu::noinline]] double TimedSteps(F&& step) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedSteps; ++i) step();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() * 1000.0 / kTimedSteps;
}

[[gnu::noinline]] double RawTimedSteps(b2World& world, std::vector<RawRole>& roles, bool balance) {
    return TimedSteps([&] { StepRaw(world, roles, balance); });
}

[[gnu::noinline]] double GameTimedSteps(Runtime& rt) {
    return TimedSteps([&] { rt.Tick(kStep); });
}

Round RawRound(const std::vector<RawPart>& rig, int n, World w) {
    b2World world(b2Vec2(0, -9.81f));
    std::vector<RawRole> roles = BuildRaw(world, rig, n, w);
    bool balance = w != World::Settled;
    for (int i = 0; i < SettleSteps(w); ++i) StepRaw(world, roles, balance);
    double awake = AwakeShare(world);
    return {RawTimedSteps(world, roles, balance), awake};
}

double GameAwakeShare(Runtime& rt) {
    int all = 0, awake = 0;
    for (GameObject* go : rt.AllObjects())
        if (const auto* rb = go->GetComponent<Rigidbody2D>();
            rb && rb->bodyType() == RigidbodyType2D::Dynamic) {
            ++all;
            awake += rb->IsAwake() ? 1 : 0;
        }
    return all ? static_cast<double>(awake) / all : 0.0;
}

Round GameRound(int n, World w) {
    Runtime rt;
    GameObject* proto = Template();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -1.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({2 * GroundHalfWidth(n, w), 1});
    for (int i = 0; i < n; ++i) {
        Vector2 at = Place(i, n, w);
        Role* role = Instantiate(proto, Vector3{at.x, at.y, 0}, Quaternion::Identity())->GetComponent<Role>();
        role->OnSpawn();
        if (w == World::Settled) role->SetBalanceEnabled(false);
    }
    for (int i = 0; i < SettleSteps(w); ++i) rt.Tick(kStep);
    double awake = GameAwakeShare(rt);
    double ms = GameTimedSteps(rt);
    Gameplay::Roles::RoleManager::Instance().ClearAll();
    return {ms, awake};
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

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        if (comma > from) out.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

struct Options {
    std::vector<int> sizes{50, 200, 400, 800};
    std::vector<World> worlds{World::Falling, World::Balancing, World::Settled, World::Standing};
    int rounds = 5;
    bool raw = true, game = true;
};

bool ReadOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* key) -> const char* {
            size_t len = std::strlen(key);
            return a.compare(0, len, key) == 0 ? argv[i] + len : nullptr;
        };
        if (const char* v = value("--sizes=")) {
            o.sizes.clear();
            for (const std::string& s : SplitList(v)) o.sizes.push_back(std::max(1, std::atoi(s.c_str())));
        } else if (const char* v = value("--rounds=")) {
            o.rounds = std::max(1, std::atoi(v));
        } else if (const char* v = value("--worlds=")) {
            o.worlds.clear();
            for (const std::string& s : SplitList(v))
                for (int k = 0; k < kWorldCount; ++k)
                    if (s == kWorldNames[k]) o.worlds.push_back(static_cast<World>(k));
        } else if (const char* v = value("--only=")) {
            o.raw = std::strcmp(v, "raw") == 0;
            o.game = std::strcmp(v, "game") == 0;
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
    std::printf("%-10s %5s %24s %24s %7s %11s\n", "world", "N", "raw ms/step (min..max)",
                "game ms/step (min..max)", "ratio", "awake");
    for (World w : o.worlds)
        for (int n : o.sizes) {
            std::vector<double> raw, game;
            double rawAwake = 0, gameAwake = 0;
            for (int r = 0; r < o.rounds; ++r) {  // A B A B: both sides see the same machine load
                if (o.raw) {
                    Round a = RawRound(rig, n, w);
                    raw.push_back(a.ms);
                    rawAwake = a.awake;
                }
                if (o.game) {
                    Round b = GameRound(n, w);
                    game.push_back(b.ms);
                    gameAwake = b.awake;
                }
            }
            Spread a = Summarise(raw), b = Summarise(game);
            char ra[64], ga[64], aw[32];
            std::snprintf(ra, sizeof ra, "%.3f (%.3f..%.3f)", a.median, a.min, a.max);
            std::snprintf(ga, sizeof ga, "%.3f (%.3f..%.3f)", b.median, b.min, b.max);
            std::snprintf(aw, sizeof aw, "%3.0f%% / %3.0f%%", 100 * rawAwake, 100 * gameAwake);
            std::printf("%-10s %5d %24s %24s %7.2f %11s\n", kWorldNames[static_cast<int>(w)], n, ra, ga,
                        a.median > 0 ? b.median / a.median : 0.0, aw);
            std::fflush(stdout);
        }
    return 0;
}
