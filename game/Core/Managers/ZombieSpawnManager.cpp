/*
 * Counts physics time up to an interval, then spawns a zombie at one of two points and pushes its
 * body inwards with a random impulse. FixedUpdate drives the timer, and SpawnZombie draws the next
 * interval once the throw has been made.
 */
#include "game/Core/Managers/ZombieSpawnManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Utils/GameLogger.h"

namespace Core::Managers {

using engine::Vector2;
using Utils::GameLogger;

TY_REGISTER(ZombieSpawnManager) {
    type.Base<engine::Behaviour>();
    type.Field("zombiePrefab", &ZombieSpawnManager::zombiePrefab);
    type.Field("leftPoint", &ZombieSpawnManager::leftPoint);
    type.Field("rightPoint", &ZombieSpawnManager::rightPoint);
    type.Field("zombieSpawnInterval", &ZombieSpawnManager::zombieSpawnInterval);
    type.Field("spawnTimer", &ZombieSpawnManager::spawnTimer);
}

void ZombieSpawnManager::FixedUpdate() {
    spawnTimer += engine::Time::deltaTime();
    if (spawnTimer < zombieSpawnInterval) return;
    // Reset before the spawn, so a spawn that fails waits a whole interval instead of being tried
    // again on the next physics step.
    spawnTimer = 0;
    SpawnZombie();
}

void ZombieSpawnManager::SpawnZombie() {
    GameLogger::Debug("生成气球僵尸");
    // From the left edge the push goes right, and the other way round.
    bool fromLeft = engine::Random::value() > 0.5f;
    engine::Transform* point = fromLeft ? leftPoint.Get() : rightPoint.Get();
    Vector2 direction{fromLeft ? 1.0f : -1.0f, 0};
    ObjectSpawner* spawner = ObjectSpawner::Instance();
    // A missing point or spawner ends this round without a zombie.
    if (!point || !spawner) return;
    Gameplay::Roles::Role* role = spawner->SpawnZombie(zombiePrefab.Get(), point->position());
    if (!role) return;
    engine::Rigidbody2D* body = role->GetPartRb(Gameplay::Roles::ROLE_BODY_PART_TYPE::BODY);
    GameLogger::Debug("body: " + (body ? body->gameObject()->name + " (Rigidbody2D)" : std::string("null")));
    if (!body) return;
    float strength = engine::Random::Range(kMinThrow, kMaxThrow);
    body->AddForce(direction * strength, engine::ForceMode2D::Impulse);
    // Reached only after a throw; the earlier returns leave the previous interval in force.
    zombieSpawnInterval = engine::Random::Range(kMinInterval, kMaxInterval);
}

}  // namespace Core::Managers
