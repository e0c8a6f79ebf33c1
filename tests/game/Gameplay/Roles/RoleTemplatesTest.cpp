// The shipped character and hand-weapon templates carry what the code relies on: six parts with a
// body, a shape, a hinge to the body and a grab handle each, the weapon slot in the right hand, both
// sides' sprites; weapons with a record in the table, a grip, and for guns the muzzle, ejection
// port and their effect templates.
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/Sprite.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Core/Data/WeaponDataManager.h"
#include "game/Gameplay/Components/RagdollDragBehavior.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

using Gameplay::Roles::RoleBodyPart;

// The templates are inspected as loaded, with nothing spawned and no time passing; the fixture is
// needed for its template lookup and type names.
class RoleTemplatesTest : public game_test::RagdollWorld {};

// Kept by hand: a new character is checked only once it is added here, whereas the weapon test
// takes its names from the data table.
const char* const kCharacters[] = {"Roles/PlayerBlue",   "Roles/PlayerRed",  "Roles/PlayerYellow",
                                   "Roles/PlayerPurple", "Roles/EnemyGreen", "Roles/EnemyPurple",
                                   "Roles/Zombie"};

TEST_F(RoleTemplatesTest, EveryCharacterIsASixPartRigWithBothSidesDrawn) {
    for (const char* name : kCharacters) {
        engine::GameObject* proto = Template(name);
        ASSERT_NE(proto, nullptr) << name;
        const Role* role = proto->GetComponent<Role>();
        ASSERT_NE(role, nullptr) << name;
        // The parts are reached through the role's own references rather than by child name, so a
        // reference left unset stops the test with its index; part 2, for example, is the left
        // hand.
        const engine::Ref<RoleBodyPart>* parts[] = {&role->headPart,     &role->bodyPart,
                                                    &role->leftHandPart, &role->rightHandPart,
                                                    &role->leftLegPart,  &role->rightLegPart};
        for (int i = 0; i < 6; ++i) {
            RoleBodyPart* part = parts[i]->Get();
            ASSERT_NE(part, nullptr) << name << " part " << i;
            engine::GameObject* go = part->gameObject();
            EXPECT_EQ(go->GetLayer(), proto->GetLayer()) << name << " " << go->name << " on its side's layer";
            EXPECT_NE(go->GetComponent<engine::Rigidbody2D>(), nullptr) << name << " " << go->name;
            EXPECT_NE(go->GetComponent<engine::Collider2D>(), nullptr) << name << " " << go->name;
            EXPECT_NE(go->GetComponent<Gameplay::Components::RagdollDragBehavior>(), nullptr)
                << name << " " << go->name << " can be grabbed";
            auto* hinge = go->GetComponent<engine::HingeJoint2D>();
            // The body is the hub the limbs hang from: it must have no hinge of its own, and the
            // hinge checks below are skipped for it.
            if (part == role->bodyPart.Get()) {
                EXPECT_EQ(hinge, nullptr);
                continue;
            }
            ASSERT_NE(hinge, nullptr) << name << " " << go->name;
            // Head, hands and legs are each joined straight to the body, not in a chain through
            // one another.
            EXPECT_EQ(hinge->connectedBody(), role->bodyPart->GetComponent<engine::Rigidbody2D>());
            EXPECT_TRUE(hinge->useLimits()) << name << " " << go->name;
            // Strictly less, because equal limits would leave the joint no room to swing.
            EXPECT_LT(hinge->limits().min, hinge->limits().max);
        }
        ASSERT_TRUE(role->weaponSlot) << name;
        // The slot is a direct child of the right hand, so a weapon parented to it moves with that
        // hand.
        EXPECT_EQ(role->weaponSlot->parent(), role->rightHandPart->transform()) << name;
        // Two sides times six parts: twelve sprites must resolve for each character, since any of
        // them can change side.
        for (const auto* sprites : {&role->playerSprites, &role->enemySprites})
            for (const auto* s : {&sprites->head, &sprites->body, &sprites->leftHand, &sprites->rightHand,
                                  &sprites->leftLeg, &sprites->rightLeg})
                EXPECT_TRUE(s->Get()) << name << " sprite " << s->key;
        // A side switch changes the decorations only when their number matches the new side's
        // extra sprites, so unequal lists would leave one direction without its change.
        EXPECT_EQ(role->playerOtherSprites.size(), role->enemyOtherSprites.size()) << name << " decorations";
        EXPECT_NE(role->headPart->transform()->Find("Tag"), nullptr) << name;
        // Characters without an initial weapon leave the loop here; a check meant for every
        // character has to stand above this line.
        if (role->initialWeaponPrefab.name.empty()) continue;
        engine::GameObject* weapon = role->initialWeaponPrefab.Get();
        ASSERT_NE(weapon, nullptr) << name;
        auto* w = weapon->GetComponent<WeaponBase>();
        ASSERT_NE(w, nullptr);
        // The permission depends on the template's own side. A weapon that side may not hold would
        // be destroyed with a warning when the character spawns.
        EXPECT_TRUE(role->roleType == Gameplay::Roles::ROLE_TYPE::ENEMY ? w->canAttachToEnemy
                                                                        : w->canAttachToPlayer)
            << name << " may hold its initial weapon";
    }
}

TEST_F(RoleTemplatesTest, EveryHandWeaponHasARecordAGripAndForGunsTheShotPieces) {
    int melee = 0, guns = 0;
    // The table drives the test: a record named "Axe" leads to the template "Weapons/Axe", so a
    // record without a matching template fails.
    for (const auto& [id, data] : Core::Data::WeaponDataManager::WeaponDataMap()) {
        std::string name = "Weapons/" + data.name;
        engine::GameObject* proto = Template(name);
        ASSERT_NE(proto, nullptr) << name;
        auto* w = proto->GetComponent<WeaponBase>();
        ASSERT_NE(w, nullptr) << name;
        // The template must point back to the very record that led to it; one copied from another
        // weapon with its old id is caught here.
        EXPECT_EQ(w->cfgId, id) << name;
        EXPECT_EQ(proto->GetComponent<Core::Data::ItemInfo>()->category, Core::Data::ItemCategory::Weapon);
        ASSERT_TRUE(w->holderAnchor) << name;
        EXPECT_EQ(w->holderAnchor->transform()->parent(), proto->transform()) << name;
        EXPECT_NE(proto->GetComponent<engine::Rigidbody2D>(), nullptr) << name;
        EXPECT_NE(proto->GetComponent<engine::Collider2D>(), nullptr) << name;
        EXPECT_TRUE(w->canAttachToPlayer) << name;
        bool gun = data.type == Core::Data::WeaponType::Gun;
        (gun ? guns : melee) += 1;
        // An equality, so it works both ways: a gun must have the "Aim" child and a melee weapon
        // must not. The shot effect on the next line follows the same rule.
        EXPECT_EQ(proto->transform()->Find("Aim") != nullptr, gun) << name;
        EXPECT_EQ(static_cast<bool>(w->shootEffectPrefab), gun) << name;
        // The ejection port is optional; only a weapon that has one must also name the shell to
        // throw out.
        if (proto->transform()->Find("BulletShell")) {
            EXPECT_TRUE(w->bulletShellPrefab) << name;
        }
    }
    // Lower bounds, so that an empty or shortened table cannot pass by skipping the loop, while
    // added weapons need no change here.
    EXPECT_GE(melee, 4);
    EXPECT_GE(guns, 5);
}

}  // namespace
