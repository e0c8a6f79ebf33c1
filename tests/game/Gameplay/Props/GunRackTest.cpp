// The gun rack takes a weapon thrown against it (not a nailed one), holds it stiffly, and in battle
// mode with no dance aims it at the nearest enemy in the 60-degree sector in front; it lets go of a
// weapon that disappears.
#include "game/Gameplay/Props/GunRack.h"

#include <algorithm>
#include <cmath>

#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Roles/RoleTurning.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Weapons/Bullet.h"
#include "tests/game/Gameplay/Props/ModePropsWorld.h"

namespace {

using Gameplay::Props::GunRack;
using Gameplay::Roles::RoleManager;

class GunRackTest : public game_test::ModePropsWorld {
protected:
    void SetUp() override { Ground(-1); }
    GunRack* Rack(float x) { return Item("Props/GunRack", {x, 0.2f})->GetComponent<GunRack>(); }
    static engine::Vector2 Xy(engine::Vector3 v) { return {v.x, v.y}; }
};

TEST_F(GunRackTest, BulletsFanOutTenDegreesApartAroundTheBarrel) {
    struct Case {
        float a;
        int n;
        std::vector<float> angles;
    } cases[] = {
        {0, 1, {0}}, {0, 2, {-5, 5}}, {30, 3, {20, 30, 40}}, {180, 4, {165, 175, 185, 195}}, {0, 0, {}}};
    for (const Case& c : cases) {
        std::vector<float> got = GunRack::FanAngles(c.a, c.n);
        ASSERT_EQ(got.size(), c.angles.size()) << c.n;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], c.angles[i]) << c.n << " bullet " << i;
    }
}

// A thrown weapon goes onto the rack, which then holds still (drag 20); a nailed one does not;
// when the held weapon is gone the rack is empty and loose again (drag 1).
TEST_F(GunRackTest, TakesAThrownWeaponButNotANailedOneAndLetsGoOfAGoneOne) {
    auto* nails = engine::GameObject::Create("NailManager")->AddComponent<Gameplay::Ropes::NailManager>();
    nails->nailPrefab = engine::TemplateRef("World/Nail");
    for (bool nailed : {false, true}) {
        GunRack* rack = Rack(nailed ? 6 : -6);
        Seconds(1);
        WeaponBase* pistol = SpawnWeapon("Weapons/Pistol", Xy(rack->transform()->position()));
        if (nailed) nails->NailTo(pistol->GetRigidbody(), Xy(pistol->transform()->position()));
        Seconds(0.5);
        EXPECT_EQ(rack->IsAttach(), !nailed);
        engine::Rigidbody2D* rackRb = rack->GetComponent<engine::Rigidbody2D>();
        EXPECT_FLOAT_EQ(rackRb->linearDrag(), nailed ? 1 : GunRack::kMountedDrag);
        EXPECT_FLOAT_EQ(rackRb->angularDrag(), nailed ? 1 : GunRack::kMountedDrag);
        if (nailed) continue;
        EXPECT_EQ(rack->ConnectedWeapon(), pistol);
        EXPECT_TRUE(rack->joint->IsEnabledSelf());
        EXPECT_EQ(rack->joint->connectedBody(), pistol->GetRigidbody());
        engine::Object::Destroy(pistol->gameObject());
        Seconds(0.1);
        EXPECT_FALSE(rack->IsAttach());
        EXPECT_FALSE(rack->joint->IsEnabledSelf());
        EXPECT_FLOAT_EQ(rackRb->linearDrag(), GunRack::kLooseDrag);
    }
}

