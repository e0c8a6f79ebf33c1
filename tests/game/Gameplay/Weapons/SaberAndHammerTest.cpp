// The two melee weapons with a behaviour of their own, from the shipped templates: the saber's
// blade and collider loose and held, its size and grip, its sparks; the hammer's thunder strike.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/fx/ParticleSystem.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"
#include "game/Gameplay/Weapons/Lightsaber.h"
#include "game/Gameplay/Weapons/ThunderHammer.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

using Gameplay::Roles::RoleBodyPart;
using Gameplay::Roles::RoleManager;
using Gameplay::Weapons::Lightsaber;
using Gameplay::Weapons::ThunderHammer;

class SaberAndHammerTest : public game_test::RagdollWorld {
protected:
    SaberAndHammerTest() {
        engine::GameObject* go = engine::GameObject::Create("ParticleManager");
        effects = go->AddComponent<Core::Managers::ParticleManager>();
    }
    static engine::Vector2 Xy(engine::Vector3 v) { return {v.x, v.y}; }
    // What the saber's box covers in the world: its size and its centre's distance from the grip.
    static std::pair<engine::Vector2, float> Coverage(Lightsaber* saber) {
        auto* box = saber->GetComponent<engine::BoxCollider2D>();
        engine::Vector3 s = saber->transform()->lossyScale();
        engine::Vector2 size{box->size().x * std::fabs(s.x), box->size().y * std::fabs(s.y)};
        return {size, box->offset().x * std::fabs(s.x)};
    }
    // The played effects of a template, by their clone's name.
    int Played(const std::string& name) {
        int n = 0;
        for (engine::ParticleSystem* p : rt.FindObjectsOfType<engine::ParticleSystem>())
            if (p->gameObject()->name.rfind(name, 0) == 0 &&
                p->gameObject()->transform()->parent() == nullptr)
                ++n;
        return n;
    }
    // A contact as the physics reports it, on the given object at a point.
    static engine::Collision2D ContactWith(engine::GameObject* other, engine::Vector2 at) {
        engine::Collision2D c;
        c.gameObject = other;
        c.collider = other->GetComponent<engine::Collider2D>();
        c.transform = other->transform();
        engine::ContactPoint2D p;
        p.point = at;
        p.normal = {0, 1};
        c.contacts.push_back(p);
        return c;
    }
    static float BodyHealth(Role* role) {
        RoleBodyPart* body = role->GetPart(Part::BODY);
        return body ? body->CurrentHealth() : 0;
    }

    Core::Managers::ParticleManager* effects = nullptr;
};

// Loose, the saber's box is the 0.5-long hilt and the blade is out; held, the lit blade reaches
// 2 units, centred 0.8 out from the grip. It is twice the size the base weapon gives it, loose,
// held and turned either way.
TEST_F(SaberAndHammerTest, TheSabersBladeAndColliderFollowLooseAndHeld) {
    Role* role = Spawn("Roles/PlayerBlue", {0, 40});
    auto* saber = dynamic_cast<Lightsaber*>(SpawnWeapon("Weapons/Lightsaber", {4, 40}));
    ASSERT_NE(saber, nullptr);
    rt.Tick(0.02);
    auto [looseSize, looseOffset] = Coverage(saber);
    EXPECT_NEAR(looseSize.x, 0.5f, 1e-4f);
    EXPECT_NEAR(looseSize.y, 0.15f, 1e-4f);
    EXPECT_NEAR(looseOffset, 0, 1e-4f);
    EXPECT_FALSE(saber->IsBladeOn());
    EXPECT_FLOAT_EQ(std::fabs(saber->transform()->localScale().x), 2);

    role->EquipWeapon(saber, false);
    ASSERT_TRUE(saber->IsHeld());
    auto [heldSize, heldOffset] = Coverage(saber);
    EXPECT_NEAR(heldSize.x, 2, 1e-4f);
    EXPECT_NEAR(heldSize.y, 0.15f, 1e-4f);
    EXPECT_NEAR(heldOffset, 0.8f, 1e-4f);
    EXPECT_TRUE(saber->IsBladeOn());
    for (bool right : {false, true, false}) {
        right ? saber->TurnRight() : saber->TurnLeft();
        EXPECT_FLOAT_EQ(std::fabs(saber->transform()->localScale().x), 2) << (right ? "right" : "left");
    }

    role->UnequipWeapon();
    saber->GetRigidbody()->SetPosition({20, 40});  // out of the hand's reach
    EXPECT_FLOAT_EQ(std::fabs(saber->transform()->localScale().x), 2) << "released";
    EXPECT_NEAR(Coverage(saber).first.x, 0.5f, 1e-4f);
    Seconds(0.3);
    EXPECT_FALSE(saber->IsBladeOn()) << "the blade goes out";
}

