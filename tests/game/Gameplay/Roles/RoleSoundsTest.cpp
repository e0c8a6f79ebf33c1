// The sounds a character makes in the shipped world: taking a weapon, changing side, changing size.
#include <functional>

#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using Gameplay::Roles::Role;
using Gameplay::Roles::ROLE_TYPE;
using Gameplay::Weapons::WeaponBase;
using Sounds = std::vector<std::string>;

class RoleSoundsTest : public world_test::WorldTest {
protected:
    // A character tapped into the world, settled on the ground.
    Role* SpawnRole(const std::string& kind, engine::Vector2 at) {
        Select(kind);
        Tap(at);
        Seconds(1.5);
        // The newest character is taken to be the last child of the container. An empty container
        // gives null, which the tests assert against before using the role.
        auto roles = Children(spawner->RoleContainer());
        return roles.empty() ? nullptr : roles.back()->GetComponent<Role>();
    }
    WeaponBase* SpawnPistol(engine::Vector2 at) {
        Select("Weapons/Pistol");
        Tap(at);
        Seconds(0.5);
        auto props = Children(spawner->PropsContainer());
        return props.empty() ? nullptr : props.back()->GetComponent<WeaponBase>();
    }
};

TEST_F(RoleSoundsTest, TakingAWeaponSoundsUnlessItIsTheCharactersInitialOne) {
    Role* role = SpawnRole("Roles/PlayerBlue", {-3, 1.2f});
    ASSERT_NE(role, nullptr);
    ASSERT_EQ(role->EquippedWeapon(), nullptr);
    for (bool initial : {false, true}) {
        WeaponBase* pistol = SpawnPistol({4, 1});
        ASSERT_NE(pistol, nullptr);
        // Only the equip call runs inside SoundsOf; the taps that placed the character and the
        // pistol are over by then and do not count.
        Sounds sounds = SoundsOf([&] { role->EquipWeapon(pistol, initial); });
        ASSERT_EQ(role->EquippedWeapon(), pistol) << initial;
        EXPECT_EQ(sounds, initial ? Sounds{} : Sounds{"EquipGun"}) << initial;
        // The hand is emptied before the pistol is destroyed, so the second round starts unarmed
        // as the first did and takes a fresh pistol.
        role->UnequipWeapon();
        engine::Object::Destroy(pistol->gameObject());
        Frames(1);
    }
}

TEST_F(RoleSoundsTest, ChangingSideOrSizePlaysItsSound) {
    Role* role = SpawnRole("Roles/PlayerRed", {-1, 1.2f});
    ASSERT_NE(role, nullptr);
    struct Case {
        const char* what;
        std::function<void()> act;
        Sounds sounds;
    };
    // One role goes through the cases in turn, so their order matters: "turned back" needs the
    // enemy side set just before it, since switching to the side a role is already on does
    // nothing. Growing and shrinking share one sound.
    const Case cases[] = {
        {"turned enemy", [&] { role->SetRoleType(ROLE_TYPE::ENEMY); }, {"Infected"}},
        {"turned back", [&] { role->SetRoleType(ROLE_TYPE::PLAYER); }, {"Heal"}},
        {"bigger", [&] { role->Bigger(); }, {"Bigger"}},
        {"smaller", [&] { role->Smaller(); }, {"Bigger"}},
        {"big head", [&] { role->BigHead(); }, {"Bigger"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundsOf(c.act), c.sounds) << c.what;
        // Lets a size animation finish; otherwise the next size change would be ignored and its
        // sound would be missing.
        Seconds(1.5);
        ASSERT_FALSE(role->IsScaling()) << c.what;
    }
}

}  // namespace
