// Long guns held by a character with nothing to shoot at: the arm rests them forward and a little
// down, so none pokes through the ground the character stands on; once the AI has a target it aims
// them as before. A pistol is short enough to hang along the arm.
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "game/Utils/AngelUtil.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

using Gameplay::Roles::RoleManager;

class LongGunRestTest : public game_test::RagdollWorld {
protected:
    static constexpr float kGround = -1;

    Role* Holding(const char* weapon, engine::Vector2 at, bool facingLeft) {
        Role* role = Spawn("Roles/PlayerBlue", at, facingLeft);
        rt.Tick(0.02);
        held = SpawnWeapon(weapon, {at.x, at.y + 3});
        role->EquipWeapon(held, true);
        return role;
    }
    // The direction the barrel points, grip to muzzle, in degrees (-180..180).
    float BarrelAngle() const {
        engine::Vector3 grip = held->holderAnchor->transform()->position();
        engine::Vector3 muzzle = held->GetAimStart()->transform()->position();
        return std::atan2(muzzle.y - grip.y, muzzle.x - grip.x) * 180 / engine::kPi;
    }
    float Lowest() const { return held->GetComponent<engine::Collider2D>()->bounds().min.y; }

    WeaponBase* held = nullptr;
};

const char* const kLongGuns[] = {"Weapons/Rifle",          "Weapons/Sniper",     "Weapons/Shotgun",
                                 "Weapons/RocketLauncher", "Weapons/GravityGun", "Weapons/LaserGun"};

TEST_F(LongGunRestTest, AtRestALongGunPointsForwardAboveTheGround) {
    Ground(kGround);
    RoleManager::Instance().UpdateBattleMode(false);
    for (const char* gun : kLongGuns) {
        for (bool left : {false, true}) {
            SCOPED_TRACE(std::string(gun) + (left ? " facing left" : " facing right"));
            Role* role = Holding(gun, {left ? 8.0f : -8.0f, 0}, left);
            ASSERT_TRUE(held->IsLongGun());
            Seconds(1.0);
            float lowest = 1e9f;
            for (int i = 0; i < 30; ++i) {
                Seconds(0.1);
                lowest = std::min(lowest, Lowest());
            }
            EXPECT_GE(lowest, kGround) << "the gun went into the ground";
            // Forward and somewhat down, seen from the side the character faces (0 is straight
            // ahead, negative below).
            float a = BarrelAngle();
            float ahead = left ? std::remainder(180 - a, 360.0f) : a;
            EXPECT_LT(ahead, 0) << "barrel at " << a;
            EXPECT_GT(ahead, -60) << "barrel at " << a;
            EXPECT_LT(Tilt(role), 30) << "the character still stands";
            engine::Object::Destroy(role->gameObject());
            engine::Object::Destroy(held->gameObject());
            Seconds(0.1);
        }
    }
}

TEST_F(LongGunRestTest, APistolIsNotALongGun) {
    EXPECT_FALSE(SpawnWeapon("Weapons/Pistol", {0, 40})->IsLongGun());
    EXPECT_FALSE(SpawnWeapon("Weapons/Bow", {3, 40})->IsLongGun()) << "a bow is tall, not long";
    EXPECT_FALSE(SpawnWeapon("Weapons/Axe", {6, 40})->IsLongGun()) << "a blade is no gun";
}

// With a target the aim takes over from the rest.
TEST_F(LongGunRestTest, WithATargetTheGunAimsAtIt) {
    Ground(kGround);
    Holding("Weapons/Sniper", {-4, 0}, false);
    Role* enemy = Spawn("Roles/EnemyGreen", {4, 0}, true);
    Seconds(1.5);
    engine::Vector2 to = enemy->GetBodyPosition() - held->GetHolderPosition();
    float aim = std::atan2(to.y, to.x) * 180 / engine::kPi;
    EXPECT_NEAR(BarrelAngle(), aim, 15);
}

}  // namespace