// In battle, with no dance: the nearest enemy in front and in range; none behind, none out of
// range, none once battle ends or a dance begins (at the next search, within 0.5 s).
TEST_F(GunRackTest, AimsAtTheNearestEnemyInFrontOnlyInBattleWithoutDance) {
    GunRack* rack = Rack(0);
    Seconds(1);
    WeaponBase* rifle = SpawnWeapon("Weapons/Rifle", Xy(rack->transform()->position()));
    Seconds(0.5);
    ASSERT_TRUE(rack->IsAttach());
    Role* behind = Spawn("Roles/EnemyGreen", {-4, 0});
    Role* far = Spawn("Roles/EnemyGreen", {14, 0});
    Seconds(1);
    EXPECT_EQ(rack->TargetRole(), nullptr) << "behind the barrel and out of range";
    // On a ledge, so the barrel has to turn up about 25 degrees.
    engine::GameObject* ledge = Ground(1.2f, 2);
    ledge->transform()->SetPosition({5, 0.7f, 0});
    Role* near = Spawn("Roles/EnemyGreen", {5, 2.5f});
    Seconds(3);
    EXPECT_EQ(rack->TargetRole(), near);
    // The barrel has turned toward the target's body.
    engine::Vector2 to = near->GetBodyPosition() - rifle->GetHolderPosition();
    float wanted = std::atan2(to.y, to.x) * 57.29578f;
    EXPECT_GT(wanted, 15);
    EXPECT_NEAR(Gameplay::Roles::ShortestAngle(rifle->GetRigidbody()->rotation(), wanted), 0, 3);
    RoleManager::Instance().UpdateDanceMode(true);
    Seconds(0.55);
    EXPECT_EQ(rack->TargetRole(), nullptr) << "dancing";
    RoleManager::Instance().UpdateDanceMode(false);
    Seconds(0.55);
    EXPECT_EQ(rack->TargetRole(), near);
    RoleManager::Instance().UpdateBattleMode(false);
    Seconds(0.55);
    EXPECT_EQ(rack->TargetRole(), nullptr) << "battle off";
    (void)behind;
    (void)far;
}

// A mounted shotgun fires its five pellets in a fan 10 degrees apart around the barrel, as the
// player's bullets, at the weapon's bullet speed.
TEST_F(GunRackTest, FiresTheWeaponsBulletsInAFanAtTheTarget) {
    auto* pool = engine::GameObject::Create("PoolManager")->AddComponent<Core::Managers::PoolManager>();
    pool->poolRoot = engine::GameObject::Create("Pool")->transform();
    GunRack* rack = Rack(0);
    Seconds(1);
    WeaponBase* shotgun = SpawnWeapon("Weapons/Shotgun", Xy(rack->transform()->position()));
    Seconds(0.5);
    ASSERT_TRUE(rack->IsAttach());
    Spawn("Roles/EnemyGreen", {4, 0});
    std::vector<Gameplay::Weapons::Bullet*> fired;
    float barrel = 0;
    for (int i = 0; i < 150 && fired.empty(); ++i) {
        barrel = shotgun->GetRigidbody()->rotation();
        rt.Advance(0.02, 0.02);
        fired = rt.FindObjectsOfType<Gameplay::Weapons::Bullet>();
    }
    ASSERT_NE(rack->TargetRole(), nullptr);
    ASSERT_EQ(fired.size(), 5u);
    std::vector<float> offsets;
    for (auto* b : fired) {
        engine::Vector2 v = b->GetComponent<engine::Rigidbody2D>()->velocity();
        offsets.push_back(Gameplay::Roles::ShortestAngle(barrel, std::atan2(v.y, v.x) * 57.29578f));
        EXPECT_NEAR(std::hypot(v.x, v.y), shotgun->GetBulletSpeed(), 0.5f);
        EXPECT_EQ(b->gameObject()->GetLayer(), engine::LayerMask::NameToLayer("Bullet_Player"));
        EXPECT_FLOAT_EQ(b->Damage(), shotgun->GetDamage());
    }
    std::sort(offsets.begin(), offsets.end());
    const float want[] = {-20, -10, 0, 10, 20};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(offsets[i], want[i], 1.5f) << i;
}

}  // namespace
