// Sides: switching between player and enemy (layers, sprites, decorations, registry, the weapon
// kept or dropped, health), the disguise, and contagion: bare-handed enemies convert the players
// they keep touching, with a wall-clock cooldown and a threshold that grows with size and armour.
#include <climits>

#include "engine/core/WallClock.h"
#include "engine/physics/LayerMask.h"
#include "tests/game/Gameplay/RagdollWorld.h"
#include "tests/game/Gameplay/Roles/RoleTestParts.h"

namespace {

using game_test::DebugLine;
using Gameplay::Roles::ROLE_TYPE;
using Gameplay::Roles::RoleBodyPart;
using Gameplay::Roles::RoleManager;

constexpr Gameplay::Roles::ROLE_BODY_PART_TYPE kParts[] = {
    Gameplay::Roles::ROLE_BODY_PART_TYPE::HEAD,      Gameplay::Roles::ROLE_BODY_PART_TYPE::BODY,
    Gameplay::Roles::ROLE_BODY_PART_TYPE::LEFT_HAND, Gameplay::Roles::ROLE_BODY_PART_TYPE::RIGHT_HAND,
    Gameplay::Roles::ROLE_BODY_PART_TYPE::LEFT_LEG,  Gameplay::Roles::ROLE_BODY_PART_TYPE::RIGHT_LEG};

class RoleSidesTest : public game_test::RagdollWorld {
protected:
    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }
    static std::string SpriteOf(Role* role, Part p) {
        return role->GetPart(p)->GetSpriteRenderer()->sprite.key;
    }
    static engine::SpriteRenderer* TagOf(Role* role) {
        return role->GetPart(Part::HEAD)
            ->transform()
            ->Find("Tag")
            ->gameObject()
            ->GetComponent<engine::SpriteRenderer>();
    }
    void ScaleTo(Role* role, float scale) {
        for (int i = 0; i < 8 && role->CurrentScale() != scale; ++i) {
            role->CurrentScale() < scale ? role->Bigger() : role->Smaller();
            Seconds(0.5);
        }
        ASSERT_FLOAT_EQ(role->CurrentScale(), scale);
    }
    RoleManager& manager = RoleManager::Instance();
};

TEST_F(RoleSidesTest, SwitchingToTheSameSideOrAnUnchangeableRoleDoesNothing) {
    Role* player = Spawn("Roles/PlayerBlue", {0, 40});
    Role* enemy = Spawn("Roles/EnemyGreen", {5, 40});
    rt.Tick(0.02);
    struct Case {
        Role* role;
        ROLE_TYPE to;
    } cases[] = {{player, ROLE_TYPE::PLAYER}, {enemy, ROLE_TYPE::ENEMY}, {enemy, ROLE_TYPE::PLAYER}};
    for (const Case& c : cases) {
        ROLE_TYPE before = c.role->roleType;
        engine::Vector2 v = c.role->GetPartRb(Part::BODY)->velocity();
        log.Clear();
        c.role->SetRoleType(c.to);
        EXPECT_EQ(c.role->roleType, before);
        EXPECT_TRUE(log.lines().empty()) << "no log";
        EXPECT_EQ(c.role->GetPartRb(Part::BODY)->velocity(), v) << "no hop";
    }
    EXPECT_EQ(manager.Players(), std::vector<Role*>{player});
    EXPECT_EQ(manager.Enemies(), std::vector<Role*>{enemy});
}

