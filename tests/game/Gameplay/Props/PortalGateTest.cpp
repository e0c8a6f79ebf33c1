// Portal gates in the World scene: an item entering one gate leaves through another chosen at
// random, keeping its velocity, its ropes broken; both gates then rest for a second; a lone gate
// teleports nothing; blocks and gates never pass.
#include <set>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Gameplay/Props/PortalGate.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using Gameplay::Props::PortalGate;

// Gates and crates come from the shipped templates, and Enter makes each tested pass by calling
// the trigger callback directly, so the outcome can be read from the crate on the next line.
class PortalGateTest : public world_test::WorldTest {
protected:
    // A gate hanging still in the air.
    PortalGate* Gate(Vector2 at) {
        GameObject* go = engine::Instantiate(Template("Props/Portal"), {at.x, at.y, 0},
                                             engine::Quaternion::Identity(), spawner->PropsContainer());
        // A static body does not fall, so the literal gate positions stay valid for the distances
        // the tests expect.
        go->GetComponent<Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
        return go->GetComponent<PortalGate>();
    }
    Rigidbody2D* Crate(Vector2 at) {
        GameObject* go = engine::Instantiate(Template("Props/Crate"), {at.x, at.y, 0},
                                             engine::Quaternion::Identity(), spawner->PropsContainer());
        auto* rb = go->GetComponent<Rigidbody2D>();
        // Without gravity a resting crate keeps its height through the waits of a second and more.
        rb->SetGravityScale(0);
        return rb;
    }
    static void Enter(PortalGate* gate, Rigidbody2D* item) {
        gate->OnTriggerEnter2D(item->GetComponent<engine::Collider2D>());
    }
};

TEST_F(PortalGateTest, ALoneGateTeleportsNothing) {
    PortalGate* gate = Gate({0, 5});
    Rigidbody2D* crate = Crate({0.1f, 5});
    Frames(2);
    Enter(gate, crate);
    EXPECT_NEAR(crate->position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(crate->position().y, 5, 1e-4f);
}

TEST_F(PortalGateTest, AnItemArrivesAtEitherOtherGateKeepingItsVelocity) {
    PortalGate* entry = Gate({-6, 5});
    Gate({0, 8});
    Gate({6, 3});
    std::set<int> arrivals;
    // If both gates are equally likely, twelve passes all choosing the same one has a chance of
    // about 1 in 2000.
    for (int i = 0; i < 12; ++i) {
        Rigidbody2D* crate = Crate({-5.8f, 5.2f});
        crate->SetVelocity({3, 0.5f});
        Frames(1);
        const Vector2 before = crate->position();
        Seconds(1.1);  // past the cooldown of the last pass
        // The crate drifts during the wait, so its position and velocity are set again and the
        // difference measured below comes from the pass alone.
        crate->SetPosition(before);
        crate->SetVelocity({3, 0.5f});
        Enter(entry, crate);
        const Vector2 moved = crate->position() - before;
        EXPECT_NEAR(crate->velocity().x, 3, 1e-4f);
        EXPECT_NEAR(crate->velocity().y, 0.5f, 1e-4f);
        // A pass shifts the item by the vector between the gates, keeping its offset from the
        // centre: from (-6, 5) to (0, 8) is (6, 3), and to (6, 3) is (12, -2).
        if (Vector2::Distance(moved, {6, 3}) < 1e-3f)
            arrivals.insert(1);
        else if (Vector2::Distance(moved, {12, -2}) < 1e-3f)
            arrivals.insert(2);
        else
            ADD_FAILURE() << "moved by " << moved.x << ", " << moved.y;
        engine::Object::Destroy(crate->gameObject());
    }
    EXPECT_EQ(arrivals, (std::set<int>{1, 2})) << "the destination is random";
}

// With two gates the destination is certain, so the crate's x is either -4 or 4 and shows whether
// a pass happened.
TEST_F(PortalGateTest, BothGatesRestForASecondAfterAPass) {
    PortalGate* a = Gate({-4, 5});
    PortalGate* b = Gate({4, 5});
    Rigidbody2D* crate = Crate({-4, 5});
    Seconds(1.1);
    Enter(a, crate);
    ASSERT_NEAR(crate->position().x, 4, 1e-3f);
    Enter(b, crate);  // arriving inside the other gate does not send it back
    EXPECT_NEAR(crate->position().x, 4, 1e-3f);
    crate->SetPosition({-4, 5});
    // Only 0.5 s of the rest has gone here; the further 0.6 s below brings it to 1.1 s, when the
    // same entry works again.
    Seconds(0.5);
    Enter(a, crate);
    EXPECT_NEAR(crate->position().x, -4, 1e-3f) << "the entry gate rests too";
    Seconds(0.6);
    crate->SetPosition({-4, 5});
    Enter(a, crate);
    EXPECT_NEAR(crate->position().x, 4, 1e-3f);
}

TEST_F(PortalGateTest, APassBreaksTheItemsRopes) {
    PortalGate* a = Gate({-4, 5});
    Gate({4, 5});
    Rigidbody2D* crate = Crate({-4, 5});
    Rigidbody2D* anchor = Crate({-4, 8});
    // A kinematic body is not moved by forces, so the rope cannot drag its upper end away.
    anchor->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The two calls name the two ends of a single rope, which the count of 1 confirms before the
    // pass.
    ropes->ConnectTo(crate, {-4, 5.2f});
    ropes->ConnectTo(anchor, {-4, 8});
    ASSERT_EQ(ropes->Ropes().size(), 1u);
    Seconds(1.1);
    Enter(a, crate);
    Frames(2);
    EXPECT_TRUE(ropes->Ropes().empty());
}

TEST_F(PortalGateTest, BlocksAndGatesDoNotPass) {
    PortalGate* a = Gate({-4, 5});
    PortalGate* b = Gate({4, 5});
    Rigidbody2D* crate = Crate({-4, 5});
    // Only the category differs from the crates that do pass, so a refusal must come from it.
    crate->GetComponent<Core::Data::ItemInfo>()->category =
        Core::Data::ItemCategory::Block;
    Seconds(1.1);
    Enter(a, crate);
    EXPECT_NEAR(crate->position().x, -4, 1e-3f);
    // Gate b's own trigger stands in for an arriving item; b must stay at x = 4.
    a->OnTriggerEnter2D(b->triggerCollider.Get());
    EXPECT_NEAR(b->transform()->position().x, 4, 1e-3f);
}

}  // namespace
