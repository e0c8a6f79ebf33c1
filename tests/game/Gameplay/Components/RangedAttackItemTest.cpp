// The minimal shooter: a bullet from the muzzle pushed along it, at most once per fire rate.
#include "game/Gameplay/Components/RangedAttackItem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::GameObject;
using Gameplay::Components::RangedAttackItem;

// Fires a gun on a turned turret and checks where the bullet starts, which way it is pushed and
// when the next shot is allowed. Fire() returns the new bullet, or null when it is too soon or
// there is no muzzle, so the test advances time between calls to tell the two apart.
TEST(RangedAttackItemTest, ShootsAlongTheMuzzleAtMostOncePerFireRate) {
    engine::Runtime rt;
    GameObject* bullet = GameObject::CreatePrototype("Bullet");
    // No gravity, so the velocity comes from the push alone.
    bullet->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    bullet->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
    GameObject* turret = GameObject::Create("Turret");
    GameObject* muzzle = GameObject::Create("Muzzle", turret->transform());
    muzzle->transform()->SetLocalPosition({0.5f, 0, 0});
    // Turning the turret carries its child along: the local offset {0.5, 0} ends up at {0, 0.5} in
    // the world.
    turret->transform()->SetEulerAngles({0, 0, 90});  // pointing up
    auto* gun = turret->AddComponent<RangedAttackItem>();
    gun->bulletPrefab = engine::TemplateRef(bullet);
    gun->muzzlePoint = muzzle->transform();
    gun->fireRate = 0.5f;
    rt.Advance(1.0, 0.02);

    GameObject* shot = gun->Fire();
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->transform()->position().y, 0.5f, 1e-4f) << "at the muzzle";
    EXPECT_EQ(gun->Fire(), nullptr) << "too soon";
    rt.Advance(0.1, 0.02);
    EXPECT_GT(shot->GetComponent<engine::Rigidbody2D>()->velocity().y, 1) << "pushed along the muzzle";
    EXPECT_NEAR(shot->GetComponent<engine::Rigidbody2D>()->velocity().x, 0, 1e-3f);
    EXPECT_EQ(gun->Fire(), nullptr);
    // 0.1 + 0.45 = 0.55 s since the first shot, just past the fire rate of 0.5.
    rt.Advance(0.45, 0.02);
    EXPECT_NE(gun->Fire(), nullptr) << "half a second after the first";

    gun->muzzlePoint = {};
    // Waits out the fire rate, so the null that follows is due to the missing muzzle.
    rt.Advance(0.6, 0.02);
    EXPECT_EQ(gun->Fire(), nullptr) << "no muzzle: sound and flash only";
}

}  // namespace
