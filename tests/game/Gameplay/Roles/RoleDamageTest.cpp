// Damage on limbs, limbs that come loose and fade away, and death: the head or body breaks, every
// part comes off, the weapon drops, the character is destroyed and leaves the role registry.
#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Components/FadeOutAnimation.h"
#include "tests/game/Gameplay/RagdollWorld.h"
#include "tests/game/Gameplay/Roles/RoleTestParts.h"

namespace {

using game_test::DebugLine;
using Gameplay::Components::FadeOutAnimation;
using Gameplay::Roles::RoleBodyPart;
using Gameplay::Roles::RoleManager;

// Fixture that puts an ObjectSpawner and its props container into the ragdoll world before each
// test. Broken limbs are moved under that container, so the tests compare a part's parent with
// props to tell a loose limb from an attached one. The tests follow one pattern: spawn a role,
// tick so that it registers, hit or break a part, check the immediate result, then tick again to
// see what is destroyed.
class RoleDamageTest : public game_test::RagdollWorld {
protected:
    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("ObjectSpawner");
        props = engine::GameObject::Create("Props")->transform();
        spawner = go->AddComponent<Core::Managers::ObjectSpawner>();
        // Set before a test spawns a role, so that a breaking limb already has a container to move
        // to.
        spawner->propsParent = props;
    }
    // Grows or shrinks the role step by step until it has that scale.
    void ScaleTo(Role* role, float scale) {
        // Eight steps is the upper bound, so a scale that the steps never land on ends in the
        // failed assert below instead of an endless loop.
        for (int i = 0; i < 8 && role->CurrentScale() != scale; ++i) {
            if (role->CurrentScale() < scale)
                role->Bigger();
            else
                role->Smaller();
            // Half a second of simulated time lets one size change finish before CurrentScale is
            // read again to choose the next step.
            Seconds(0.5);
        }
        ASSERT_FLOAT_EQ(role->CurrentScale(), scale);
    }
    // Reads the role's part fields directly, where GetPart returns null once a limb is broken. The
    // array is indexed by the enum's number, so its order must follow Part: head, body, left hand,
    // right hand, left leg, right leg. The type must be one of those six, as there is no range
    // check.
    static RoleBodyPart* PartOf(Role* role, Part type) {
        const engine::Ref<RoleBodyPart>* refs[] = {&role->headPart,     &role->bodyPart,
                                                   &role->leftHandPart, &role->rightHandPart,
                                                   &role->leftLegPart,  &role->rightLegPart};
        return refs[static_cast<int>(type)]->Get();
    }
    static float Alpha(RoleBodyPart* part) { return part->GetSpriteRenderer()->color.a; }

    Core::Managers::ObjectSpawner* spawner = nullptr;
    engine::Transform* props = nullptr;
};

TEST_F(RoleDamageTest, DamageIsTheAmountScaledByTheFactorClothingSizeAndReduction) {
    // The expected damage is amount * factor * (1 - clothing) * size * (1 - reduction). The fourth
    // case gives 100 * 1 * 0.8 * 1 * 0.5 = 40. The size multiplier is 1 at scale 1, 1.5 at scale
    // 0.5 and 0.25 at scale 2. The text lists dealt, amount, factor, clothing, size and reduction
    // in that order, and is printed when a case fails.
    struct Case {
        float scale, clothing, reduction, amount, factor, dealt;
        const char* line;  // the numbers of the log line
    } cases[] = {
        {1, 0, 0, 50, 1, 50, "50 - 50 - 1 - 0 - 1 - 0"},
        {0.5f, 0, 0, 20, 1, 30, "30 - 20 - 1 - 0 - 1.5 - 0"},         // a small role takes more
        {2, 0, 0, 40, 1, 10, "10 - 40 - 1 - 0 - 0.25 - 0"},           // a big one a quarter
        {1, 0.2f, 0.5f, 100, 1, 40, "40 - 100 - 1 - 0.2 - 1 - 0.5"},  // helmet and role reduction
        {1, 0, 0, 30, 4, 120, "120 - 30 - 4 - 0 - 1 - 0"},            // a big attacker's factor
        {1, 0, 1, 80, 1, 0, "0 - 80 - 1 - 0 - 1 - 1"},                // total reduction
    };
    for (const Case& c : cases) {
        // Each case gets a new role, because damage adds up on a part and would spoil the next
        // expected health.
        Role* role = Spawn("Roles/PlayerBlue", {0, 40});
        rt.Tick(0.02);
        ScaleTo(role, c.scale);
        role->damageReduction = c.reduction;
        RoleBodyPart* head = PartOf(role, Part::HEAD);
        if (c.clothing > 0)
            head->gameObject()->AddComponent<game_test::TestWearable>()->reduction = c.clothing;
        log.Clear();
        head->TakeDamage(c.amount, {0, 0}, {0, 0}, c.factor);
        // The head starts at 150. The hardest case deals 120 and leaves 30, so no case breaks the
        // head and the health can still be read on a living role.
        EXPECT_FLOAT_EQ(head->CurrentHealth(), 150 - c.dealt) << c.line;
        engine::Object::Destroy(role->gameObject());
        rt.Tick(0.02);
    }
}

