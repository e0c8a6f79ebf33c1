// Guns in the hands of the AI: the fan of a volley, when volleys come, what a role's size does to
// its bullets and its recoil, and when a charger rushes in.
#include <cmath>
#include <set>

#include "engine/render/fx/ParticleSystem.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Roles/ChargeAttackState.h"
#include "game/Gameplay/Roles/GunVolley.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"
#include "game/Gameplay/Weapons/Bullet.h"
#include "game/Utils/AngelUtil.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

using Gameplay::Roles::ChargeAttackState;
using Gameplay::Roles::RoleAIBehavior;
using Gameplay::Roles::RoleState;
using Gameplay::Weapons::Bullet;
namespace GunVolley = Gameplay::Roles::GunVolley;

class GunVolleyTest : public game_test::RagdollWorld {
protected:
    Role* Gunner(const char* weapon, engine::Vector2 at) {
        Role* role = Spawn("Roles/PlayerYellow", at);
        rt.Tick(0.02);
        role->EquipWeapon(SpawnWeapon(weapon, {at.x, at.y + 3}), true);
        return role;
    }
    // A target that stands still: its own AI is taken out.
    Role* Dummy(engine::Vector2 at) {
        Role* role = Spawn("Roles/Zombie", at, true);
        engine::Object::DestroyImmediate(role->GetComponent<RoleAIBehavior>());
        return role;
    }
    // Turns the gun hand so that the barrel points along `degrees`.
    static void AimHand(Role* role, float degrees) {
        role->GetRightHandRb()->SetRotation(degrees + 90);
        WeaponBase* gun = role->EquippedWeapon();
        gun->TurnRight();
    }
    std::vector<Bullet*> LiveBullets() {
        std::vector<Bullet*> out;
        for (Bullet* b : rt.FindObjectsOfType<Bullet>())
            if (b->InFlight()) out.push_back(b);
        return out;
    }
    static float AngleOf(const Bullet* b) {
        return Utils::AngelUtil::ToAngle(b->GetComponent<engine::Rigidbody2D>()->velocity());
    }
};

TEST_F(GunVolleyTest, AVolleyFansOutTenDegreesApartAroundTheAim) {
    struct Case {
        int n;
        std::vector<float> offsets;
    } cases[] = {{1, {0}}, {2, {-5, 5}}, {5, {-20, -10, 0, 10, 20}}};
    for (const Case& c : cases)
        for (int i = 0; i < c.n; ++i)
            EXPECT_FLOAT_EQ(GunVolley::FanAngle(30, i, c.n), 30 + c.offsets[static_cast<size_t>(i)])
                << c.n << " bullets, #" << i;

    // The shotgun's five, as they leave the barrel, with the muzzle flash there.
    engine::GameObject::Create("ParticleManager")->AddComponent<Core::Managers::ParticleManager>();
    Role* role = Gunner("Weapons/Shotgun", {0, 40});
    AimHand(role, 30);
    GunVolley::Shoot(*role, *role->EquippedWeapon());
    std::multiset<int> angles;
    for (Bullet* b : LiveBullets()) angles.insert(static_cast<int>(std::lround(AngleOf(b))));
    EXPECT_EQ(angles, (std::multiset<int>{10, 20, 30, 40, 50}));
    engine::Vector3 muzzle = role->EquippedWeapon()->GetAimStart()->position();
    int flashes = 0;
    for (engine::ParticleSystem* p : rt.FindObjectsOfType<engine::ParticleSystem>())
        if (engine::Vector3::Distance(p->transform()->position(), muzzle) < 1e-3f) flashes += p->isPlaying();
    EXPECT_EQ(flashes, 1) << "the muzzle flash plays at the muzzle";
}

// A gun of attack speed 2 fires every 0.5 s, the first volley 0.5 s after the attack begins.
TEST_F(GunVolleyTest, VolleysComeEveryOneOverAttackSpeedSeconds) {
    Ground(-1);
    Role* role = Gunner("Weapons/Pistol", {0, 0});
    Dummy({7, 0});
    RoleAIBehavior* ai = role->GetComponent<RoleAIBehavior>();
    double attackFrom = -1;
    std::set<uint32_t> seen;
    std::vector<double> volleys;
    for (int step = 1; step <= 200 && volleys.size() < 3; ++step) {
        rt.Tick(0.02);
        double t = step * 0.02;
        if (attackFrom < 0 && ai->CurrentState() == RoleState::Attacking) attackFrom = t;
        bool fresh = false;
        for (Bullet* b : LiveBullets()) fresh |= seen.insert(b->GetInstanceID()).second;
        if (fresh) volleys.push_back(t - attackFrom);
    }
    ASSERT_GE(attackFrom, 0) << "the gunner attacks";
    ASSERT_EQ(volleys.size(), 3u);
    // The step that enters the attack already counts towards the first volley.
    EXPECT_NEAR(volleys[0], 0.49, 0.011) << "the first volley";
    for (size_t i = 1; i < volleys.size(); ++i)
        EXPECT_NEAR(volleys[i] - volleys[i - 1], 0.5, 1e-6) << "volley " << i;
}

// A role twice the size fires bullets with four times the damage factor and feels half the kick.
TEST_F(GunVolleyTest, SizeScalesTheDamageFactorAndTheRecoil) {
    struct Case {
        float scale;
        float factor;
        float kick;  // the pistol's recoil of 2 × the size's force factor
    } cases[] = {{1, 1, 2}, {2, 4, 1}, {3, 9, 2.0f / 3}};
    float x = -10;
    for (const Case& c : cases) {
        Role* role = Gunner("Weapons/Pistol", {x += 8, 40});
        while (role->CurrentScale() < c.scale) {
            role->Bigger();
            Seconds(0.5);
        }
        for (float aim : {0.0f, 180.0f}) {
            AimHand(role, aim);
            engine::Rigidbody2D* head = role->GetHeadRb();
            float before = head->velocity().x;
            size_t known = LiveBullets().size();
            GunVolley::Shoot(*role, *role->EquippedWeapon());
            float impulse = (head->velocity().x - before) * head->mass();
            EXPECT_NEAR(impulse, aim == 0 ? -c.kick : c.kick, 1e-3) << "scale " << c.scale << " aim " << aim;
            std::vector<Bullet*> bullets = LiveBullets();
            ASSERT_EQ(bullets.size(), known + 1);
            for (Bullet* b : bullets) EXPECT_FLOAT_EQ(b->DamageFactor(), c.factor) << "scale " << c.scale;
            for (Bullet* b : bullets) engine::Object::DestroyImmediate(b->gameObject());
        }
    }
}

// A charger rushes in once the target is within its scale × the weapon's range, and walks before.
TEST_F(GunVolleyTest, AChargerRushesInWithinItsScaledReach) {
    struct Case {
        float distance, scale;
        double range;
        bool charges;
    } cases[] = {{3, 2, 2, true}, {5, 2, 2, false}, {4, 2, 2, true}, {1.9f, 1, 2, true}, {2.1f, 1, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ChargeAttackState::InChargeRange(c.distance, c.scale, c.range), c.charges)
            << c.distance << " at scale " << c.scale;
}

}  // namespace
