// The tool gun fires at most one bullet per interval however fast it is tapped, and the shipped
// turret's bullet flies the way the turret faces; the piston pushes out to its travel when switched
// on and is pulled back to 0 when switched off.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Tools/Gun.h"
#include "game/Gameplay/Tools/GunBullet.h"
#include "game/Gameplay/Tools/Piston.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace game_test {
namespace {

using Gameplay::Tools::Gun;
using Gameplay::Tools::Piston;

class GunPistonTest : public RagdollWorld {};

TEST_F(GunPistonTest, TwentyTapsInASecondFireOnePerInterval) {
    engine::GameObject* go = engine::GameObject::Create("ToolGun");
    go->AddComponent<engine::BoxCollider2D>();
    Gun* gun = go->AddComponent<Gun>();
    gun->Rigidbody()->SetBodyType(engine::RigidbodyType2D::Static);
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle", go->transform());
    muzzle->transform()->SetLocalPosition({0.5f, 0, 0});
    gun->shootPoint = muzzle->transform();
    gun->bulletPrefab = engine::TemplateRef("Props/Crate");  // anything that stays, to be counted;
    auto shells = [] {
        int n = 0;
        for (engine::Rigidbody2D* rb : engine::Runtime::Current().FindObjectsOfType<engine::Rigidbody2D>())
            n += rb->gameObject()->name == "Crate";
        return n;
    };
    for (int i = 0; i < 20; ++i) {
        gun->OnTapped();
        Seconds(0.05);
    }
    EXPECT_EQ(shells(), 10);
}

// The shipped turret: a tap sends one bullet off from past the barrel the way the turret faces,
// mirrored too; it hurts an enemy it meets and then goes quietly, though no pool made it.
TEST_F(GunPistonTest, TheTurretsBulletFliesTheWayItFacesAndHurtsAnEnemy) {
    Ground(-1);
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        engine::GameObject* go =
            engine::Instantiate(Template("Tools/Turret"), {0, -0.5f, 0}, engine::Quaternion::Identity());
        go->transform()->SetLocalScale({facing, 1, 1});
        Gun* turret = go->GetComponent<Gun>();
        turret->Rigidbody()->SetBodyType(engine::RigidbodyType2D::Static);
        Role* enemy = Spawn("Roles/EnemyGreen", {3.5f * facing, 0}, facing > 0);
        Seconds(0.3);
        log.Clear();
        auto health = [enemy] {
            float sum = 0;
            for (Part p :
                 {Part::HEAD, Part::BODY, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG})
                if (auto* part = enemy->GetPart(p)) sum += part->CurrentHealth();
            return sum;
        };
        const float before = health();
        ASSERT_TRUE(turret->OnTapped());
        Seconds(0.04);
        auto bullets = engine::Runtime::Current().FindObjectsOfType<Gameplay::Tools::GunBullet>();
        ASSERT_EQ(bullets.size(), 1u);
        engine::Rigidbody2D* rb = bullets[0]->GetComponent<engine::Rigidbody2D>();
        EXPECT_GT(rb->position().x * facing, 0.6f) << "from past the barrel";
        EXPECT_NEAR(rb->velocity().x, bullets[0]->launchSpeed * facing, 0.5f);
        EXPECT_NEAR(rb->velocity().y, 0, 0.5f);
        Seconds(0.5);
        EXPECT_TRUE(engine::Runtime::Current().FindObjectsOfType<Gameplay::Tools::GunBullet>().empty());
        EXPECT_LT(health(), before) << "the enemy was hit";
        for (const auto& line : log.lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
        engine::Object::Destroy(go);
        engine::Object::Destroy(enemy->gameObject());
        Seconds(0.1);
    }
}

TEST_F(GunPistonTest, APistonPushesOutToItsTravelAndComesBack) {
    Ground(-1);
    Piston* piston =
        engine::Instantiate(Template("Tools/Piston"), {0, -0.49f, 0}, engine::Quaternion::Identity())
            ->GetComponent<Piston>();
    piston->Rigidbody()->SetBodyType(engine::RigidbodyType2D::Static);
    engine::Transform* head = piston->transform()->Find("Head");
    const float rest = head->position().y;
    Seconds(0.5);
    EXPECT_NEAR(head->position().y, rest, 0.05f);
    piston->OnTapped();
    Seconds(0.2);
    const float travelled = head->position().y - rest;
    EXPECT_NEAR(travelled, piston->motorSpeed * 0.2f, 0.15f) << "at motor speed";
    Seconds(1);
    EXPECT_NEAR(head->position().y - rest, piston->maxTravel, 0.05f);
    piston->OnTapped();
    Seconds(1.5);
    EXPECT_NEAR(head->position().y, rest, 0.05f);
}

}  // namespace
}  // namespace game_test