// To the enemy side and back: layers of the root and its parts, the side's sprites and bite mark,
// the registry, the AI target, a hop; a weapon the new side may hold is kept and strikes for it,
// one it may not is dropped; back on the player side every part is healed.
TEST_F(RoleSidesTest, AConvertTurnsEnemyAndIsHealedWhenItTurnsBack) {
    struct Case {
        const char* weapon;
        bool kept;
    } cases[] = {{"Weapons/Knife", true}, {"Weapons/Sniper", false}};
    for (const Case& c : cases) {
        Role* role = Spawn("Roles/PlayerRed", {0, 40});
        auto* ai = game_test::TargetRecorder::ReplaceAI(role);
        WeaponBase* weapon = SpawnWeapon(c.weapon, {4, 40});
        rt.Tick(0.02);
        role->EquipWeapon(weapon, true);
        role->GetPart(Part::LEFT_LEG)->TakeDamage(60, {0, 0}, {0, 0}, 1);
        log.Clear();
        role->SetRoleType(ROLE_TYPE::ENEMY);
        EXPECT_EQ(role->gameObject()->GetLayer(), Layer("Enemy"));
        for (Part p : kParts) EXPECT_EQ(role->GetPart(p)->gameObject()->GetLayer(), Layer("Enemy"));
        EXPECT_EQ(SpriteOf(role, Part::HEAD), "role_zombie_head");
        EXPECT_EQ(SpriteOf(role, Part::RIGHT_LEG), "role_zombie_right_leg");
        EXPECT_EQ(TagOf(role)->sprite.key, "fx_splat") << "the bite shows";
        EXPECT_EQ(manager.Enemies(), std::vector<Role*>{role});
        EXPECT_TRUE(manager.Players().empty());
        ASSERT_EQ(ai->targets.size(), 1u);
        EXPECT_GT(role->GetPartRb(Part::BODY)->velocity().y, 1.0f) << "it hops";
        EXPECT_EQ(role->EquippedWeapon() == weapon, c.kept) << c.weapon;
        if (c.kept) {
            EXPECT_EQ(weapon->gameObject()->GetLayer(), Layer("Melee_Enemy")) << "strikes its new foes";
        }
        EXPECT_FLOAT_EQ(role->GetPart(Part::LEFT_LEG)->CurrentHealth(), 40) << "no healing on the way over";

        role->SetRoleType(ROLE_TYPE::PLAYER);
        EXPECT_EQ(role->GetPart(Part::BODY)->gameObject()->GetLayer(), Layer("Player"));
        EXPECT_EQ(SpriteOf(role, Part::HEAD), "role_player_red_head");
        EXPECT_EQ(TagOf(role)->sprite.key, "");
        EXPECT_EQ(manager.Players(), std::vector<Role*>{role});
        EXPECT_FLOAT_EQ(role->GetPart(Part::LEFT_LEG)->CurrentHealth(), 100);
        if (c.kept) {
            EXPECT_EQ(weapon->gameObject()->GetLayer(), Layer("Melee_Player"));
        }
        engine::Object::Destroy(role->gameObject());
        engine::Object::Destroy(weapon->gameObject());
        rt.Tick(0.02);
    }
}

TEST_F(RoleSidesTest, DecorationsChangeOnlyWhenTheirCountMatchesTheExtraSprites) {
    Role* role = Spawn("Roles/PlayerBlue", {0, 40});
    rt.Tick(0.02);
    role->enemyOtherSprites.emplace_back("fx_star");  // two extra sprites, one decoration
    role->SetRoleType(ROLE_TYPE::ENEMY);
    EXPECT_EQ(TagOf(role)->sprite.key, "");
    EXPECT_EQ(SpriteOf(role, Part::BODY), "role_zombie_body") << "the parts change all the same";
}

TEST_F(RoleSidesTest, OnlyBareHandedEnemiesInfectAndOnlyPlayersDisguise) {
    Role* player = Spawn("Roles/PlayerBlue", {0, 40});
    Role* zombie = Spawn("Roles/Zombie", {5, 40});
    Role* armed = Spawn("Roles/EnemyPurple", {10, 40});
    WeaponBase* axe = SpawnWeapon("Weapons/Axe", {15, 40});
    rt.Tick(0.02);
    armed->EquipWeapon(axe, true);
    EXPECT_TRUE(zombie->CanInjectPlayer());
    EXPECT_FALSE(armed->CanInjectPlayer());
    EXPECT_FALSE(player->CanInjectPlayer());
    zombie->FakeSelf();
    player->FakeSelf();
    EXPECT_FALSE(zombie->IsFaked);
    EXPECT_TRUE(player->IsFaked);
}

