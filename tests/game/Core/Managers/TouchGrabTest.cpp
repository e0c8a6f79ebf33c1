// The anchor-body grabber: a kinematic anchor that follows the finger, tied to the held thing by a
// spring or a weld; the thing turns sluggishly while held and loses a fifth of its speed on release.
#include "game/Core/Managers/TouchGrab.h"

#include "engine/core/Instantiate.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Components/DraggableItem.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using Core::Managers::GrabMode;
using Core::Managers::TouchGrab;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;

// Grabs a crate, drags it and lets it go, once with the spring and once with the weld, and expects
// the same behaviour of both. Each round builds its own grabber and crate, reads the body's
// angular drag before the grab and compares it after the release. It destroys both objects at the
// end, so that the searches by name in the next round find nothing left over.
class TouchGrabTest : public world_test::WorldTest {};

TEST_F(TouchGrabTest, TheAnchorPullsTheThingAndLetsGoWithFourFifthsOfItsSpeed) {
    for (GrabMode mode : {GrabMode::Spring, GrabMode::Fixed}) {
        GameObject* holder = GameObject::Create("Grab");
        // Kept inactive while the fields are set, so that the grabber becomes active with its mode
        // already chosen.
        holder->SetActive(false);
        TouchGrab* grab = holder->AddComponent<TouchGrab>();
        grab->grabMode = mode;
        grab->showGrabPoint = true;
        holder->SetActive(true);
        GameObject* crate =
            engine::Instantiate(Template("Props/Crate"), {0, 5, 0}, {}, spawner->PropsContainer());
        auto* draggable = crate->GetComponent<Gameplay::Components::DraggableItem>();
        Rigidbody2D* body = draggable->TargetRigidbody();
        float drag = body->angularDrag();

        grab->StartGrab({0.2f, 5.2f}, draggable);
        EXPECT_EQ(body->angularDrag(), TouchGrab::kHeldAngularDrag);
        ASSERT_NE(grab->AnchorBody(), nullptr);
        EXPECT_TRUE(grab->AnchorBody()->isKinematic());
        EXPECT_TRUE(GameObject::Find("GrabPointViz")) << "the grab point shows";
        grab->UpdateGrab(Screen({3, 6}));
        Seconds(3);
        // The crate was touched at (0.2, 5.2) with its centre at (0, 5), so (0.2, 0.2) is the held
        // point in its own space.
        EXPECT_LT(Vector2::Distance(body->GetRelativePoint({0.2f, 0.2f}), {3, 6}), 0.1f)
            << static_cast<int>(mode) << ": the held point reached the finger";

        // The finger jumps again so that the crate is moving when it is released; at rest, the
        // speed check would compare zero with zero.
        grab->UpdateGrab(Screen({6, 6}));
        Frames(5);
        Vector2 speed = body->velocity();
        grab->ReleaseGrab();
        // Compared before another frame runs, as gravity would change the speed.
        EXPECT_LT(Vector2::Distance(body->velocity(), speed * TouchGrab::kReleaseVelocityFactor), 1e-4f);
        EXPECT_EQ(body->angularDrag(), drag);
        EXPECT_FALSE(GameObject::Find("GrabPointViz")) << "hidden again";
        Frames(1);
        EXPECT_FALSE(GameObject::Find("GrabAnchor"));
        engine::Object::Destroy(crate);
        engine::Object::Destroy(holder);
        Frames(1);
    }
}

}  // namespace
