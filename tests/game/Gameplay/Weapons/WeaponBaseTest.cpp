// Weapons from the shipped templates: their numbers, being taken into a hand (by side, by touch,
// not when nailed), held through a tumble, dropped and taken again, melee hits in battle mode, and
// the per-shot shell and sound.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

using Core::Data::AudioName;
using Core::Data::WeaponType;
using game_test::DebugLine;
using game_test::ErrorLine;
using Gameplay::Roles::RoleManager;

// Two setups recur in these tests. Those that check state place their objects around y = 40 with
// no ground under them and step the world only briefly; those that need real contact build ground
// at -1 and give the character time to settle before the weapon matters.
class WeaponBaseTest : public game_test::RagdollWorld {
protected:
    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }
    static engine::Vector2 Xy(engine::Vector3 v) { return {v.x, v.y}; }
    // The tolerance applies to each axis by itself, so two points may lie up to about 1.4 times
    // the tolerance apart and still pass. The text in what names the table row when a check fails.
    static void ExpectNear(engine::Vector2 a, engine::Vector2 b, float tolerance, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, tolerance) << what;
        EXPECT_NEAR(a.y, b.y, tolerance) << what;
    }
    // A hit as the physics reports it: the struck limb, its collider, one contact.
    static engine::Collision2D HitOn(Gameplay::Roles::RoleBodyPart* part) {
        // Filling the collision by hand lets a test call OnCollisionEnter2D directly and land
        // exactly one hit, with no dependence on how bodies happen to meet.
        engine::Collision2D c;
        c.gameObject = part->gameObject();
        c.collider = part->GetComponent<engine::Collider2D>();
        c.rigidbody = part->GetRigidbody2D();
        c.transform = part->transform();
        engine::ContactPoint2D p;
        // The normal points along +x, and the melee test relies on that: it expects the struck leg
        // to move towards positive x.
        p.normal = {1, 0};
        c.contacts.push_back(p);
        return c;
    }
};

TEST_F(WeaponBaseTest, NumbersComeFromTheWeaponTable) {
    struct Case {
        const char* name;
        WeaponType type;
        float damage;
        // Speed and range are held and compared as doubles. A value that had passed through float
        // would fail: 1.8f differs from 1.8 by about 5e-8, far more than EXPECT_DOUBLE_EQ allows.
        double speed, range;
        int bullets;
    } cases[] = {{"Weapons/Pistol", WeaponType::Gun, 10, 2, 8, 1},
                 {"Weapons/Shotgun", WeaponType::Gun, 9, 1, 6, 5},
                 {"Weapons/Sword", WeaponType::Melee, 20, 1.5, 1.8, 0},
                 {"Weapons/ThunderHammer", WeaponType::Melee, 40, 0.8, 1.8, 0}};
    for (const Case& c : cases) {
        // All four weapons appear at the same point, which does no harm because this test never
        // steps the world, so they cannot push each other.
        WeaponBase* w = SpawnWeapon(c.name, {0, 40});
        EXPECT_FALSE(w->IsInert()) << c.name;
        EXPECT_EQ(w->GetWeaponType(), c.type) << c.name;
        EXPECT_FLOAT_EQ(w->GetDamage(), c.damage) << c.name;
        EXPECT_DOUBLE_EQ(w->GetAttackSpeed(), c.speed) << c.name;
        EXPECT_DOUBLE_EQ(w->GetAttackRange(), c.range) << c.name;
        EXPECT_EQ(w->GetBulletCount(), c.bullets) << c.name;
    }
}

