// The finger's grabber: the target joint it puts on a grabbed body, the pull that follows the finger
// each physics step within its force limit, a thing that hangs from where it was grabbed, and a
// second grab that ends the first.
#include "game/Core/Managers/TouchGrabNew.h"

#include "engine/core/Instantiate.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "game/Gameplay/Components/DraggableItem.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using Core::Managers::TouchGrabNew;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::TargetJoint2D;
using engine::Vector2;

// A draggable that writes down what it was told.
class TellingDraggable : public Gameplay::Components::DraggableItem {
    TY_TYPE(TellingDraggable)
public:
    std::vector<std::string> told;
    void OnStartDrag(Vector2) override { told.push_back("start"); }
    void OnDrag(Vector2) override {
        // Calls to OnDrag in a row are written down once, so the expected lists do not depend on
        // how many steps a test runs.
        if (told.empty() || told.back() != "drag") told.push_back("drag");
    }
    void OnEndDrag() override { told.push_back("end"); }
};
TY_REGISTER(TellingDraggable) {
    type.Base<Gameplay::Components::DraggableItem>();
}

class TouchGrabNewTest : public world_test::WorldTest {
protected:
    // Makes a crate from the template and swaps its own draggable for the telling one. The old
    // component is destroyed immediately, so the crate does not carry two draggables when the new
    // one is added. A negative scaleX mirrors the crate.
    TellingDraggable* Crate(Vector2 at, float scaleX = 1) {
        GameObject* go = engine::Instantiate(Template("Props/Crate"), at, {}, spawner->PropsContainer());
        go->transform()->SetLocalScale({scaleX, 1, 1});
        engine::Object::DestroyImmediate(go->GetComponent<Gameplay::Components::DraggableItem>());
        return go->AddComponent<TellingDraggable>();
    }
};

TEST_F(TouchGrabNewTest, AGrabPutsATargetJointOnTheBodyAtTheTouchedPoint) {
    TellingDraggable* crate = Crate({0, 5}, -1);  // mirrored: the anchor is in its own (mirrored) space
    grabber->StartGrab({0.3f, 5.3f}, crate);
    auto* joint = crate->GetComponent<TargetJoint2D>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(grabber->Joint(), joint);
    EXPECT_TRUE(grabber->IsGrabbing());
    EXPECT_EQ(grabber->GetGrabbedRigidbody(), crate->TargetRigidbody());
    EXPECT_FALSE(joint->autoConfigureTarget());
    EXPECT_EQ(joint->maxForce(), TouchGrabNew::kMaxForce);
    EXPECT_EQ(joint->frequency(), 5);
    EXPECT_EQ(joint->dampingRatio(), 1);
    // The touched point is (0.3, 0.3) from the crate's centre at (0, 5). Dividing by the scale of
    // -1 flips x, which gives (-0.3, 0.3).
    EXPECT_NEAR(joint->anchor().x, -0.3f, 1e-5f);
    EXPECT_NEAR(joint->anchor().y, 0.3f, 1e-5f);
    EXPECT_EQ(joint->target(), Vector2(0.3f, 5.3f));

    // The finger is given in screen coordinates, while the joint's target is in world units; the
    // frame after it lets the physics step take the new target over.
    grabber->UpdateGrab(Screen({3, 6}));
    Frames(1);
    EXPECT_LT(Vector2::Distance(joint->target(), {3, 6}), 1e-4f) << "the target follows the finger each step";
    EXPECT_EQ(crate->told, (std::vector<std::string>{"start", "drag"}));
    grabber->ReleaseGrab();
    EXPECT_FALSE(grabber->IsGrabbing());
    EXPECT_FALSE(joint->enabled) << "out of the physics world at once";
    // Release only disables the joint at first; the component itself is gone after the next frame,
    // so the joint pointer must not be used past this point.
    Frames(1);
    EXPECT_EQ(crate->GetComponent<TargetJoint2D>(), nullptr);
    EXPECT_EQ(crate->told.back(), "end");
}

TEST_F(TouchGrabNewTest, AThingHeldByItsCornerHangsFromTheCorner) {
    TellingDraggable* crate = Crate({0, 5});
    Vector2 corner{0.45f, 5.45f};
    grabber->StartGrab(corner, crate);
    Rigidbody2D* body = crate->TargetRigidbody();
    float drift = 0, lowest = body->position().y;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // The same local point is followed as the body turns, and the largest distance over the
        // whole run is kept, so a brief slip would show too.
        drift = std::max(drift, Vector2::Distance(body->GetRelativePoint({0.45f, 0.45f}), corner));
        lowest = std::min(lowest, body->position().y);
    }
    EXPECT_LT(drift, 0.1f) << "the corner stays at the finger";
    // The corner is 0.45 x 1.414 = 0.64 from the centre. The centre starts 0.45 below the corner,
    // so passing 0.6 means that the crate has turned until it hangs almost straight down.
    EXPECT_LT(lowest, corner.y - 0.6f) << "the box swings down under the corner";
}

TEST_F(TouchGrabNewTest, ThePullNeverExceedsItsLimit) {
    TellingDraggable* crate = Crate({0, 5});
    crate->TargetRigidbody()->SetMass(500);  // weighs far more than the pull can hold
    grabber->StartGrab({0, 5}, crate);
    float strongest = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        strongest = std::max(strongest, grabber->Joint()->reactionForce().Magnitude());
    }
    EXPECT_LE(strongest, TouchGrabNew::kMaxForce * 1.001f);
    // The lower bound shows that the pull really reached its limit; without it, a joint that
    // hardly pulled would pass the check above.
    EXPECT_GT(strongest, TouchGrabNew::kMaxForce * 0.9f);
    EXPECT_LT(crate->TargetRigidbody()->position().y, 3) << "it sinks out of the finger";
}

TEST_F(TouchGrabNewTest, ANewGrabEndsTheOneStillRunning) {
    TellingDraggable* a = Crate({-2, 5});
    TellingDraggable* b = Crate({2, 5});
    grabber->StartGrab({-2, 5}, a);
    // There is no release in between: the second grab itself has to end the first. UpdateGrab is
    // not called either, so a is told only start and end.
    grabber->StartGrab({2, 5}, b);
    Frames(1);
    EXPECT_EQ(a->GetComponent<TargetJoint2D>(), nullptr);
    EXPECT_EQ(a->told, (std::vector<std::string>{"start", "end"}));
    EXPECT_NE(b->GetComponent<TargetJoint2D>(), nullptr);
    EXPECT_EQ(grabber->GetGrabbedRigidbody(), b->TargetRigidbody());
}

TEST_F(TouchGrabNewTest, AGrabbedThingThatIsDestroyedEndsTheGrab) {
    TellingDraggable* crate = Crate({0, 5});
    grabber->StartGrab({0, 5}, crate);
    engine::Object::Destroy(crate->gameObject());
    // Nobody releases the grab here; the grabber has to notice by itself that its body is gone.
    Frames(2);
    EXPECT_FALSE(grabber->IsGrabbing());
    grabber->ReleaseGrab();  // harmless
}

}  // namespace