// Touches that convert: 2 plus the armour of every part, times the damage factor of the role's
// size, over what its damage reduction lets through; ties round to even, never below one touch.
TEST_F(RoleSidesTest, TheContagionThresholdGrowsWithSizeArmourAndReduction) {
    struct Case {
        float scale, helmet, reduction;
        int expected;
    } cases[] = {
        {1, 0, 0, 2},    {0.75f, 0, 0, 2},  // 1.5 rounds to 2
        {0.5f, 0, 0, 1}, {0.25f, 0, 0, 1},  // 0.5 would round to 0: one touch at least
        {2, 0, 0, 8},    {1, 0.5f, 0, 2},   // 2.5 rounds to 2
        {1, 0, 0.5f, 4}, {0.75f, 0, 0.5f, 3}, {1, 0, 1, INT_MAX}, {1, 0, 1.5f, INT_MAX},
    };
    for (const Case& c : cases) {
        Role* role = Spawn("Roles/PlayerBlue", {0, 40});
        rt.Tick(0.02);
        ScaleTo(role, c.scale);
        if (c.helmet > 0)
            role->GetPart(Part::HEAD)->gameObject()->AddComponent<game_test::TestWearable>()->reduction =
                c.helmet;
        role->damageReduction = c.reduction;
        EXPECT_EQ(role->GetMaxEnemyAttackCount(), c.expected)
            << c.scale << " " << c.helmet << " " << c.reduction;
        engine::Object::Destroy(role->gameObject());
        rt.Tick(0.02);
    }
}

// Counted touches: one per wall-clock second at most, each adding the enemy's damage factor
// rounded to even; the role converts when the count reaches the threshold.
TEST_F(RoleSidesTest, ContagionCountsTouchesOncePerSecondByTheEnemysSize) {
    struct Case {
        float enemyScale;
        int touches;     // a second apart, each preceded by an extra touch that the cooldown drops
        int countAfter;  // -1: converted
    } cases[] = {{1, 1, 1}, {1, 2, -1}, {0.5f, 6, 0}, {0.75f, 2, -1}, {2, 1, -1}};
    for (const Case& c : cases) {
        Role* player = Spawn("Roles/PlayerBlue", {0, 40});
        Role* zombie = Spawn("Roles/Zombie", {5, 40});
        rt.Tick(0.02);
        ScaleTo(zombie, c.enemyScale);
        log.Clear();
        for (int i = 0; i < c.touches && player->roleType == ROLE_TYPE::PLAYER; ++i) {
            player->BeAttacked(zombie);
            engine::WallClock::AdvanceFixed(0.5);
            player->BeAttacked(zombie);
            engine::WallClock::AdvanceFixed(0.6);
        }
        if (c.countAfter < 0) {
            EXPECT_EQ(player->roleType, ROLE_TYPE::ENEMY) << c.enemyScale;
            EXPECT_EQ(player->AttackedCount(), 0) << "the count starts again on the new side";
        } else {
            EXPECT_EQ(player->roleType, ROLE_TYPE::PLAYER) << c.enemyScale;
            EXPECT_EQ(player->AttackedCount(), c.countAfter) << c.enemyScale;
        }
        engine::Object::Destroy(player->gameObject());
        engine::Object::Destroy(zombie->gameObject());
        rt.Tick(0.02);
    }
}

TEST_F(RoleSidesTest, ContagionWaitsForBattleModeAndStopsForTheDance) {
    Role* player = Spawn("Roles/PlayerBlue", {0, 40});
    Role* zombie = Spawn("Roles/Zombie", {5, 40});
    rt.Tick(0.02);
    manager.UpdateBattleMode(false);
    player->BeAttacked(zombie);
    manager.UpdateBattleMode(true);
    manager.UpdateDanceMode(true);
    player->BeAttacked(zombie);
    EXPECT_EQ(player->AttackedCount(), 0);
    manager.UpdateDanceMode(false);
    player->BeAttacked(zombie);
    EXPECT_EQ(player->AttackedCount(), 1);
}

// The real thing: characters bumping into each other on the ground.
TEST_F(RoleSidesTest, ABareHandedEnemysTouchCountsAndAnArmedOnesDoesNot) {
    Ground(-1);
    struct Case {
        const char* enemy;
        const char* weapon;
        int expected;
    } cases[] = {{"Roles/Zombie", nullptr, 1}, {"Roles/EnemyGreen", "Weapons/Rifle", 0}};
    float x = 0;
    for (const Case& c : cases) {
        Role* player = Spawn("Roles/PlayerBlue", {x, 0});
        Role* enemy = Spawn(c.enemy, {x + 0.5f, 0}, true);
        if (c.weapon) {
            enemy->EquipWeapon(SpawnWeapon(c.weapon, {x + 0.5f, 5}), true);
        }
        Seconds(0.5);
        EXPECT_EQ(player->AttackedCount(), c.expected) << c.enemy;
        x += 10;
    }
}

}  // namespace
