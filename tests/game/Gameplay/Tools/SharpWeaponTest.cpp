// A sharp weapon pierces a body and slides along its length; pulled out to the end of its travel
// it comes free whichever way it points, a gentle pull does not free it, and it rests before the
// next stab. The shipped spear and syringe stick in a character they are thrown at.
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Tools/SharpWeapon.h"
#include "game/Gameplay/Tools/Syringe.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace game_test {
namespace {

using Gameplay::Tools::SharpWeapon;

class SharpWeaponTest : public RagdollWorld {
protected:
    // A blade pointing `degrees` from +x, floating at the origin, with a body to pierce at its tip.
    SharpWeapon* Blade(float degrees) {
        engine::GameObject* go = engine::GameObject::Create("Blade");
        go->transform()->SetEulerAngles({0, 0, degrees});
        go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.1f});
        auto* blade = go->AddComponent<SharpWeapon>();
        blade->stabMaxDistance = 1;
        blade->Rigidbody()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        return blade;
    }
    engine::Rigidbody2D* Target(engine::Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create("Target");
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->SetGravityScale(0);
        return rb;
    }
    // Pulls the target along `dir` with `force` until it comes free or `seconds` pass.
    bool PullFree(SharpWeapon* blade, engine::Rigidbody2D* target, engine::Vector2 dir, float force,
                  double seconds) {
        for (double t = 0; t < seconds && blade->IsStabbing(); t += 0.02) {
            target->AddForce(dir * force);
            Seconds(0.02);
        }
        return !blade->IsStabbing();
    }
};

TEST_F(SharpWeaponTest, PulledOutHardItComesFreeWhicheverWayItPoints) {
    for (float degrees : {0.0f, 90.0f, 180.0f, 270.0f, 225.0f}) {
        SCOPED_TRACE(degrees);
        const float a = degrees * std::numbers::pi_v<float> / 180;
        const engine::Vector2 along{std::cos(a), std::sin(a)};
        SharpWeapon* blade = Blade(degrees);
        engine::Rigidbody2D* target = Target(along * 0.6f);
        Seconds(0.02);
        ASSERT_TRUE(blade->Stab(target));
        EXPECT_TRUE(blade->IsStabbing());
        EXPECT_TRUE(PullFree(blade, target, along * -1.0f, 30, 2) || PullFree(blade, target, along, 30, 2));
        EXPECT_GT(blade->StabTimer(), 0) << "rests after the release";
        EXPECT_FALSE(blade->Stab(target)) << "no stab while resting";
        Seconds(0.2);
        EXPECT_TRUE(blade->Stab(target)) << "rested";
        engine::Object::Destroy(blade->gameObject());
        engine::Object::Destroy(target->gameObject());
        Seconds(0.02);
    }
}

TEST_F(SharpWeaponTest, AGentlePullOrASidewaysOneKeepsItIn) {
    SharpWeapon* blade = Blade(180);
    engine::Rigidbody2D* target = Target({-0.6f, 0});
    Seconds(0.02);
    ASSERT_TRUE(blade->Stab(target));
    EXPECT_FALSE(PullFree(blade, target, {0, 1}, 30, 1)) << "sideways: the slider holds";
    EXPECT_FALSE(PullFree(blade, target, {1, 0}, 0.1f, 1) || PullFree(blade, target, {-1, 0}, 0.1f, 1))
        << "a gentle pull";
}

TEST_F(SharpWeaponTest, ItComesFreeWhenThePiercedBodyGoes) {
    SharpWeapon* blade = Blade(0);
    engine::Rigidbody2D* target = Target({0.6f, 0});
    Seconds(0.02);
    ASSERT_TRUE(blade->Stab(target));
    engine::Object::Destroy(target->gameObject());
    Seconds(0.04);
    EXPECT_FALSE(blade->IsStabbing());
}

// The shipped spear and syringe, thrown point first at a character, pierce the limb they meet, hurt
// it and stay in it.
TEST_F(SharpWeaponTest, AThrownSpearOrSyringeSticksInTheCharacterItHits) {
    Ground(-1);
    for (const char* name : {"Tools/Spear", "Tools/Syringe"}) {
        SCOPED_TRACE(name);
        Role* role = Spawn("Roles/EnemyGreen", {0, 0});
        Seconds(0.5);
        auto* blade = engine::Instantiate(Template(name), {-2, 0.1f, 0}, engine::Quaternion::Identity())
                          ->GetComponent<SharpWeapon>();
        ASSERT_NE(blade, nullptr);
        auto health = [role] {
            float sum = 0;
            for (Part p :
                 {Part::HEAD, Part::BODY, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG})
                if (auto* part = role->GetPart(p)) sum += part->CurrentHealth();
            return sum;
        };
        const float before = health();
        blade->Rigidbody()->SetGravityScale(0);
        blade->Rigidbody()->SetVelocity({12, 0});
        for (int i = 0; i < 40 && !blade->IsStabbing(); ++i) Seconds(0.02);
        ASSERT_TRUE(blade->IsStabbing()) << "it pierced what it met";
        EXPECT_LT(health(), before) << "and hurt it";
        Seconds(0.5);
        EXPECT_TRUE(blade->IsStabbing()) << "and stays in";
        engine::Object::Destroy(blade->gameObject());
        engine::Object::Destroy(role->gameObject());
        Seconds(0.1);
    }
}

}  // namespace
}  // namespace game_test