TEST_F(RoleDamageTest, PartsStartWithTheirOwnHealthWhateverTheTemplateSays) {
    Role* role = Spawn("Roles/EnemyGreen", {0, 40});
    // Head 150, body 200 and each limb 100 are the figures the other tests build on: 100 damage
    // breaks a limb, and three hits of 50 break a head.
    struct Case {
        Part part;
        float health;
    } cases[] = {{Part::HEAD, 150},       {Part::BODY, 200},     {Part::LEFT_HAND, 100},
                 {Part::RIGHT_HAND, 100}, {Part::LEFT_LEG, 100}, {Part::RIGHT_LEG, 100}};
    for (const Case& c : cases) {
        RoleBodyPart* part = role->GetPart(c.part);
        ASSERT_NE(part, nullptr);
        // GetPart must return the part whose own type matches the one asked for, so a swapped
        // reference in a role template shows up here.
        EXPECT_EQ(part->bodyPartType, c.part);
        EXPECT_FLOAT_EQ(part->MaxHealth(), c.health);
        EXPECT_FLOAT_EQ(part->CurrentHealth(), c.health);
        EXPECT_EQ(part->GetRole(), role);
    }
    // The six parts together weigh 9, the total from which the broken limb test subtracts one
    // limb's mass.
    EXPECT_FLOAT_EQ(role->GetTotalMass(), 9);
}

TEST_F(RoleDamageTest, ThreeHitsOfFiftyOnTheHeadKillTheRole) {
    Role* role = Spawn("Roles/PlayerRed", {0, 40});
    // The raw pointer dangles once the role is destroyed, so a Ref is kept, which turns false at
    // that point.
    engine::Ref<Role> ref = role;
    // The role enters the registry on its first frame, so IsListed holds only after a tick.
    rt.Tick(0.02);
    ASSERT_TRUE(RoleManager::Instance().IsListed(role));
    RoleBodyPart* head = role->GetPart(Part::HEAD);
    head->TakeDamage(50, {0, 0}, {0, 0}, 1);
    head->TakeDamage(50, {0, 0}, {0, 0}, 1);
    // Two hits leave 150 - 2 * 50 = 50, which is still alive. The third brings the head to exactly
    // 0, and that already counts as broken.
    EXPECT_FLOAT_EQ(head->CurrentHealth(), 50);
    EXPECT_FALSE(role->IsDead());
    head->TakeDamage(50, {0, 0}, {0, 0}, 1);
    // Death is flagged inside TakeDamage, while the object itself survives until the next tick.
    // That is why the role may still be read here but not after the tick.
    EXPECT_TRUE(role->IsDead());
    rt.Tick(0.02);
    EXPECT_FALSE(ref) << "destroyed at the next flush";
    EXPECT_EQ(RoleManager::Instance().AllRoleCount(), 0);
}