// A configuration id the table does not hold: one error line, no numbers, no hand takes it.
TEST_F(WeaponBaseTest, AnUnknownConfigurationLeavesTheWeaponInert) {
    // The prototype is put together by hand because cfgId has to hold the unknown id before the
    // copy is made. It still gets a body, a collider and the Weapon layer, so the missing record
    // is the reason a hand refuses it, not a missing part.
    engine::GameObject* proto = engine::GameObject::CreatePrototype("Mystery");
    proto->AddComponent<engine::Rigidbody2D>();
    proto->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.2f});
    proto->AddComponent<WeaponBase>()->cfgId = 999;
    proto->SetLayer(Layer("Weapon"));
    Ground(-1);
    Role* role = Spawn("Roles/PlayerBlue", {0, 0});
    // The character settles first, so the weapon made next at y = 2 comes down on a standing head.
    Seconds(2);
    WeaponBase* w =
        engine::Instantiate(proto, {0, 2, 0}, engine::Quaternion::Identity())->GetComponent<WeaponBase>();
    // The count is exact: prototype and copy together may log the error only once.
    EXPECT_EQ(log.Count(ErrorLine("[WeaponBase] Mystery 的 cfgId 999 在武器表中不存在，武器不可用")), 1u);
    EXPECT_TRUE(w->IsInert());
    EXPECT_EQ(w->GetWeaponData(), nullptr);
    EXPECT_FLOAT_EQ(w->GetDamage(), 0);
    EXPECT_FALSE(w->CanAttachToPlayer());
    EXPECT_FALSE(w->CanAttachToRack());
    // With no record behind the weapon, and no pool made in this test, both calls must simply
    // return; the test fails by crashing if either one reads the absent data.
    w->EjectShell({1, 0});
    w->PlayShootSound();
    Seconds(1.5);  // falls onto the character's head
    EXPECT_EQ(role->EquippedWeapon(), nullptr);
    // The fall tried the touch path; this tries the direct one. Both have to leave the hand empty.
    role->EquipWeapon(w, false);
    EXPECT_EQ(role->EquippedWeapon(), nullptr);
}

// Taken into the slot: kinematic, weightless, drawn between the body and the near hand, on the
// holder's side's melee layer (a blade, across the hand) or on the layer that touches nothing (a
// gun, along the arm), with its grip on the slot.
TEST_F(WeaponBaseTest, AWeaponInTheHandIsSetUpForItsHolderAndKind) {
    // Each row pairs a holder with a weapon so that side and kind vary separately: the sword
    // changes melee layer with its holder, while the guns go to Air on the player side and turn
    // the slot by -90.
    struct Case {
        const char* role;
        const char* weapon;
        bool facingLeft;
        const char* layer;
        float slotTurn;
    } cases[] = {{"Roles/PlayerBlue", "Weapons/Sword", false, "Melee_Player", 0},
                 {"Roles/EnemyGreen", "Weapons/Sword", false, "Melee_Enemy", 0},
                 {"Roles/PlayerBlue", "Weapons/Pistol", false, "Air", -90},
                 {"Roles/EnemyPurple", "Weapons/Axe", true, "Melee_Enemy", 0},
                 {"Roles/PlayerYellow", "Weapons/RocketLauncher", true, "Air", -90}};
    for (const Case& c : cases) {
        std::string what = std::string(c.role) + " " + c.weapon;
        Role* role = Spawn(c.role, {0, 40}, c.facingLeft);
        WeaponBase* w = SpawnWeapon(c.weapon, {3, 40}, 30);
        rt.Tick(0.02);
        log.Clear();
        role->EquipWeapon(w, false);
        ASSERT_EQ(role->EquippedWeapon(), w) << what;
        engine::Transform* slot = role->WeaponSlot();
        EXPECT_EQ(w->transform()->parent(), slot) << what;
        EXPECT_EQ(w->OwnerRole(), role);
        EXPECT_EQ(w->gameObject()->GetLayer(), Layer(c.layer)) << what;
        EXPECT_FLOAT_EQ(slot->localEulerAngles().z, c.slotTurn) << what;
        // The scale is local to the slot, so it is 1 even for the two holders that face left.
        // Their mirroring comes from the parents and shows up on the weapon itself only after
        // release, as the drop test checks.
        EXPECT_EQ(w->transform()->localScale(), (engine::Vector3{1, 1, 1})) << what;
        auto* sprite = w->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(sprite->sortingOrder, Role::WEAPON_SORTING_ORDER);
        EXPECT_EQ(sprite->sortingLayerName, "Ragdoll");
        engine::Rigidbody2D* rb = w->GetRigidbody();
        EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Kinematic);
        EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
        // Kinematic must not mean switched off. A body that is not simulated makes no contacts,
        // and a held blade needs them to hit anything.
        EXPECT_TRUE(rb->simulated());
        ExpectNear(w->GetHolderPosition(), Xy(slot->position()), 1e-4f, what + ": the grip is on the slot");
        // The weapon has to be destroyed explicitly, since it would outlive its holder and still
        // be there when the next row spawns at the same spot.
        engine::Object::Destroy(w->gameObject());  // a deleted character lets go of its weapon
        engine::Object::Destroy(role->gameObject());
        rt.Tick(0.02);
    }
}

