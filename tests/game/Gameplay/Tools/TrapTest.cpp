// The shipped bear trap: a character that lands in its open jaws is caught by a limb, hurt and held
// there with the jaws drawn shut; a tap or the limb going away opens it again; things that are not
// characters fall through the jaws and are never caught.
#include "game/Gameplay/Tools/Trap.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace game_test {
namespace {

using Gameplay::Tools::Trap;

class TrapTest : public RagdollWorld {
protected:
    void SetUp() override {
        Ground(0);
        trap = engine::Instantiate(Template("Tools/Trap"), {0, 0.15f, 0}, engine::Quaternion::Identity())
                   ->GetComponent<Trap>();
        ASSERT_NE(trap, nullptr);
        Seconds(0.5);
        ASSERT_FALSE(trap->IsTriggered());
    }
    std::string JawsShown() const { return trap->jaws->sprite.key; }
    // A character dropped feet first onto the trap; the trap has caught one of its limbs.
    Role* DropCharacter() {
        Role* role = Spawn("Roles/PlayerBlue", {0, 1.6f});
        for (int i = 0; i < 100 && !trap->IsTriggered(); ++i) Seconds(0.02);
        return role;
    }
    static Gameplay::Roles::RoleBodyPart* PartOf(engine::Rigidbody2D* body) {
        return body ? body->gameObject()->GetComponent<Gameplay::Roles::RoleBodyPart>() : nullptr;
    }

    Trap* trap = nullptr;
};

TEST_F(TrapTest, ACharacterLandingInTheJawsIsCaughtHurtAndHeldUntilATap) {
    EXPECT_EQ(JawsShown(), "tool_trap_open");
    Role* role = DropCharacter();
    ASSERT_TRUE(trap->IsTriggered()) << "the jaws shut on the character";
    Gameplay::Roles::RoleBodyPart* limb = PartOf(trap->Caught());
    ASSERT_NE(limb, nullptr) << "a limb of the character is held";
    EXPECT_EQ(limb->GetComponentInParent<Role>(), role);
    EXPECT_LT(limb->CurrentHealth(), limb->MaxHealth()) << "the bite hurts";
    EXPECT_EQ(JawsShown(), "tool_trap_closed");
    bool snapped = false;
    for (const auto& voice : engine::AudioSystem::Current().Voices())
        snapped |= voice.clip.ends_with("TrapSnap");
    EXPECT_TRUE(snapped) << "the jaws snap shut with a sound";

    // Held: pulled up hard, the limb stays at the trap.
    for (int i = 0; i < 25; ++i) {
        role->GetPartRb(Part::BODY)->AddForce({0, 200});
        Seconds(0.02);
    }
    const engine::Vector2 at = limb->GetComponent<engine::Rigidbody2D>()->position();
    EXPECT_LT(std::hypot(at.x - trap->transform()->position().x, at.y - trap->transform()->position().y),
              0.8f);

    ASSERT_TRUE(trap->OnTapped());
    EXPECT_FALSE(trap->IsTriggered());
    EXPECT_EQ(trap->Caught(), nullptr);
    EXPECT_EQ(JawsShown(), "tool_trap_open");
    for (int i = 0; i < 25; ++i) {
        role->GetPartRb(Part::BODY)->AddForce({0, 200});
        Seconds(0.02);
    }
    EXPECT_GT(role->GetPartRb(Part::BODY)->position().y, 1.5f) << "let go, the character comes free";
    EXPECT_FALSE(trap->IsTriggered()) << "and is not bitten again on its way out";
}

TEST_F(TrapTest, TheJawsOpenWhenTheCaughtCharacterGoes) {
    Role* role = DropCharacter();
    ASSERT_TRUE(trap->IsTriggered());
    engine::Object::Destroy(role->gameObject());
    Seconds(0.1);
    EXPECT_FALSE(trap->IsTriggered());
    EXPECT_EQ(JawsShown(), "tool_trap_open");
    // Ready again once rearmed: the next character is caught.
    Seconds(trap->rearmDelay);
    DropCharacter();
    EXPECT_TRUE(trap->IsTriggered());
}

TEST_F(TrapTest, ThingsThatAreNotCharactersAreNeverCaught) {
    for (const char* name : {"Props/Crate", "Props/Ball", "Weapons/Knife"}) {
        SCOPED_TRACE(name);
        engine::GameObject* thing =
            engine::Instantiate(Template(name), {0, 1.2f, 0}, engine::Quaternion::Identity());
        Seconds(1.5);
        EXPECT_FALSE(trap->IsTriggered());
        EXPECT_FALSE(trap->Catch(thing->GetComponent<engine::Rigidbody2D>()));
        engine::Object::Destroy(thing);
        Seconds(0.1);
    }
    EXPECT_FALSE(trap->Catch(trap->Rigidbody())) << "nor itself";
    EXPECT_EQ(JawsShown(), "tool_trap_open");
}

}  // namespace
}  // namespace game_test