// A hand or leg breaks off: the joint lets go, the part leaves the role for the props container,
// counts as missing everywhere and fades away in 0.5 + 1.5 s; the role lives on.
TEST_F(RoleDamageTest, ABrokenLimbComesLooseAndFadesAway) {
    struct Case {
        Part part;
        bool legBroken;
    } cases[] = {
        {Part::LEFT_HAND, false}, {Part::RIGHT_HAND, false}, {Part::LEFT_LEG, true}, {Part::RIGHT_LEG, true}};
    for (const Case& c : cases) {
        Role* role = Spawn("Roles/PlayerBlue", {0, 40});
        rt.Tick(0.02);
        RoleBodyPart* part = PartOf(role, c.part);
        engine::Ref<RoleBodyPart> partRef = part;
        // The mass is read while the limb is still attached, to know how much the role's total
        // must drop.
        float mass = part->GetRigidbody2D()->mass();
        // Exactly a limb's full health, so this single hit breaks it.
        part->TakeDamage(100, {0, 0}, {0, 0}, 1);
        EXPECT_TRUE(part->isBroken);
        EXPECT_EQ(part->GetRole(), nullptr);
        EXPECT_EQ(part->transform()->parent(), props);
        // The joint component stays on the part and is only disabled, which is enough to free the
        // limb from the body.
        EXPECT_FALSE(part->GetComponent<engine::HingeJoint2D>()->enabled);
        EXPECT_EQ(role->GetPart(c.part), nullptr);
        EXPECT_EQ(role->GetPartRb(c.part), nullptr);
        EXPECT_FLOAT_EQ(role->GetTotalMass(), 9 - mass);
        EXPECT_EQ(role->IsLegBroken(), c.legBroken);
        EXPECT_FALSE(role->IsDead());
        // Whatever health the break left is the reference value. The next hit must not change it,
        // since the limb no longer has a role.
        float health = part->CurrentHealth();
        part->TakeDamage(50, {0, 0}, {0, 0}, 1);
        EXPECT_FLOAT_EQ(part->CurrentHealth(), health) << "a loose limb takes no more hits";
        // The checks fall at 0.4, 1.25 and 2.1 seconds after the break. The first is within the
        // 0.5 second wait, the second is 0.75 seconds into the 1.5 second fade and so partly
        // transparent, and the third is past the 2 second end. From then on only partRef may be
        // used.
        Seconds(0.4);
        EXPECT_FLOAT_EQ(Alpha(part), 1) << "waits half a second";
        Seconds(0.85);
        EXPECT_GT(Alpha(part), 0.0f);
        EXPECT_LT(Alpha(part), 1.0f);
        Seconds(0.85);
        EXPECT_FALSE(partRef) << "gone once faded";
        EXPECT_TRUE(RoleManager::Instance().IsListed(role));
        engine::Object::Destroy(role->gameObject());
        rt.Tick(0.02);
    }
}

TEST_F(RoleDamageTest, BreakingTheRightHandDropsTheWeaponAndClearsTheTargetBeforeTheHandGoes) {
    Role* role = Spawn("Roles/PlayerBlue", {0, 40});
    // The recorder stands in for the role's AI and notes, for each target it is given, whether the
    // right hand was attached and a weapon held at that moment. Those notes let the test check the
    // order of steps inside a single TakeDamage call.
    auto* ai = game_test::TargetRecorder::ReplaceAI(role);
    WeaponBase* pistol = SpawnWeapon("Weapons/Pistol", {3, 40});
    rt.Tick(0.02);
    role->EquipWeapon(pistol, true);
    ASSERT_EQ(role->EquippedWeapon(), pistol);
    role->GetPart(Part::RIGHT_HAND)->TakeDamage(100, {0, 0}, {0, 0}, 1);
    // Exactly one entry means that equipping set no target and that the break cleared it once.
    ASSERT_EQ(ai->targets.size(), 1u);
    EXPECT_EQ(ai->targets[0], nullptr);
    EXPECT_TRUE(ai->rightHandAttached[0]) << "the target is cleared while the hand is still on";
    EXPECT_FALSE(ai->weaponHeld[0]) << "after the weapon was dropped";
    EXPECT_EQ(role->EquippedWeapon(), nullptr);
    EXPECT_FALSE(pistol->IsHeld());
    // A dropped weapon must be a dynamic body again, so that physics moves it in the world.
    EXPECT_EQ(pistol->GetRigidbody()->bodyType(), engine::RigidbodyType2D::Dynamic);

    log.Clear();
    WeaponBase* sword = SpawnWeapon("Weapons/Sword", {-3, 40});
    rt.Tick(0.02);
    // With the right hand gone, EquipWeapon leaves the role unarmed, even though the left hand is
    // still there.
    role->EquipWeapon(sword, false);
    EXPECT_EQ(role->EquippedWeapon(), nullptr) << "no hand, no weapon";
}

