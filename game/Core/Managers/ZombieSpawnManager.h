#pragma once
// Zombie waves: after every zombieSpawnInterval seconds of physics time a zombie drops from the
// left or the right edge of the world and is thrown towards the middle; the next interval is drawn
// from [kMinInterval, kMaxInterval]. Lives with the game scene; nobody calls it.
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Core::Managers {

class ZombieSpawnManager : public engine::Behaviour {
    TY_TYPE(ZombieSpawnManager)
public:
    static constexpr float kMinInterval = 15;
    static constexpr float kMaxInterval = 45;
    static constexpr float kMinThrow = 30;  // impulse strength, both ends included
    static constexpr float kMaxThrow = 60;

    engine::TemplateRef zombiePrefab;
    engine::Ref<engine::Transform> leftPoint;
    engine::Ref<engine::Transform> rightPoint;
    float zombieSpawnInterval = kMinInterval;  // the first zombie falls this long after the start
    float spawnTimer = 0;

    void FixedUpdate() override;

private:
    void SpawnZombie();
};

}  // namespace Core::Managers
