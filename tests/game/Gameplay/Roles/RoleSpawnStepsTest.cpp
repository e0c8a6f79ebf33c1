// The spawner's character steps: a spawned character records its scale and takes its initial
// weapon when its side may hold it; the battle switch reaches the role registry.
#include "engine/render/SortingGroup.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

using Core::Managers::ObjectSpawner;
using game_test::DebugLine;
using game_test::WarningLine;
using Gameplay::Roles::RoleManager;

class RoleSpawnStepsTest : public game_test::RagdollWorld {
protected:
    // Props and characters get separate containers, so a test can tell from a weapon's parent
    // whether it is held or has been put back.
    void SetUp() override {
        spawner = engine::GameObject::Create("ObjectSpawner")->AddComponent<ObjectSpawner>();
        spawner->propsParent = engine::GameObject::Create("Props")->transform();
        spawner->roleParent = engine::GameObject::Create("Role")->transform();
    }
    ObjectSpawner* spawner = nullptr;
};

TEST_F(RoleSpawnStepsTest, ASpawnedCharacterStartsWithItsInitialWeaponInHand) {
    // No tick runs before the checks below, so the scale must be recorded and the weapon taken
    // within the spawn call itself.
    Role* role = spawner->SpawnZombie(Template("Roles/EnemyPurple"), {2, 30, 0});
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->transform()->parent(), spawner->RoleContainer());
    EXPECT_EQ(role->OriginalScale(), (engine::Vector3{1, 1, 1})) << "recorded on spawn";
    WeaponBase* axe = role->EquippedWeapon();
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe->gameObject()->name, "Axe");
    EXPECT_EQ(axe->transform()->parent(), role->WeaponSlot());
    role->UnequipWeapon();
    // Letting go returns the weapon to the parent it had before it was equipped, not to the scene
    // root.
    EXPECT_EQ(axe->transform()->parent(), spawner->PropsContainer()) << "it came from the props container";
    EXPECT_TRUE(role->IsCharger());

    Role* bare = spawner->SpawnZombie(Template("Roles/Zombie"), {6, 30, 0});
    EXPECT_EQ(bare->EquippedWeapon(), nullptr);
    EXPECT_EQ(spawner->SpawnZombie(Template("Props/Crate"), {9, 30, 0}), nullptr) << "not a character";
}

// A weapon the side may not hold, or a template that is no weapon, is destroyed with a warning.
TEST_F(RoleSpawnStepsTest, AnInitialWeaponThatCannotBeHeldIsThrownAway) {
    struct Case {
        const char* role;
        const char* weapon;
        std::string warning;
    } cases[] = {{"Roles/EnemyGreen", "Weapons/Sniper",
                  "[ObjectSpawner] EnemyGreen 无法装备初始武器 Sniper，武器不允许被 ENEMY 装备"},
                 {"Roles/PlayerBlue", "Props/Crate",
                  "[ObjectSpawner] PlayerBlue 的初始武器 Crate 没有 WeaponBase 组件"}};
    for (const Case& c : cases) {
        // Instantiated by hand instead of through SpawnZombie, which would already equip the
        // template's own weapon; here the initial weapon is swapped first and the equip step is
        // then called alone.
        engine::GameObject* go = engine::Instantiate(Template(c.role), spawner->RoleContainer());
        // The expected warnings quote the role's name, so the instance has to carry the plain name
        // of its template.
        go->name = Template(c.role)->name;
        Role* role = go->GetComponent<Role>();
        role->initialWeaponPrefab = engine::TemplateRef(c.weapon);
        log.Clear();
        spawner->EquipInitialWeaponForRole(role);
        EXPECT_EQ(role->EquippedWeapon(), nullptr) << c.weapon;
        EXPECT_EQ(log.Count(WarningLine(c.warning)), 1u);
        // The rejected instance is counted only after a tick, when its destruction has taken
        // effect. The container must be empty after each case, so nothing carries over to the
        // next.
        rt.Tick(0.02);
        EXPECT_EQ(spawner->PropsContainer()->childCount(), 0) << "the instance is gone";
    }
}

// Switched both ways, so the test cannot pass on the registry's starting value: if the call did
// not get through, one of the two checks would fail whatever that value was.
TEST_F(RoleSpawnStepsTest, TheBattleSwitchReachesTheRegistry) {
    spawner->OnBattleModeChange({false});
    EXPECT_FALSE(RoleManager::Instance().BattleOn());
    spawner->OnBattleModeChange({true});
    EXPECT_TRUE(RoleManager::Instance().BattleOn());
}

}  // namespace