TEST_F(RoleDamageTest, DeathBreaksEveryPartDropsTheWeaponAndLeavesTheRegistry) {
    auto* fx = engine::GameObject::Create("ParticleManager")->AddComponent<Core::Managers::ParticleManager>();
    engine::Transform* effects = engine::GameObject::Create("Effects")->transform();
    // Effects are created under this root, so its child count tells how many were spawned.
    fx->particleRoot = effects;
    engine::GameObject* poof = engine::GameObject::CreatePrototype("EnemyDie");
    fx->enemyDie = engine::TemplateRef(poof);
    // One player killed through the head and one enemy killed through the body cover both fatal
    // parts. Only the enemy's death spawns the enemyDie effect, hence 0 and 1.
    struct Case {
        const char* kind;
        const char* weapon;
        Part killedBy;
        const char* line;
        int effects;
    } cases[] = {{"Roles/PlayerYellow", "Weapons/Pistol", Part::HEAD, "Role Die - PLAYER", 0},
                 {"Roles/EnemyGreen", "Weapons/Rifle", Part::BODY, "Role Die - ENEMY", 1}};
    for (const Case& c : cases) {
        Role* role = Spawn(c.kind, {0, 40});
        engine::Ref<Role> ref = role;
        WeaponBase* weapon = SpawnWeapon(c.weapon, {3, 40});
        engine::Ref<WeaponBase> weaponRef = weapon;
        rt.Tick(0.02);
        role->EquipWeapon(weapon, true);
        // The left hand is broken before the death, to check that dying skips a limb that is
        // already loose. It is therefore left out of the list of parts below.
        RoleBodyPart* lostHand = role->GetPart(Part::LEFT_HAND);
        lostHand->TakeDamage(100, {0, 0}, {0, 0}, 1);
        std::vector<engine::Ref<RoleBodyPart>> parts;
        // The parts are collected before the fatal hit, because GetPart stops returning a part
        // once it has broken off.
        for (Part p : {Part::HEAD, Part::BODY, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG})
            parts.emplace_back(role->GetPart(p));
        engine::GameObject* string =
            engine::GameObject::Create("String", role->GetPart(Part::BODY)->transform());
        auto* balloon = string->AddComponent<game_test::TestBalloon>();
        auto* box = string->AddComponent<game_test::TestSelfDestructBox>();  // strapped to the body
        // Counted after the hand broke, so only effects that come from the death itself enter the
        // difference.
        int before = effects->childCount();
        log.Clear();
        // 1000 is far above both the head's 150 and the body's 200, so one hit kills in either
        // case.
        role->GetPart(c.killedBy)->TakeDamage(1000, {0, 0}, {0, 0}, 1);
        EXPECT_EQ(balloon->detached, 1) << "its balloon is let go";
        EXPECT_EQ(box->delays, std::vector<float>{0}) << "the box it carries goes off at once";
        EXPECT_EQ(effects->childCount() - before, c.effects);
        for (auto& p : parts) {
            EXPECT_TRUE(p->isBroken);
            EXPECT_EQ(p->transform()->parent(), props);
        }
        // Breaking a limb gives it a FadeOutAnimation. A second one would mean that the death had
        // broken the lost hand again.
        EXPECT_EQ(lostHand->gameObject()->GetComponents<FadeOutAnimation>().size(), 1u)
            << "a limb lost before is not broken again";
        EXPECT_FALSE(weapon->IsHeld());
        rt.Tick(0.02);
        EXPECT_FALSE(ref);
        EXPECT_EQ(RoleManager::Instance().AllRoleCount(), 0);
        ASSERT_TRUE(weaponRef) << "the weapon outlives its holder";
        EXPECT_EQ(weapon->GetRigidbody()->bodyType(), engine::RigidbodyType2D::Dynamic);
        // Longer than the 2 seconds of waiting and fading, so all the parts collected above must
        // be gone.
        Seconds(2.5);
        for (auto& p : parts) EXPECT_FALSE(p) << "every part has faded away";
        // The weapon outlives its holder, so it is removed by hand before the next case spawns its
        // own.
        engine::Object::Destroy(weapon->gameObject());
    }
}

