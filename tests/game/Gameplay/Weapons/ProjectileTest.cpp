// Projectiles from the shipped templates, through a real pool over real physics: which layers a
// bullet hurts, that every flight ends back in the pool, the rocket's falloff and chain reactions,
// the gravity orb's hold on the AI, and the laser bolt's single return.
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Core/Interfaces/IExplosive.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"
#include "game/Gameplay/Weapons/Bullet.h"
#include "game/Gameplay/Weapons/GravityBullet.h"
#include "game/Gameplay/Weapons/LaserBullet.h"
#include "game/Gameplay/Weapons/LauncherBullet.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace projectile_test {

// A damage receiver that records each hit.
class HitRecorder : public engine::Behaviour, public Core::Interfaces::IDamageable {
    TY_TYPE(HitRecorder)
public:
    void TakeDamage(float amount, engine::Vector2, engine::Vector2, float factor) override {
        amounts.push_back(amount);
        factors.push_back(factor);
    }
    bool CanTakeDamage() const override { return true; }
    std::vector<float> amounts, factors;
};

TY_REGISTER(HitRecorder) {
    type.Base<engine::Behaviour>();
}

}  // namespace projectile_test

namespace {

using Core::Managers::PoolManager;
using Gameplay::Roles::RoleAIBehavior;
using Gameplay::Weapons::Bullet;
using Gameplay::Weapons::GravityBullet;
using Gameplay::Weapons::LaserBullet;
using Gameplay::Weapons::LauncherBullet;
using projectile_test::HitRecorder;

class ProjectileTest : public game_test::RagdollWorld {
protected:
    ProjectileTest() {
        engine::GameObject* go = engine::GameObject::Create("PoolManager");
        pool = go->AddComponent<PoolManager>();
        pool->poolRoot = go->transform();
    }
    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

    template <class T>
    T* Take(const std::string& name) {
        engine::GameObject* go = pool->Get(Template("Weapons/Projectiles/" + name));
        go->SetLayer(Layer("Bullet_Player"));
        return go->GetComponent<T>();
    }
    PoolManager::PoolInfo Info(const std::string& name) {
        return *pool->GetPoolInfo(Template("Weapons/Projectiles/" + name));
    }
    // A static box on a layer, with a hit recorder when asked.
    HitRecorder* Box(engine::Vector2 at, engine::Vector2 size, const char* layer, bool damageable = true) {
        engine::GameObject* g = engine::GameObject::Create(std::string("Box on ") + layer);
        g->SetLayer(Layer(layer));
        g->transform()->SetPosition({at.x, at.y, 0});
        g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return damageable ? g->AddComponent<HitRecorder>() : nullptr;
    }