TEST_F(WeaponBaseTest, ARoleRefusesASecondWeaponAndOnesItsSideMayNotHold) {
    Role* player = Spawn("Roles/PlayerBlue", {0, 40});
    Role* enemy = Spawn("Roles/EnemyGreen", {5, 40});
    WeaponBase* sword = SpawnWeapon("Weapons/Sword", {10, 40});
    WeaponBase* knife = SpawnWeapon("Weapons/Knife", {12, 40});
    WeaponBase* sniper = SpawnWeapon("Weapons/Sniper", {14, 40});
    rt.Tick(0.02);
    player->EquipWeapon(sword, true);
    log.Clear();
    // The hand is already full, so the knife is refused and not swapped for the sword.
    player->EquipWeapon(knife, false);
    EXPECT_EQ(player->EquippedWeapon(), sword);
    // This hand is empty, which leaves the enemy's side as the reason for the refusal.
    enemy->EquipWeapon(sniper, false);
    EXPECT_EQ(enemy->EquippedWeapon(), nullptr);
    EXPECT_FALSE(sniper->IsHeld());
}

// Loose weapons fall onto characters: a bare hand takes one its side may hold; the others fall on,
// and a nailed one is never taken.
TEST_F(WeaponBaseTest, ALooseWeaponThatTouchesACharacterGoesIntoItsHand) {
    Ground(-1);
    // The manager is needed only by the last row, which nails its weapon in place, but it must
    // exist before NailTo is called.
    auto* nails = engine::GameObject::Create("NailManager")->AddComponent<Gameplay::Ropes::NailManager>();
    nails->nailPrefab = engine::TemplateRef("World/Nail");
    struct Case {
        const char* role;
        const char* weapon;
        bool nailed, taken;
    } cases[] = {{"Roles/PlayerBlue", "Weapons/Sword", false, true},
                 {"Roles/EnemyGreen", "Weapons/Rifle", false, true},
                 {"Roles/EnemyGreen", "Weapons/Sniper", false, false},
                 {"Roles/PlayerRed", "Weapons/Pistol", true, false}};
    // Characters are not removed between rows, so each row gets its own place: x = -12, -4, 4 and
    // 12. Eight units keep a loose weapon from reaching the previous row's hand.
    float x = -12;
    for (const Case& c : cases) {
        Role* role = Spawn(c.role, {x, 0});
        Seconds(2.5);
        WeaponBase* w = SpawnWeapon(c.weapon, {x, 1.1f}, 0);
        if (c.nailed) nails->NailTo(w->GetRigidbody(), Xy(w->transform()->position()));
        // Nailed or not, the weapon touches the head: push the role up into a nailed one.
        if (c.nailed) role->GetPartRb(Part::BODY)->AddForce({0, 40}, engine::ForceMode2D::Impulse);
        Seconds(1.5);
        EXPECT_EQ(role->EquippedWeapon() == w, c.taken) << c.role << " " << c.weapon;
        // A refused weapon must also not rest on the head. It starts at 1.1 and the ground is at
        // -1, so below -0.5 it has slid past the character. The nailed one is left out because the
        // nail holds it up.
        if (!c.taken && !c.nailed) {
            EXPECT_LT(w->transform()->position().y, -0.5f) << c.weapon << " fell on to the ground";
        }
        x += 8;
    }
}