// While the spawner clears the world, a destroyed character only leaves the registry: dropping its
// weapon, ropes and nails is left to the clearing.
TEST_F(RoleDamageTest, AClearedWorldOnlyTakesTheRoleOffTheList) {
    // The same steps run twice, first as an ordinary destruction and then during a clearing, so
    // the spawner's state is the only difference.
    for (bool clearing : {false, true}) {
        Role* role = Spawn("Roles/PlayerYellow", {0, 40});
        WeaponBase* pistol = SpawnWeapon("Weapons/Pistol", {3, 40});
        rt.Tick(0.02);
        role->EquipWeapon(pistol, true);
        engine::Ref<WeaponBase> pistolRef = pistol;
        ASSERT_EQ(RoleManager::Instance().AllRoleCount(), 1);
        // Reset comes before Destroy, so that the role is torn down while the clearing is under
        // way.
        if (clearing) spawner->Reset();
        engine::Object::Destroy(role->gameObject());
        rt.Tick(0.02);
        EXPECT_EQ(RoleManager::Instance().AllRoleCount(), 0);
        // Outside a clearing the holder lets go of its weapon, which stays in the world.
        EXPECT_EQ(static_cast<bool>(pistolRef), !clearing) << clearing;
        if (pistolRef) {
            EXPECT_FALSE(pistol->IsHeld());
            engine::Object::Destroy(pistol->gameObject());
        }
        // The clearing has to be over after the tick. Otherwise roles destroyed later would still
        // skip dropping their weapons.
        EXPECT_FALSE(spawner->IsClearing());
    }
}

// Any part may be missing from a character: every query and operation skips it, and positions fall
// back to the role's own place.
TEST_F(RoleDamageTest, ARoleWithMissingPartsSkipsThemEverywhere) {
    engine::GameObject* proto = engine::GameObject::CreatePrototype("Stump");
    engine::GameObject* body = engine::GameObject::CreatePrototype("Body");
    // The body is put under the prototype before Instantiate, so that the copy comes with its
    // body. The other five part fields stay unset.
    body->transform()->SetParent(proto->transform(), false);
    body->AddComponent<engine::SpriteRenderer>();
    body->AddComponent<engine::Rigidbody2D>()->SetMass(2);
    body->AddComponent<engine::CircleCollider2D>();
    proto->AddComponent<Role>()->bodyPart = body->AddComponent<RoleBodyPart>();
    Role* role = engine::Instantiate(proto, {4, 30, 0}, engine::Quaternion::Identity())->GetComponent<Role>();
    RoleBodyPart* bodyPart = role->bodyPart.Get();
    engine::Ref<Role> ref = role;
    rt.Tick(0.02);
    EXPECT_EQ(role->GetHeadRb(), nullptr);
    EXPECT_EQ(role->GetLeftHandRb(), nullptr);
    EXPECT_EQ(role->GetRightHandRb(), nullptr);
    // The enum has values 0 to 5, so 7 checks that an unknown part gives null.
    EXPECT_EQ(role->GetPartRb(static_cast<Part>(7)), nullptr) << "not a part";
    EXPECT_EQ(role->GetHeadPosition(), (engine::Vector2{4, 30}));
    // Only the body counts, with the mass of 2 set above.
    EXPECT_FLOAT_EQ(role->GetTotalMass(), 2);
    EXPECT_FLOAT_EQ(bodyPart->MaxHealth(), 200);
    // Balancing runs for a while with no legs or head to work on, and must get through its frames.
    role->SetBalanceEnabled(true);
    Seconds(0.2);
    role->EquipWeapon(SpawnWeapon("Weapons/Knife", {0, 40}), true);
    EXPECT_EQ(role->EquippedWeapon(), nullptr);
    // The head comes first and already means death, so the remaining calls reach a role that is
    // both dead and without those parts. They must do nothing harmful.
    for (Part p : {Part::HEAD, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG}) role->BreakPart(p);
    EXPECT_TRUE(role->IsDead()) << "the head's break is death even without a head";
    rt.Tick(0.02);
    EXPECT_FALSE(ref);
    // The body can still be read after its role is gone: death broke it off first, and its fade
    // has barely begun after one tick.
    EXPECT_TRUE(bodyPart->isBroken);
}

}  // namespace
