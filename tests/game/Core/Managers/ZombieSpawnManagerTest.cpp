// Zombie waves in a real physics world: the first zombie at 15 s, the next after a drawn interval,
// thrown inwards from its edge.
#include "game/Core/Managers/ZombieSpawnManager.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Roles/Role.h"
#include "tests/game/Core/Managers/MapTestWorld.h"

using Core::Managers::ZombieSpawnManager;

namespace {

class ZombieSpawnManagerTest : public map_test::MapWorldTest {
protected:
    void SetUp() override {
        MapWorldTest::SetUp();
        engine::Time::SetTimeScale(1);
        auto* go = engine::GameObject::Create("ZombieSpawner");
        zombies = go->AddComponent<ZombieSpawnManager>();
        zombies->zombiePrefab = engine::TemplateRef("Roles/Zombie");
        zombies->leftPoint = engine::GameObject::Create("Left", go->transform())->transform();
        zombies->rightPoint = engine::GameObject::Create("Right", go->transform())->transform();
        zombies->leftPoint->SetPosition({-18, 30, 0});
        zombies->rightPoint->SetPosition({18, 30, 0});
        ASSERT_TRUE(zombies->zombiePrefab.Get());
    }
    size_t Count() const { return Live(spawner->RoleContainer()).size(); }
    // Horizontal momentum of the whole ragdoll: joints move it between parts, nothing else acts
    // sideways in the air.
    static float Momentum(engine::GameObject* role) {
        float sum = 0;
        for (auto* body : role->GetComponentsInChildren<engine::Rigidbody2D>())
            sum += body->mass() * body->velocity().x;
        return sum;
    }

    ZombieSpawnManager* zombies = nullptr;
};

TEST_F(ZombieSpawnManagerTest, WavesFollowTheDrawnIntervals) {
    engine::Random::InitState(12345);
    rt.Advance(14.9);
    EXPECT_EQ(Count(), 0u);
    rt.Advance(0.2);
    ASSERT_EQ(Count(), 1u);
    float next = zombies->zombieSpawnInterval;
    EXPECT_GE(next, ZombieSpawnManager::kMinInterval);
    EXPECT_LE(next, ZombieSpawnManager::kMaxInterval);
    EXPECT_NE(next, ZombieSpawnManager::kMinInterval);

    rt.Advance(next - 0.2);
    EXPECT_EQ(Count(), 1u);
    rt.Advance(0.3);
    EXPECT_EQ(Count(), 2u);
}

TEST_F(ZombieSpawnManagerTest, AZombieIsThrownInwardsFromItsEdge) {
    // Seeds whose first draw drops from each side (a draw above 0.5 is the left edge).
    int seen = 0;
    for (uint64_t seed = 1; seen != 3 && seed < 40; ++seed) {
        engine::Random::InitState(seed);
        bool left = engine::Random::value() > 0.5f;
        if (seen & (left ? 1 : 2)) continue;
        seen |= left ? 1 : 2;
        SCOPED_TRACE(seed);
        spawner->ClearDynamicObjects();
        rt.Tick(0.02);
        zombies->spawnTimer = zombies->zombieSpawnInterval - 0.001f;
        engine::Random::InitState(seed);
        rt.Advance(0.02);
        auto roles = Live(spawner->RoleContainer());
        ASSERT_EQ(roles.size(), 1u);
        float x = roles[0]->transform()->position().x;
        EXPECT_EQ(x, left ? -18 : 18);
        float momentum = Momentum(roles[0]);
        EXPECT_GE(std::abs(momentum), 30 * 0.98f);
        EXPECT_LE(std::abs(momentum), 60 * 1.02f);
        EXPECT_EQ(momentum > 0, left);
    }
    EXPECT_EQ(seen, 3);
}

}  // namespace
