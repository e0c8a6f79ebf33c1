// Where the particle manager puts the effects it plays.
#include "game/Core/Managers/ParticleManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Managers/PoolManager.h"
#include "tests/game/GameTestSupport.h"

using Core::Managers::ParticleManager;
using Core::Managers::PoolManager;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Checks where a played effect ends up (position, rotation, scale and parent) and which template
// each of the fixed effect calls plays. SetUp builds a manager whose particleRoot is the "Effects"
// object and a "Puff" prototype to play. The tests then play effects and read the results from the
// returned objects or from the children of that root. The fixture's pool stays null until a test
// calls MakePool.
class ParticleManagerTest : public game_test::GameTest {
protected:
    void SetUp() override {
        particles = GameObject::Create("ParticleManager")->AddComponent<ParticleManager>();
        root = GameObject::Create("Effects");
        particles->particleRoot = root->transform();
        puff = GameObject::CreatePrototype("Puff");
    }
    void MakePool() {
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        pool->poolRoot = GameObject::Create("PoolRoot", pool->transform())->transform();
    }
    // Compares the world position but the local scale. The z of position and scale is not
    // compared.
    static void ExpectPlaced(GameObject* g, Vector3 position, float zDegrees, Vector3 scale) {
        EXPECT_NEAR(g->transform()->position().x, position.x, 1e-4f);
        EXPECT_NEAR(g->transform()->position().y, position.y, 1e-4f);
        EXPECT_NEAR(g->transform()->eulerAngles().z, zDegrees, 1e-3f);
        EXPECT_NEAR(g->transform()->localScale().x, scale.x, 1e-4f);
        EXPECT_NEAR(g->transform()->localScale().y, scale.y, 1e-4f);
    }

    ParticleManager* particles = nullptr;
    PoolManager* pool = nullptr;
    GameObject* root = nullptr;
    GameObject* puff = nullptr;
};

TEST_F(ParticleManagerTest, EachOverloadPlacesTheEffect) {
    for (bool pooled : {true, false}) {
        if (pooled) MakePool();
        const Quaternion turned = Quaternion::Euler(0, 0, 90);
        GameObject* a = particles->PlayEffect(puff, {1, 2, 0}, turned);
        ExpectPlaced(a, {1, 2, 0}, 90, {1, 1, 1});
        EXPECT_EQ(a->transform()->parent(), root->transform());
        GameObject* b = particles->PlayEffect(puff, {3, 4, 0});
        ExpectPlaced(b, {3, 4, 0}, 0, {1, 1, 1});
        GameObject* holder = GameObject::Create("Holder");
        holder->transform()->SetPosition({10, 0, 0});
        // The position is a world position even with a parent. Taken as local to the holder at x =
        // 10, {5, 5, 0} would put the effect at x = 15.
        GameObject* c = particles->PlayEffect(puff, {5, 5, 0}, turned, holder->transform());
        ExpectPlaced(c, {5, 5, 0}, 90, {1, 1, 1});
        EXPECT_EQ(c->transform()->parent(), holder->transform());
        GameObject* d = particles->PlayEffect(puff, {0, 1, 0}, Quaternion::Identity(), Vector3{2, -2, 1});
        ExpectPlaced(d, {0, 1, 0}, 0, {2, -2, 1});
        if (pooled) {
            // The plays a to d came from the pool and none was returned, so the one under the
            // holder counts as well.
            EXPECT_EQ(pool->GetPoolInfo(puff)->activeCount, 4);
        } else {
            EXPECT_EQ(a->name, "Puff");
        }
    }
}

TEST_F(ParticleManagerTest, TheFixedEffectsPlayTheirTemplates) {
    GameObject* templates[6];
    engine::TemplateRef* fields[] = {&particles->bulletHitEnemy, &particles->bullerHitBlock,
                                     &particles->meleeHitEnemy,  &particles->enemyDie,
                                     &particles->generate,       &particles->deleteEffect};
    // The fields are listed in the order of the Play calls below, so child i of the root must be a
    // copy of "fx" + i.
    for (int i = 0; i < 6; ++i) {
        templates[i] = GameObject::CreatePrototype("fx" + std::to_string(i));
        *fields[i] = engine::TemplateRef(templates[i]);
    }
    const Quaternion r = Quaternion::Euler(0, 0, 45);
    particles->PlayBulletHitEnemy({0, 0, 0}, r);
    particles->PlayBulletHitBlock({0, 0, 0}, r);
    particles->PlayMeleeHitEnemy({0, 0, 0}, r);
    particles->PlayEnemyDie({0, 0, 0});
    particles->PlayGenerate({0, 0, 0});
    particles->PlayDelete({0, 0, 0});
    // Stops the test on a wrong count, since the loop below calls GetChild(i) for i up to 5.
    ASSERT_EQ(root->transform()->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        GameObject* played = root->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(played->name, "fx" + std::to_string(i));
        // The first three calls pass the 45 degree rotation; the other three take just a position
        // and must stay unturned.
        EXPECT_NEAR(played->transform()->eulerAngles().z, i < 3 ? 45 : 0, 1e-3f);
    }
    // The scene names the last field "delete".
    EXPECT_NE(engine::TypeRegistry::Get<ParticleManager>().FindField("delete"), nullptr);
}

TEST_F(ParticleManagerTest, NoTemplateNoEffect) {
    EXPECT_EQ(particles->PlayEffect(nullptr, {0, 0, 0}), nullptr);
    particles->PlayGenerate({0, 0, 0});  // its template is not set
    // One warning is for the explicit null, the other for PlayGenerate with its unset field.
    EXPECT_EQ(log.Count(game_test::WarningLine("[ParticleManager] 预制体为空，无法播放特效")), 2u);
    EXPECT_EQ(root->transform()->childCount(), 0);
}

}  // namespace
