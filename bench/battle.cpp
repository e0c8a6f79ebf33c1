// A battle of N characters from the shipped templates (half each side; guns, blades and bare
// hands mixed) on a floor wide enough to fight, in skirmishes of five against five along it so
// that every character fights, for 20 s of game time: each frame is a Runtime
// tick with one fixed step (AI, states, balance, volleys, projectiles, physics, contacts, timers,
// tweens). Raw Box2D is timed in the same run on the same bodies, shapes and joints: the time the
// frame spends inside Box2D's own step (b2World::Step) of the battle's world. The rest of a frame
// is what the engine and the game add on top.
//
// Printed per N: ms per frame (median, p95), ms in Box2D's step (median, p95), their ratio, the
// projectiles in flight at the busiest frame and the characters still alive at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentPaths.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"
#include "game/Core/Data/WeaponDataManager.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Weapons/Bullet.h"
#include "game/Gameplay/Weapons/WeaponBase.h"

namespace {

using namespace engine;
using Gameplay::Roles::Role;
using Gameplay::Roles::RoleManager;

constexpr double kStep = 0.02;
constexpr int kFrames = 1000;  // 20 s of game time

struct Fighter {
    const char* role;
    const char* weapon;  // null: bare-handed
};
// Each side's mix, repeated along its line.
const Fighter kPlayers[] = {{"Roles/PlayerYellow", "Weapons/Pistol"},
                            {"Roles/PlayerRed", "Weapons/Sword"},
                            {"Roles/PlayerBlue", "Weapons/Rifle"},
                            {"Roles/PlayerPurple", "Weapons/Shotgun"},
                            {"Roles/PlayerRed", "Weapons/Knife"}};
const Fighter kEnemies[] = {{"Roles/EnemyGreen", "Weapons/Rifle"},
                            {"Roles/EnemyPurple", "Weapons/Axe"},
                            {"Roles/Zombie", nullptr},
                            {"Roles/EnemyGreen", "Weapons/Pistol"},
                            {"Roles/Zombie", nullptr}};

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// ---------------------------------------------------------------------------------------------
// The battle.

Role* Enlist(const Fighter& f, float x, bool facingLeft) {
    GameObject* proto = Templates::Find(f.role);
    GameObject* go = Instantiate(proto, Vector3{x, 0.2f, 0}, Quaternion::Identity());
    go->transform()->SetLocalScale({facingLeft ? -1.0f : 1.0f, 1, 1});
    Role* role = go->GetComponent<Role>();
    role->OnSpawn();
    role->UnequipWeapon();
    if (f.weapon) {
        GameObject* w = Instantiate(Templates::Find(f.weapon), Vector3{x, 3, 0}, Quaternion::Identity());
        role->EquipWeapon(w->GetComponent<Gameplay::Weapons::WeaponBase>(), true);
    }
    return role;
}

struct Result {
    std::vector<double> frames, raw;
    int standing = 0;
    int mostProjectiles = 0;
};

Result Battle(int n) {
    Result result;
    Runtime rt;
    Random::InitState(7);
    RoleManager::Instance().ClearAll();
    RoleManager::Instance().UpdateDanceMode(false);
    RoleManager::Instance().UpdateBattleMode(true);
    GameObject* poolGo = GameObject::Create("PoolManager");
    poolGo->AddComponent<Core::Managers::PoolManager>()->poolRoot = poolGo->transform();
    // Skirmishes of five against five, each on its own stretch of the floor, so that every
    // character has a fight within reach.
    int skirmishes = (n + 9) / 10;
    float stretch = 18;
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(LayerMask::NameToLayer("Block"));
    ground->transform()->SetPosition({0, -1.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({static_cast<float>(skirmishes) * stretch + 20, 1});
    std::vector<Ref<Role>> roles;
    for (int i = 0; i < n / 2; ++i) {
        float centre = (static_cast<float>(i / 5) - static_cast<float>(skirmishes - 1) / 2) * stretch;
        float offset = 2.5f + static_cast<float>(i % 5) * 1.1f;
        roles.emplace_back(Enlist(kPlayers[i % 5], centre - offset, false));
        roles.emplace_back(Enlist(kEnemies[i % 5], centre + offset, true));
    }
    PhysicsWorldImpl& world = PhysicsWorld::Get().impl();
    for (int frame = 0; frame < kFrames; ++frame) {
        double inBox2D = world.backendSeconds;
        auto start = std::chrono::steady_clock::now();
        rt.Tick(kStep);
        result.frames.push_back(Ms(std::chrono::steady_clock::now() - start));
        result.raw.push_back((world.backendSeconds - inBox2D) * 1000);
        if (frame % 50 == 0) {
            int flying = 0;
            for (Gameplay::Weapons::Bullet* b : rt.FindObjectsOfType<Gameplay::Weapons::Bullet>())
                flying += b->InFlight();
            result.mostProjectiles = std::max(result.mostProjectiles, flying);
        }
    }
    for (auto& r : roles) result.standing += r ? 1 : 0;
    RoleManager::Instance().ClearAll();
    return result;
}

}  // namespace

// Sizes on the command line run only those (bench_battle 200).
int main(int argc, char** argv) {
    Log::SetConsoleEnabled(false);
    content::InstallLoaders();
    std::string error;
    auto text = ReadTextFile(ContentPath("data/weapons.json"), &error);
    if (!text || !Core::Data::WeaponDataManager::LoadWeaponData(*text, "data/weapons.json")) {
        std::fprintf(stderr, "weapon table: %s\n", error.c_str());
        return 1;
    }
    std::printf("%5s %13s %13s %13s %13s %7s %12s %6s\n", "N", "frame med ms", "frame p95 ms", "Box2D med ms",
                "Box2D p95 ms", "ratio", "projectiles", "alive");
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {50, 100, 200};
    for (int n : sizes) {
        Result r = Battle(n);
        double game = Percentile(r.frames, 0.5), raw = Percentile(r.raw, 0.5);
        std::printf("%5d %13.3f %13.3f %13.3f %13.3f %7.2f %12d %6d\n", n, game, Percentile(r.frames, 0.95),
                    raw, Percentile(r.raw, 0.95), raw > 0 ? game / raw : 0, r.mostProjectiles, r.standing);
    }
    return 0;
}