// The drawn weapon is on the slot at every frame; its kinematic body follows the hand through its
// velocity, so it trails by at most the hand's travel of one step and catches up at rest.
TEST_F(WeaponBaseTest, AHeldWeaponStaysOnItsSlotWhileTheCharacterTumbles) {
    Ground(-1);
    Role* role = Spawn("Roles/PlayerBlue", {0, 2});
    WeaponBase* rifle = SpawnWeapon("Weapons/Rifle", {0, 6});
    role->EquipWeapon(rifle, true);
    rt.Tick(0.02);
    // Without balance the character cannot right itself, so the two impulses below make it tumble
    // and spin the very hand that holds the rifle.
    role->SetBalanceEnabled(false);
    role->GetPartRb(Part::BODY)->AddForce({30, 40}, engine::ForceMode2D::Impulse);
    role->GetPartRb(Part::RIGHT_HAND)->AddTorque(20, engine::ForceMode2D::Impulse);
    float worstGrip = 0, worstTrail = 0;
    // 250 ticks of 0.02 s cover five seconds. The worst value over all frames is kept, so a slip
    // in a single frame is enough to fail.
    for (int i = 0; i < 250; ++i) {
        rt.Tick(0.02);
        engine::Vector2 grip = rifle->GetHolderPosition(), slot = Xy(role->WeaponSlot()->position());
        worstGrip = std::max(worstGrip, std::hypot(grip.x - slot.x, grip.y - slot.y));
        engine::Vector2 body = rifle->GetRigidbody()->position(), own = Xy(rifle->transform()->position());
        engine::Vector2 v = role->GetRightHandRb()->velocity();
        // The allowance for trailing grows with the hand's motion: its travel in one tick plus the
        // angle turned, in radians. At 10 units/s and 180 degrees/s that is 0.2 + 0.063, times
        // 1.5, about 0.394. A body 0.41 behind then counts as 0.016 over, within the 0.03 allowed
        // below.
        float step = std::hypot(v.x, v.y) * 0.02f;
        float w = std::fabs(role->GetRightHandRb()->angularVelocity()) * engine::kDeg2Rad * 0.02f;
        worstTrail = std::max(worstTrail, std::hypot(body.x - own.x, body.y - own.y) - 1.5f * (step + w));
    }
    EXPECT_LT(worstGrip, 1e-3f) << "the drawn grip never leaves the slot";
    EXPECT_LT(worstTrail, 0.03f) << "the body trails by at most a step of the hand's motion";
    role->SetBalanceEnabled(true);
    // At rest the hand's motion no longer excuses any gap, so a fixed 0.01 applies.
    Seconds(3);
    engine::Vector2 body = rifle->GetRigidbody()->position(), own = Xy(rifle->transform()->position());
    EXPECT_LT(std::hypot(body.x - own.x, body.y - own.y), 0.01f) << "and is on it at rest";
    EXPECT_EQ(role->EquippedWeapon(), rifle);
}