    PoolManager* pool = nullptr;
};

// Limbs (Enemy, Player) and blocks take a bullet's damage; anything else does not. Every bullet
// goes back to the pool on impact.
TEST_F(ProjectileTest, ABulletHurtsLimbsAndBlocksOnlyAndAlwaysGoesBack) {
    struct Case {
        const char* layer;
        bool damageable;
        bool hurt;
    } cases[] = {{"Enemy", true, true},   {"Block", true, true},     {"Props", true, false},
                 {"Weapon", true, false}, {"Default", false, false}, {"Explosive", true, false}};
    float y = 0;
    for (const Case& c : cases) {
        HitRecorder* target = Box({4, y += 3}, {0.5f, 2}, c.layer, c.damageable);
        Bullet* b = Take<Bullet>("Bullet");
        b->Init(10, 20, 2);
        b->Fire({0, y, 0}, {1, 0});
        Seconds(0.4);
        if (target) {
            EXPECT_EQ(target->amounts.size(), c.hurt ? 1u : 0u) << c.layer;
        }
        if (target && c.hurt) {
            EXPECT_FLOAT_EQ(target->factors[0], 2) << c.layer;
        }
        EXPECT_FALSE(b->InFlight()) << c.layer;
        EXPECT_EQ(Info("Bullet").activeCount, 0) << c.layer << ": back in the pool";
    }
}

// A bullet that hits nothing goes back after its lifetime, or sooner once it leaves the world: a
// long battle's misses never pile up.
TEST_F(ProjectileTest, AMissedBulletGoesBackAfterItsLifetimeOrOnLeavingTheWorld) {
    float lifetime = Template("Weapons/Projectiles/Bullet")->GetComponent<Bullet>()->lifetime;
    ASSERT_GT(lifetime, 0.5f);
    struct Case {
        float fromY, speed;
        double stillFlying, back;
    } cases[] = {{0, 10, lifetime - 0.1, lifetime + 0.05},
                 {480, 50, 0.3, 0.5}};  // the second leaves the world at y = 500
    for (const Case& c : cases) {
        std::vector<Bullet*> shots;
        for (int i = 0; i < 20; ++i) {
            shots.push_back(Take<Bullet>("Bullet"));
            shots.back()->Init(10, c.speed, 1);
            shots.back()->Fire({static_cast<float>(i), c.fromY, 0}, {0, 1});
        }
        Seconds(c.stillFlying);
        EXPECT_EQ(Info("Bullet").activeCount, 20) << "speed " << c.speed;
        Seconds(c.back - c.stillFlying);
        EXPECT_EQ(Info("Bullet").activeCount, 0) << "speed " << c.speed;
        EXPECT_EQ(Info("Bullet").poolSize, 20) << "waiting to be fired again";
    }
}

TEST_F(ProjectileTest, ARocketsBlastFallsOffFromFullAtTheCentreToNothingAtTheRim) {
    struct Case {
        float distance, share;
    } shares[] = {{0, 1}, {0.75f, 0.75f}, {1.5f, 0.5f}, {3, 0}, {6, 0}};
    for (const Case& c : shares)
        EXPECT_FLOAT_EQ(LauncherBullet::Falloff(c.distance, 3), c.share) << c.distance;

    LauncherBullet* rocket = Take<LauncherBullet>("Rocket");
    rocket->Init(40, 0, 3, 1);
    rocket->Fire({0, 40, 0}, {1, 0});
    rt.Tick(0.02);
    engine::Vector3 c = rocket->transform()->Find("BombPoint")->position();
    HitRecorder* centre = Box({c.x, c.y}, {0.2f, 0.2f}, "Props");
    HitRecorder* half = Box({c.x + 1.6f, c.y}, {0.2f, 0.2f}, "Props");  // nearest point 1.5 away
    HitRecorder* rim = Box({c.x, c.y - 3.1f}, {0.2f, 0.2f}, "Props");   // touches the rim only
    rocket->Explode(0);
    ASSERT_EQ(centre->amounts.size(), 1u);
    EXPECT_FLOAT_EQ(centre->amounts[0], 40);
    ASSERT_EQ(half->amounts.size(), 1u);
    EXPECT_NEAR(half->amounts[0], 20, 1e-3);
    EXPECT_TRUE(rim->amounts.empty() || rim->amounts[0] == 0) << "nothing at the rim";
    EXPECT_TRUE(rocket->IsExploded());
    rt.Tick(0.02);
    EXPECT_EQ(Info("Rocket").activeCount, 0) << "back in the pool";
}

// A rocket sets off its neighbour 0.1 to 0.3 s later, and that second blast cannot set off the
// first again.
TEST_F(ProjectileTest, ARocketSetsOffItsNeighbourOnceAndIsNotSetOffAgain) {
    LauncherBullet* first = Take<LauncherBullet>("Rocket");
    LauncherBullet* second = Take<LauncherBullet>("Rocket");
    first->Init(40, 0, 3, 1);
    second->Init(40, 0, 3, 1);
    first->Fire({0, 40, 0}, {1, 0});
    second->Fire({1.5f, 40, 0}, {1, 0});
    second->GetComponent<engine::Rigidbody2D>()->SetBodyType(
        engine::RigidbodyType2D::Kinematic);  // stays put
    HitRecorder* between = Box({0.75f, 41}, {0.2f, 0.2f}, "Props");
    rt.Tick(0.02);
    first->Explode(0);
    EXPECT_FALSE(second->IsExploded());
    Seconds(0.08);
    EXPECT_FALSE(second->IsExploded()) << "not before 0.1 s";
    Seconds(0.24);
    EXPECT_TRUE(second->IsExploded()) << "by 0.3 s";
    Seconds(0.5);
    EXPECT_EQ(between->amounts.size(), 2u) << "one blast each";
    EXPECT_EQ(Info("Rocket").activeCount, 0);
}

// A blast asked for with a delay belongs to that flight: the rocket given back and fired again
// within the delay does not go off.
TEST_F(ProjectileTest, ADelayedBlastNeverGoesOffInALaterFlight) {
    for (bool refired : {false, true}) {
        LauncherBullet* rocket = Take<LauncherBullet>("Rocket");
        rocket->Init(40, 0, 3, 1);
        rocket->Fire({0, 40, 0}, {1, 0});
        rocket->Explode(0.2f);
        Seconds(0.1);
        if (refired) {
            pool->Return(rocket->gameObject());
            ASSERT_EQ(Take<LauncherBullet>("Rocket"), rocket) << "the pool hands the same rocket out";
            rocket->Init(40, 0, 3, 1);
            rocket->Fire({0, 40, 0}, {1, 0});
        }
        Seconds(0.3);
        EXPECT_EQ(rocket->IsExploded(), !refired) << (refired ? "fired again" : "one flight");
        EXPECT_EQ(rocket->InFlight(), refired);
        if (refired) pool->Return(rocket->gameObject());
    }
}

// The orb holds a role's AI while any of its limbs is inside, once per role, and lets go when the
// last limb leaves or when the orb goes back to the pool.
TEST_F(ProjectileTest, AGravityOrbHoldsARolesAIUntilItsLastLimbLeaves) {
    Ground(-1);
    Role* zombie = Spawn("Roles/Zombie", {0, 0});
    Seconds(1);
    RoleAIBehavior* ai = zombie->GetComponent<RoleAIBehavior>();
    GravityBullet* orb = Take<GravityBullet>("GravityOrb");
    orb->Init(30, 0, 1);
    engine::Vector2 body = zombie->GetBodyPosition();
    orb->Fire({body.x, body.y, 0}, {0, 0});
    Seconds(0.6);
    int limbs = orb->CaughtLimbs(ai);
    ASSERT_GE(limbs, 2) << "the orb covers several limbs";
    EXPECT_FALSE(ai->enabled);
    EXPECT_EQ(ai->HoldCount(), 1) << "one hold however many limbs";
    auto* orbCollider = orb->GetComponent<engine::Collider2D>();
    std::vector<engine::Collider2D*> inside;
    for (int t = 0; t < 6; ++t)
        if (auto* rb = zombie->GetPartRb(static_cast<Part>(t)))
            if (auto* c = rb->gameObject()->GetComponent<engine::Collider2D>(); c->IsTouching(orbCollider))
                inside.push_back(c);
    ASSERT_EQ(static_cast<int>(inside.size()), limbs);
    for (size_t i = 0; i + 1 < inside.size(); ++i) orb->OnTriggerExit2D(inside[i]);
    EXPECT_FALSE(ai->enabled) << "one limb is still inside";
    orb->OnTriggerExit2D(inside.back());
    EXPECT_TRUE(ai->enabled) << "the last limb left";

    rt.Tick(0.02);
    orb->OnTriggerEnter2D(inside[0]);
    EXPECT_FALSE(ai->enabled);
    pool->Return(orb->gameObject());
    EXPECT_TRUE(ai->enabled) << "an orb given back lets go";
    EXPECT_EQ(ai->HoldCount(), 0);
}

// The orb crushes every enemy limb that stayed inside, once, when it collapses. An orb given back
// to the pool mid-flight (the world reset) starts its next flight with nothing caught: it never
// crushes limbs it held before.
TEST_F(ProjectileTest, AGravityOrbCrushesWhatItCaughtInThisFlightOnly) {
    Ground(-1);
    Role* zombie = Spawn("Roles/Zombie", {0, 0});
    Seconds(1);
    auto health = [zombie] {
        float sum = 0;
        for (int t = 0; t < 6; ++t)
            if (auto* part = zombie->GetPart(static_cast<Part>(t))) sum += part->CurrentHealth();
        return sum;
    };
    engine::Vector2 body = zombie->GetBodyPosition();
    GravityBullet* orb = Take<GravityBullet>("GravityOrb");
    orb->Init(30, 0, 1);
    orb->Fire({body.x, body.y, 0}, {0, 0});
    Seconds(0.6);
    EXPECT_LT(engine::Vector2::Distance(zombie->GetBodyPosition(), body), 1.5f) << "held, not flung off";
    ASSERT_GE(orb->HitEnemies().size(), 2u);
    pool->Return(orb->gameObject());

    float before = health();
    ASSERT_EQ(Take<GravityBullet>("GravityOrb"), orb);
    orb->Init(30, 0, 1);
    orb->Fire({body.x + 40, body.y + 20, 0}, {0, 0});
    EXPECT_TRUE(orb->HitEnemies().empty()) << "a new flight catches afresh";
    Seconds(3);
    EXPECT_EQ(Info("GravityOrb").activeCount, 0) << "collapsed and back in the pool";
    EXPECT_FLOAT_EQ(health(), before) << "nothing from the earlier flight is crushed";

    body = zombie->GetBodyPosition();
    ASSERT_EQ(Take<GravityBullet>("GravityOrb"), orb);
    orb->Init(30, 0, 1);
    orb->Fire({body.x, body.y, 0}, {0, 0});
    Seconds(3);
    EXPECT_LT(health(), before) << "crushed on collapse";
}

// A bolt that strikes a wall just before its 1 s are up shrinks past the timer: it still goes
// back to the pool exactly once (a second return would destroy it) and flies again when taken.
TEST_F(ProjectileTest, ALaserBoltGoesBackExactlyOncePerFlight) {
    Box({8.6f, 40}, {0.5f, 4}, "Block");
    LaserBullet* bolt = Take<LaserBullet>("LaserBolt");
    engine::Ref<engine::GameObject> ref = bolt->gameObject();
    bolt->Init(12, 10, 1);
    bolt->Fire({0, 40, 0}, {1, 0});
    Seconds(0.9);
    EXPECT_TRUE(bolt->InFlight()) << "fizzling at the wall";
    Seconds(0.6);
    ASSERT_TRUE(ref) << "returned once, not destroyed by a second return";
    EXPECT_EQ(Info("LaserBolt").activeCount, 0);
    EXPECT_EQ(Info("LaserBolt").poolSize, 1);

    LaserBullet* again = Take<LaserBullet>("LaserBolt");
    ASSERT_EQ(again, bolt);
    again->Init(12, 10, 1);
    again->Fire({0, 30, 0}, {1, 0});
    rt.Tick(0.02);
    EXPECT_FLOAT_EQ(again->transform()->localScale().x, 1) << "full size again";
    EXPECT_GT(again->GetComponent<engine::Rigidbody2D>()->velocity().x, 9) << "flies again";
    Seconds(1.05);
    EXPECT_EQ(Info("LaserBolt").activeCount, 0) << "fizzled after 1 s in the air";
}

}  // namespace