// Its grip sits on the hand's slot at the saber's own size, even with a grip off the origin; and
// taken again while its blade was still going out, the blade stays lit.
TEST_F(SaberAndHammerTest, TheSabersGripSitsOnTheSlotAndARetakenBladeStaysLit) {
    Role* role = Spawn("Roles/PlayerBlue", {0, 40});
    auto* saber = dynamic_cast<Lightsaber*>(SpawnWeapon("Weapons/Lightsaber", {4, 40}));
    saber->holderAnchor->transform()->SetLocalPosition({0.1f, 0.05f, 0});
    rt.Tick(0.02);
    role->EquipWeapon(saber, false);
    for (bool right : {true, false, true}) {
        right ? saber->TurnRight() : saber->TurnLeft();
        engine::Vector2 grip = saber->GetHolderPosition(), slot = Xy(role->WeaponSlot()->position());
        EXPECT_NEAR(grip.x, slot.x, 1e-4f) << (right ? "right" : "left");
        EXPECT_NEAR(grip.y, slot.y, 1e-4f) << (right ? "right" : "left");
    }
    role->UnequipWeapon();
    Seconds(0.1);
    role->EquipWeapon(saber, false);
    ASSERT_TRUE(saber->IsHeld());
    Seconds(0.4);
    EXPECT_TRUE(saber->IsBladeOn()) << "the release's end does not put the retaken blade out";
}

// Two blade hits on enemies within 0.3 s show one spark; a later hit another.
TEST_F(SaberAndHammerTest, SaberSparksComeAtMostEveryThreeTenthsOfASecond) {
    Role* holder = Spawn("Roles/PlayerBlue", {0, 40});
    Role* enemy = Spawn("Roles/Zombie", {20, 40});
    auto* saber = dynamic_cast<Lightsaber*>(SpawnWeapon("Weapons/Lightsaber", {4, 40}));
    rt.Tick(0.02);
    holder->EquipWeapon(saber, false);
    RoleManager::Instance().UpdateBattleMode(false);  // sparks only; no limb is cut off meanwhile
    engine::GameObject* limb = enemy->GetPart(Part::HEAD)->gameObject();
    // Hits at 0, 0.1, 0.2, 0.45 and 0.47 s: sparks at 0 and 0.45 only.
    std::vector<bool> sparked;
    for (double wait : {0.0, 0.1, 0.1, 0.25, 0.02}) {
        Seconds(wait);
        int before = Played("SaberSpark");
        saber->OnCollisionEnter2D(ContactWith(limb, {20, 41}));
        sparked.push_back(Played("SaberSpark") > before);
    }
    EXPECT_EQ(sparked, (std::vector<bool>{true, false, false, true, false}));
}

// A hammer blow in battle strikes every enemy role within its radius once, on its body, for 100;
// never a player, never its holder, and an enemy whose body can take no more is skipped while the
// ones after it are still struck. Out of battle it strikes nobody.
TEST_F(SaberAndHammerTest, TheHammerStrikesEachEnemyNearTheBlowOnce) {
    Ground(-1);
    Role* holder = Spawn("Roles/Zombie", {0, 0});
    Role* near1 = Spawn("Roles/Zombie", {1.4f, 0});
    Role* near2 = Spawn("Roles/EnemyGreen", {-1.4f, 0});
    Role* spent = Spawn("Roles/Zombie", {2.1f, 0});
    Role* player = Spawn("Roles/PlayerBlue", {-2.1f, 0});
    Role* far = Spawn("Roles/Zombie", {8, 0});
    std::vector<engine::Ref<Role>> all{holder, near1, near2, spent, player, far};
    for (Role* r : {holder, near1, near2, spent, player, far})
        engine::Object::DestroyImmediate(r->GetComponent<Gameplay::Roles::RoleAIBehavior>());
    auto* hammer = dynamic_cast<ThunderHammer*>(SpawnWeapon("Weapons/ThunderHammer", {0, 4}));
    ASSERT_NE(hammer, nullptr);
    hammer->canAttachToEnemy = true;
    Seconds(1);
    for (auto& r : all) ASSERT_TRUE(r) << "all still there";
    holder->UnequipWeapon();
    holder->EquipWeapon(hammer, false);
    ASSERT_TRUE(hammer->IsHeld());
    engine::GameObject* floor = engine::Physics2D::OverlapPoint({0, -1.2f})->gameObject();
    engine::Vector2 blow{0, -1};

    RoleManager::Instance().UpdateBattleMode(false);
    Seconds(0.4);
    float farHealth = BodyHealth(far), nearHealth = BodyHealth(near1);
    int thunder = Played("ThunderHit");
    hammer->OnCollisionEnter2D(ContactWith(floor, blow));
    EXPECT_FLOAT_EQ(BodyHealth(near1), nearHealth) << "battle off: no strike";
    EXPECT_EQ(Played("ThunderHit"), thunder) << "and no thunder";

    RoleManager::Instance().UpdateBattleMode(true);
    spent->GetPart(Part::BODY)->TakeDamage(1000, {0, 0}, {0, 0}, 1);
    ASSERT_FALSE(spent->GetPart(Part::BODY) && spent->GetPart(Part::BODY)->CanTakeDamage());
    std::vector<Role*> struck = hammer->Strike(blow);
    EXPECT_EQ(struck.size(), 2u);
    for (Role* r : {near1, near2})
        EXPECT_EQ(std::count(struck.begin(), struck.end(), r), 1) << r->gameObject()->name;
    for (Role* r : {holder, spent, player, far})
        EXPECT_EQ(std::count(struck.begin(), struck.end(), r), 0) << r->gameObject()->name;
    EXPECT_FLOAT_EQ(BodyHealth(far), farHealth);
    Seconds(0.4);
    thunder = Played("ThunderHit");
    hammer->OnCollisionEnter2D(ContactWith(floor, blow));
    EXPECT_EQ(Played("ThunderHit"), thunder + 1) << "the blow's thunder";
}

}  // namespace
