// Balloons: a free one floats on its own weight; a character's touch ties it on and lifts the
// character 5 units (not above height 6) at 2 units/s with a hover force that stays within
// [0, 800]; bullets pop it even while it carries someone; a nailed balloon stays free; the
// character going away lets it go.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/Gameplay/Props/Balloon.h"
#include "tests/game/Gameplay/Props/PropWorld.h"
#include "tests/game/WorldTestSupport.h"

namespace game_test {
namespace {

using Gameplay::Props::Balloon;

// Ties a balloon to a character through a made-up contact and follows the target height, the lift
// and the hover force as the world steps. Carried() prepares the usual start, a character standing
// on the ground with the balloon already tied on, and Touch() is the contact itself. The bullet
// test uses a real collision instead. BalloonNailTest runs in the full World scene because it
// needs the nail manager, and so it builds its own touch.
class BalloonTest : public PropWorld {
protected:
    // Ties the balloon on as a touching hand does.
    static void Touch(Balloon* balloon, Role* role, Part part = Part::RIGHT_HAND) {
        engine::Collision2D touch;
        // Only the touched object is filled in; the balloon has to find the character from that
        // one limb.
        touch.gameObject = role->GetPartRb(part)->gameObject();
        balloon->OnCollisionEnter2D(touch);
    }
    // A character standing on the ground with a balloon tied on at its hand's height.
    std::pair<Role*, Balloon*> Carried(float groundTop = -1) {
        Ground(groundTop);
        Role* role = Spawn("Roles/PlayerBlue", {0, groundTop + 1.1f});
        // Time for the character to settle on its feet before the balloon is placed beside it.
        Seconds(1);
        Balloon* balloon = PlaceWith<Balloon>("Props/Balloon", {0.3f, groundTop + 1.9f});
        // Gives the balloon its first frame before the touch.
        Seconds(0.02);
        Touch(balloon, role);
        return {role, balloon};
    }
};

TEST_F(BalloonTest, AFreeBalloonFloatsOnItsOwnWeight) {
    Balloon* balloon = PlaceWith<Balloon>("Props/Balloon", {0, 3});
    Seconds(0.5);
    // A lift equal to its weight cancels gravity, so the free balloon has no net vertical force on
    // it.
    const float weight = balloon->balloonRb->mass() * Balloon::kGravity;
    EXPECT_NEAR(balloon->CurrentLift(), weight, 1e-3f);
    EXPECT_FALSE(balloon->IsAttached());
    EXPECT_NEAR(balloon->transform()->position().y, 3, 0.5f) << "neither falls nor flies away";
}

TEST_F(BalloonTest, ATouchTiesItOnAndLiftsTheCharacterFiveUnitsAtTwoPerSecond) {
    auto [role, balloon] = Carried();
    ASSERT_TRUE(balloon->IsAttached());
    EXPECT_EQ(balloon->AttachedRole(), role);
    // The hand made the contact, but the balloon hangs on the body part whichever limb touches it.
    EXPECT_EQ(balloon->transform()->parent(), role->GetPartRb(Part::BODY)->transform());
    EXPECT_EQ(balloon->gameObject()->GetLayer(), engine::LayerMask::NameToLayer("Balloon"));
    const float start = balloon->CurrentTargetHeight();
    // The full five units fit because the balloon is placed at y 0.9: five more is 5.9, just below
    // the cap of 6. On higher ground the climb would be cut short.
    EXPECT_NEAR(balloon->FinalTargetHeight(), start + 5, 1e-4f);
    Seconds(1);
    EXPECT_NEAR(balloon->CurrentTargetHeight(), start + 2, 0.05f);
    const float bodyBefore = role->GetBodyPosition().y;
    // The remaining three units take 1.5 s at this speed; the rest lets the character catch up and
    // the hover settle.
    Seconds(6);
    EXPECT_NEAR(balloon->CurrentTargetHeight(), start + 5, 1e-4f);
    EXPECT_GT(role->GetBodyPosition().y, bodyBefore + 3) << "the character is carried up";
    // The 0.9 is the bob of 0.6 plus 0.3 of slack.
    EXPECT_NEAR(balloon->transform()->position().y, start + 5, 0.9f) << "hovers, bobbing by up to 0.6";
}

TEST_F(BalloonTest, ABalloonTouchedAboveHeightSixDoesNotClimb) {
    Role* role = Spawn("Roles/PlayerBlue", {0, 8});
    Balloon* balloon = PlaceWith<Balloon>("Props/Balloon", {0.3f, 8.5f});
    Seconds(0.02);
    // Touched after a single step, while the balloon is still near 8.5. The cap must stop the
    // climb without pulling the target down to 6.
    Touch(balloon, role);
    ASSERT_TRUE(balloon->IsAttached());
    EXPECT_NEAR(balloon->FinalTargetHeight(), balloon->CurrentTargetHeight(), 1e-4f);
}

TEST_F(BalloonTest, TheHoverForceStaysWithinZeroAndEightHundred) {
    struct Case {
        const char* name;
        float push;           // the body's vertical speed forced every step (0: pinned down)
        float hoverStrength;  // strong enough, a pinned balloon would pull past 800
        float expect;
    };
    // One case for each end of the range: a pinned body falls ever further below the climbing
    // target, and a body thrown up overshoots it.
    for (Case c : {Case{"held down", 0, 1000, 800}, Case{"thrown up", 60, 15, 0}}) {
        SCOPED_TRACE(c.name);
        auto [role, balloon] = Carried();
        balloon->hoverStrength = c.hoverStrength;
        engine::Rigidbody2D* body = role->GetPartRb(Part::BODY);
        if (c.push == 0) body->SetBodyType(engine::RigidbodyType2D::Static);
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 100; ++i) {
            // Every limb gets the speed on every step; otherwise the joints and gravity would slow
            // the body down.
            if (c.push != 0)
                for (Part p : kParts) role->GetPartRb(p)->SetVelocity({0, c.push});
            // One step for each sample, so a force outside the range cannot slip by between two
            // readings.
            Seconds(0.02);
            low = std::min(low, balloon->LastHoverForce());
            high = std::max(high, balloon->LastHoverForce());
        }
        EXPECT_GE(low, 0);
        EXPECT_LE(high, 800);
        // The limit has to be reached and not merely respected: the highest force must be 800 when
        // held down and the lowest 0 when thrown up.
        EXPECT_FLOAT_EQ(c.expect == 0 ? low : high, c.expect);
        engine::Object::Destroy(role->gameObject());
        Seconds(0.02);
    }
}

TEST_F(BalloonTest, ABulletPopsABalloonThatCarriesACharacter) {
    auto [role, balloon] = Carried();
    Seconds(1);
    ASSERT_TRUE(balloon->IsAttached());
    engine::Ref<Balloon> held = balloon;
    engine::GameObject* bullet = engine::GameObject::Create("Bullet");
    bullet->SetLayer(engine::LayerMask::NameToLayer("Bullet_Player"));
    engine::Vector3 at = balloon->transform()->position();
    // Two units at 40 units/s take 0.05 s, well inside the 0.3 s that follow.
    bullet->transform()->SetPosition({at.x - 2, at.y, 0});
    auto* rb = bullet->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    // At this speed the bullet covers 0.8 units in a step of 0.02 s and could jump over the
    // balloon without continuous collision.
    rb->SetIsBullet(true);
    bullet->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
    rb->SetVelocity({40, 0});
    Seconds(0.3);
    EXPECT_FALSE(held) << "popped";
    ASSERT_NE(role->gameObject(), nullptr);
    EXPECT_FALSE(role->IsDead());
}

TEST_F(BalloonTest, TheCharacterGoingAwayLetsItGo) {
    auto [role, balloon] = Carried();
    Seconds(0.5);
    // The balloon is a child of the body part, so it must free itself or it would be deleted with
    // the character.
    engine::Object::Destroy(role->gameObject());
    Seconds(0.1);
    ASSERT_NE(balloon->gameObject(), nullptr);
    EXPECT_FALSE(balloon->IsAttached());
    EXPECT_EQ(balloon->AttachedRole(), nullptr);
    EXPECT_EQ(balloon->transform()->parent(), nullptr) << "no props container in this world";
    EXPECT_EQ(balloon->gameObject()->GetLayer(), engine::LayerMask::NameToLayer("Props"));
    Seconds(0.5);
    // The target lift must fall back to the balloon's own weight; a leftover share for the
    // character would send it flying up.
    EXPECT_NEAR(balloon->TargetLift(), balloon->balloonRb->mass() * Balloon::kGravity, 1e-3f)
        << "the destroyed character no longer counts";
}

// In the World scene, with its nail manager.
class BalloonNailTest : public world_test::WorldTest {};

TEST_F(BalloonNailTest, ANailedBalloonStaysFree) {
    // Placed under the props container, so the parent check at the end can show that the touch did
    // not move it to the character.
    engine::GameObject* go = engine::Instantiate(Template("Props/Balloon"), {2, 4, 0},
                                                 engine::Quaternion::Identity(), spawner->PropsContainer());
    auto* balloon = go->GetComponent<Balloon>();
    Frames(2);
    nails->NailTo(balloon->balloonRb.Get(), {2, 4});
    Frames(1);
    // Makes sure that the nail holds before the touch; without it the test would prove nothing
    // about nailed balloons.
    ASSERT_TRUE(nails->CheckNail(balloon->balloonRb.Get()));
    engine::GameObject* character = engine::Instantiate(
        Template("Roles/PlayerBlue"), {2, 2, 0}, engine::Quaternion::Identity(), spawner->RoleContainer());
    Frames(1);
    auto* role = character->GetComponent<Gameplay::Roles::Role>();
    engine::Collision2D touch;
    touch.gameObject = role->GetPartRb(Gameplay::Roles::ROLE_BODY_PART_TYPE::HEAD)->gameObject();
    balloon->OnCollisionEnter2D(touch);
    EXPECT_FALSE(balloon->IsAttached());
    EXPECT_EQ(balloon->transform()->parent(), spawner->PropsContainer());
}

}  // namespace
}  // namespace game_test