// Released: back to its own sorting, dynamic with its own mass, facing kept with unit scale, on the
// layer that touches nothing for 0.1 s (so it falls clear) and then on the weapon layer; taking it
// again or racking it in that time keeps it where the new holder put it.
TEST_F(WeaponBaseTest, ADroppedWeaponFallsClearBeforeItCanBeTakenAgain) {
    // The order of these values matters: each one is used as an index into the expected layer
    // names further down.
    enum class Then { Nothing, TakenAgain, Racked, Destroyed };
    for (Then then : {Then::Nothing, Then::TakenAgain, Then::Racked, Then::Destroyed}) {
        Role* role = Spawn("Roles/PlayerBlue", {0, 40}, true);
        WeaponBase* sword = SpawnWeapon("Weapons/Sword", {3, 40});
        engine::Ref<WeaponBase> ref = sword;
        rt.Tick(0.02);
        role->OnSpawn();
        // The holder is enlarged on purpose. A scale of exactly -1, 1, 1 after release then shows
        // that the facing stays on the sword while the holder's size does not.
        role->Bigger();
        Seconds(0.5);
        // Read before the sword is taken, so that the later comparison shows the loose mass coming
        // back after the kinematic spell in the hand.
        float mass = sword->GetRigidbody()->mass();
        role->EquipWeapon(sword, true);
        log.Clear();
        role->UnequipWeapon();
        EXPECT_EQ(sword->gameObject()->GetLayer(), Layer("Air"));
        EXPECT_EQ(sword->transform()->localScale(), (engine::Vector3{-1, 1, 1}))
            << "a mirrored holder's facing";
        EXPECT_EQ(sword->GetComponent<engine::SpriteRenderer>()->sortingLayerName, "Default");
        EXPECT_EQ(sword->GetRigidbody()->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_FLOAT_EQ(sword->GetRigidbody()->gravityScale(), 1);
        EXPECT_FLOAT_EQ(sword->GetRigidbody()->mass(), mass);
        EXPECT_EQ(sword->OwnerRole(), nullptr);
        if (then != Then::TakenAgain) sword->GetRigidbody()->SetPosition({20, 40});  // out of reach
        // 0.04 s falls inside the 0.1 s on Air, and the 0.2 s below runs well past it. If the
        // pending layer change were not called off, the retaken and the racked sword would both
        // end on Weapon. The destroyed one checks that the change copes with its weapon being
        // gone.
        Seconds(0.04);
        if (then == Then::TakenAgain) role->EquipWeapon(sword, false);
        if (then == Then::Racked) sword->OnAttachToRack();
        if (then == Then::Destroyed) engine::Object::Destroy(sword->gameObject());
        Seconds(0.2);
        const char* expected[] = {"Weapon", "Melee_Player", "Air", ""};
        if (then == Then::Destroyed)
            EXPECT_FALSE(ref);
        else
            EXPECT_EQ(sword->gameObject()->GetLayer(), Layer(expected[static_cast<int>(then)]))
                << static_cast<int>(then);
        engine::Object::Destroy(role->gameObject());
        // In the Destroyed case the raw pointer no longer refers to a live object, so the
        // reference is asked first.
        if (ref) engine::Object::Destroy(sword->gameObject());
        rt.Tick(0.02);
    }
}

TEST_F(WeaponBaseTest, TurningFlipsTheWeaponTheRightWayForItsKind) {
    struct Case {
        const char* weapon;
        engine::Vector3 turned;
    } cases[] = {{"Weapons/Pistol", {1, -1, 1}}, {"Weapons/Axe", {-1, 1, 1}}};
    // A gun flips on y and a blade on x. Flipping moves a grip that is off the origin: one at
    // local x 0.3 would land at -0.3, so the weapon must also be shifted to bring its grip back
    // onto the slot. That is why the grip is checked again after the turn.
    for (const Case& c : cases) {
        Role* role = Spawn("Roles/PlayerBlue", {0, 40});
        WeaponBase* w = SpawnWeapon(c.weapon, {3, 40});
        rt.Tick(0.02);
        role->EquipWeapon(w, true);
        w->TurnLeft();
        EXPECT_EQ(w->transform()->localScale(), c.turned) << c.weapon;
        ExpectNear(w->GetHolderPosition(), Xy(role->WeaponSlot()->position()), 1e-4f, c.weapon);
        w->TurnRight();
        EXPECT_EQ(w->transform()->localScale(), (engine::Vector3{1, 1, 1})) << c.weapon;
        engine::Object::Destroy(role->gameObject());
        rt.Tick(0.02);
    }
    // Without a grip point a weapon aims from where it is.
    engine::GameObject* bare = engine::GameObject::Create("Stick");
    bare->transform()->SetPosition({2, 3, 0});
    EXPECT_EQ(bare->AddComponent<WeaponBase>()->GetHolderPosition(), (engine::Vector2{2, 3}));
}

// A held blade that strikes an enemy limb in battle mode: the record's damage times the holder's
// size factor, a push along the strike, and no second hit within 0.2 s of wall-clock time.
TEST_F(WeaponBaseTest, AMeleeHitDamagesAndPushesOncePerCooldown) {
    // The leg starts at 100, as the rows without a hit show. A normal holder's sword takes 20 and
    // leaves 80. The enlarged holder's takes 80, four times as much, and leaves 20. Dance mode
    // blocks the hit even when battle mode is on.
    struct Case {
        float holderScale;
        bool battle, dance;
        float health;  // of the struck leg after one hit
    } cases[] = {{1, true, false, 80}, {2, true, false, 20}, {1, false, false, 100}, {1, true, true, 100}};
    for (const Case& c : cases) {
        Role* player = Spawn("Roles/PlayerBlue", {0, 40});
        Role* enemy = Spawn("Roles/Zombie", {5, 40});
        WeaponBase* sword = SpawnWeapon("Weapons/Sword", {3, 40});
        rt.Tick(0.02);
        if (c.holderScale > 1) {
            player->Bigger();
            Seconds(0.5);
        }
        player->EquipWeapon(sword, true);
        // Both modes live on the shared RoleManager, so every row sets both and inherits nothing
        // from the row before.
        RoleManager::Instance().UpdateBattleMode(c.battle);
        RoleManager::Instance().UpdateDanceMode(c.dance);
        auto* leg = enemy->GetPart(Part::LEFT_LEG);
        engine::Rigidbody2D* legRb = leg->GetRigidbody2D();
        // The leg is stopped first so that the velocity read after the hit comes from the push
        // alone; no tick runs in between to add gravity.
        legRb->SetVelocity({0, 0});
        log.Clear();
        sword->OnCollisionEnter2D(HitOn(leg));
        EXPECT_FLOAT_EQ(leg->CurrentHealth(), c.health) << c.holderScale << c.battle << c.dance;
        bool struck = c.battle && !c.dance;
        if (struck) {
            engine::Vector2 v = legRb->velocity();
            // The push is an impulse of 20, so the speed is 20 divided by the leg's mass. The
            // enlarged holder is held to the same figure: size raises the damage but not the push.
            EXPECT_NEAR(std::hypot(v.x, v.y), 20 / legRb->mass(), 0.5f) << "pushed by the record's damage";
            EXPECT_GT(v.x, 0) << "away from the blade";
        }
        // The cooldown runs on wall-clock time, so advancing that clock is enough and the world
        // need not step. The second hit comes at 0.1 s and is ignored, the third at 0.25 s and
        // counts. The ignored hit must not restart the cooldown, or the third, only 0.15 s after
        // it, would be refused too.
        engine::WallClock::AdvanceFixed(0.1);
        sword->OnCollisionEnter2D(HitOn(leg));
        EXPECT_FLOAT_EQ(leg->CurrentHealth(), c.health) << "within the cooldown";
        engine::WallClock::AdvanceFixed(0.15);
        sword->OnCollisionEnter2D(HitOn(leg));
        if (struck) {
            EXPECT_LT(leg->CurrentHealth(), c.health) << "after the cooldown";
        }
        ResetRegistry();
        for (Role* r : {player, enemy}) engine::Object::Destroy(r->gameObject());
        engine::Object::Destroy(sword->gameObject());
        rt.Tick(0.02);
    }
}

// The same through the physics: a zombie dropped on a player's held axe loses health.
TEST_F(WeaponBaseTest, AHeldBladeHurtsTheEnemyThatFallsOnIt) {
    Ground(-1);
    Role* player = Spawn("Roles/PlayerPurple", {0, 0});
    WeaponBase* axe = SpawnWeapon("Weapons/Axe", {0, 5});
    player->EquipWeapon(axe, true);
    Seconds(2.5);
    // The blade's position is read only after the player has settled, because the zombie is placed
    // relative to it.
    engine::Vector2 blade = axe->GetAimPosition();
    Role* zombie = Spawn("Roles/Zombie", {blade.x + 0.4f, blade.y + 1.8f}, true);
    float before = 0, after = 0;
    for (Part p :
         {Part::HEAD, Part::BODY, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG})
        before += zombie->GetPart(p)->CurrentHealth();
    Seconds(1.5);
    // Which limb meets the axe is left to the physics, so the sum over all six is compared. A limb
    // that is gone by now adds nothing, which rightly counts as lost health.
    for (Part p :
         {Part::HEAD, Part::BODY, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG})
        if (auto* part = zombie->GetPart(p)) after += part->CurrentHealth();
    EXPECT_LT(after, before);
}

TEST_F(WeaponBaseTest, AHeldGunTouchingALimbOnlyLogs) {
    Role* player = Spawn("Roles/PlayerBlue", {0, 40});
    Role* enemy = Spawn("Roles/Zombie", {5, 40});
    WeaponBase* pistol = SpawnWeapon("Weapons/Pistol", {3, 40});
    rt.Tick(0.02);
    player->EquipWeapon(pistol, true);
    log.Clear();
    pistol->OnCollisionEnter2D(HitOn(enemy->GetPart(Part::HEAD)));
    // 150 is the head's unhurt value; even the pistol's 10 points of damage would show here.
    EXPECT_FLOAT_EQ(enemy->GetPart(Part::HEAD)->CurrentHealth(), 150);
}

TEST_F(WeaponBaseTest, ShellsFlyUpAndBackFromTheEjectionPort) {
    // A direction with positive x is turned by +120 degrees: 0 gives 120 and 45 gives 165. Any
    // other is turned by -120: 180 gives 60, and straight up, 90, gives -30. Straight down gives
    // -90 - 120 = -210, which is brought back into range as 150.
    struct Case {
        engine::Vector2 direction;
        float angle;
    } cases[] = {{{1, 0}, 120}, {{-1, 0}, 60}, {{1, 1}, 165}, {{0, 1}, -30}, {{0, -1}, 150}};
    for (const Case& c : cases)
        EXPECT_NEAR(WeaponBase::ShellEjectionAngle(c.direction), c.angle, 1e-3)
            << c.direction.x << "," << c.direction.y;

    auto* pool = engine::GameObject::Create("PoolManager")->AddComponent<Core::Managers::PoolManager>();
    // The pool gets a root of its own, so the number of its children is the number of shells
    // ejected.
    pool->poolRoot = engine::GameObject::Create("Pool")->transform();
    Role* role = Spawn("Roles/PlayerYellow", {0, 40});
    WeaponBase* pistol = SpawnWeapon("Weapons/Pistol", {3, 40});
    WeaponBase* knife = SpawnWeapon("Weapons/Knife", {6, 40});
    rt.Tick(0.02);
    role->EquipWeapon(pistol, true);
    knife->EjectShell({1, 0});
    EXPECT_EQ(pool->poolRoot->childCount(), 0) << "a blade has no shells";
    pistol->EjectShell({1, 0});
    ASSERT_EQ(pool->poolRoot->childCount(), 1);
    engine::Rigidbody2D* shell =
        pool->poolRoot->GetChild(0)->gameObject()->GetComponent<engine::Rigidbody2D>();
    engine::Vector3 port = pistol->transform()->Find("BulletShell")->position();
    ExpectNear(shell->position(), Xy(port), 1e-4f, "from the port");
    // The velocity is read before any tick, so it is still the bare launch: an impulse of 5
    // divided by the shell's mass, at the 120 degrees the first row gives for a shot to the right.
    engine::Vector2 v = shell->velocity();
    EXPECT_NEAR(std::atan2(v.y, v.x) * engine::kRad2Deg, 120, 0.1);
    EXPECT_NEAR(std::hypot(v.x, v.y), 5 / shell->mass(), 1e-3);
}

TEST_F(WeaponBaseTest, EachGunHasItsShotSound) {
    // Several ids may share a sound, as 6 to 8 and 2 with 16 do. An id without a shot sound,
    // including 0 and a negative one, yields an empty optional and not a default sound.
    struct Case {
        int id;
        std::optional<AudioName> sound;
    } cases[] = {{1, AudioName::Pistol},    {2, AudioName::Rifle},     {3, AudioName::Sniper},
                 {4, AudioName::Shotgun},   {5, AudioName::Grenade},   {6, AudioName::ArrowShot},
                 {7, AudioName::ArrowShot}, {8, AudioName::ArrowShot}, {9, std::nullopt},
                 {16, AudioName::Rifle},    {0, std::nullopt},         {-1, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(WeaponBase::ShotSoundOf(c.id), c.sound) << c.id;
}

}  // namespace

namespace {
// Deleting a character (the player's delete tap) leaves the weapon it held in the world.
TEST_F(WeaponBaseTest, ADeletedCharacterLetsGoOfItsWeapon) {
    Role* role = Spawn("Roles/PlayerBlue", {0, 40}, true);
    WeaponBase* sword = SpawnWeapon("Weapons/Sword", {3, 40});
    engine::Ref<WeaponBase> ref = sword;
    rt.Tick(0.02);
    role->OnSpawn();
    role->EquipWeapon(sword, true);
    ASSERT_EQ(sword->OwnerRole(), role);
    // A held weapon hangs under the holder's slot, so it would be destroyed along with the
    // character unless it is detached first.
    engine::Object::Destroy(role->gameObject());
    rt.Tick(0.02);
    // This has to be an ASSERT: the lines below use the raw pointer, which is valid only if the
    // sword survived.
    ASSERT_TRUE(ref);
    EXPECT_EQ(sword->OwnerRole(), nullptr);
    EXPECT_EQ(sword->GetRigidbody()->bodyType(), engine::RigidbodyType2D::Dynamic);
    engine::Object::Destroy(sword->gameObject());
    rt.Tick(0.02);
}
}  // namespace
