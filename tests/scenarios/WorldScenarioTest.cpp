// A typical tap, end to end in the shipped World scene: a selected template is tapped into the
// world, dragged and thrown, deleted, tied to another thing with a rope, and nailed so that it swings.
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Gameplay/Components/PlaceableItem.h"
#include "game/Gameplay/Ropes/Rope.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using Core::Managers::ObjectSpawner;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;
using game_test::InfoLine;

class WorldScenario : public world_test::WorldTest {};

TEST_F(WorldScenario, ATypicalTap) {
    // Select a block, tap empty air: it lands on its cell under the blocks container, behind
    // everything, with the place sound, and settles at its own size.
    Select("Blocks/Stone");
    std::vector<std::string> sounds = SoundsOf([&] { Tap({6.3f, 3.2f}); });
    EXPECT_EQ(sounds, std::vector<std::string>{"Place"});
    auto blocks = Children(spawner->BlocksContainer());
    ASSERT_EQ(blocks.size(), 1u);
    GameObject* stone = blocks[0];
    EXPECT_EQ(stone->name, "Stone");
    EXPECT_EQ(Vector2(stone->transform()->position()), Vector2(6.5f, 3.5f));
    EXPECT_EQ(stone->GetComponent<engine::SpriteRenderer>()->sortingOrder, 1);
    Seconds(0.3);
    EXPECT_EQ(stone->transform()->localScale(), Vector3(1, 1, 1));

    // A crate facing left, dropped onto the block.
    Publish(Core::Data::SpawnDirectionChangeEvent{Core::Data::SpawnDirection::Left});
    Select("Props/Crate");
    Tap({6.5f, 5.0f});
    auto props = Children(spawner->PropsContainer());
    ASSERT_EQ(props.size(), 1u);
    GameObject* crate = props[0];
    EXPECT_EQ(crate->name, "Crate");
    EXPECT_EQ(crate->transform()->localScale(), Vector3(-1, 1, 1));
    EXPECT_EQ(crate->GetComponent<engine::SpriteRenderer>()->sortingOrder,
              ObjectSpawner::kInitialSortingOrder);
    EXPECT_EQ(ObjectSpawner::globalSortingOrder, ObjectSpawner::kInitialSortingOrder + 1);
    Seconds(1.5);
    auto* body = crate->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(body->position().y, 4.48f, 0.05f) << "resting on the block";

    // Drag it off the block and let go mid-swing: the finger pulls it through a joint, and once
    // released it flies on with its own velocity and no joint left on it.
    Vector2 from = body->position();
    Down(from);
    EXPECT_TRUE(grabber->IsGrabbing());
    EXPECT_NE(crate->GetComponent<engine::TargetJoint2D>(), nullptr);
    for (int i = 1; i <= 12; ++i) MoveTo(from + Vector2(-0.5f, 0.25f) * static_cast<float>(i));
    Up(from + Vector2(-6, 3));
    EXPECT_FALSE(grabber->IsGrabbing());
    Frames(1);
    EXPECT_EQ(crate->GetComponent<engine::TargetJoint2D>(), nullptr);
    EXPECT_LT(body->velocity().x, -3) << "thrown to the left";
    Vector2 released = body->position();
    Frames(10);
    EXPECT_LT(body->position().x, released.x - 0.3f) << "still flying";
    Seconds(3);
    EXPECT_NEAR(body->velocity().Magnitude(), 0, 0.2f) << "landed";

    // Delete it: the item sound, the delete puff, and it is gone.
    Publish(Core::Data::InputModeChangeEvent{Core::Data::InputMode::Delete});
    sounds = SoundsOf([&] { Tap(body->position()); });
    EXPECT_EQ(sounds, std::vector<std::string>{"DeleteItem"});
    Frames(1);
    EXPECT_TRUE(Children(spawner->PropsContainer()).empty());
    EXPECT_FALSE(Children(engine::GameObject::Find("Effects")->transform()).empty())
        << "the delete puff plays";
    Publish(Core::Data::InputModeChangeEvent{Core::Data::InputMode::Normal});

    // Two crates on the ground tied with a rope: the second end plays the rope sound.
    Publish(Core::Data::SpawnDirectionChangeEvent{Core::Data::SpawnDirection::Right});
    Tap({-4, 0.6f});
    Tap({-1, 0.6f});
    Seconds(1);
    props = Children(spawner->PropsContainer());
    ASSERT_EQ(props.size(), 2u);
    Rigidbody2D* a = props[0]->GetComponent<Rigidbody2D>();
    Rigidbody2D* b = props[1]->GetComponent<Rigidbody2D>();
    Publish(Core::Data::RopeModeChangeEvent{true});
    Tap(a->position() + Vector2(0.3f, 0.3f));
    sounds = SoundsOf([&] { Tap(b->position() + Vector2(-0.3f, 0.3f)); });
    EXPECT_EQ(sounds, std::vector<std::string>{"Rope"});
    ASSERT_EQ(ropes->Ropes().size(), 1u);
    Gameplay::Ropes::Rope* rope = ropes->Ropes()[0];
    EXPECT_EQ(rope->Status(), Gameplay::Ropes::RopeStatus::Double);
    EXPECT_EQ(rope->SourceRigidbody(), a);
    EXPECT_EQ(rope->TargetRigidbody(), b);
    EXPECT_EQ(Children(spawner->PropsContainer()).size(), 2u) << "a rope click never spawns";
    // Pulling B away drags A along on the rope.
    Vector2 aBefore = a->position();
    Drag(b->position(), b->position() + Vector2(4, 0), 30);
    Seconds(0.5);
    EXPECT_GT(a->position().x, aBefore.x + 1) << "A follows B";
    Publish(Core::Data::RopeModeChangeEvent{false});

    // Nail a crate resting on the block near its corner, then delete the block: the crate swings
    // about the nail and hangs under it.
    Select("Props/Crate");
    Tap({6.5f, 5.0f});
    Seconds(1);
    GameObject* hung = Children(spawner->PropsContainer()).back();
    Rigidbody2D* hb = hung->GetComponent<Rigidbody2D>();
    Vector2 nailPoint = hb->position() + Vector2(0.3f, 0.3f);
    Publish(Core::Data::NailModeChangeEvent{true});
    sounds = SoundsOf([&] { Tap(nailPoint); });
    EXPECT_EQ(sounds, std::vector<std::string>{"Nail"});
    ASSERT_EQ(nails->Nails().size(), 1u);
    Publish(Core::Data::NailModeChangeEvent{false});
    Publish(Core::Data::InputModeChangeEvent{Core::Data::InputMode::Delete});
    sounds = SoundsOf([&] { Tap({6.5f, 3.5f}); });
    EXPECT_EQ(sounds, std::vector<std::string>{"DeleteBlock"});
    Frames(1);
    EXPECT_TRUE(Children(spawner->BlocksContainer()).empty());
    float radius = Vector2::Distance(hb->position(), nailPoint);
    float lowest = hb->position().y;
    float turned = 0;
    float farthestRight = hb->position().x;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        EXPECT_NEAR(Vector2::Distance(hb->position(), nailPoint), radius, 0.05f) << "frame " << i;
        lowest = std::min(lowest, hb->position().y);
        turned = std::max(turned, std::fabs(hb->rotation()));
        farthestRight = std::max(farthestRight, hb->position().x);
    }
    EXPECT_LT(lowest, nailPoint.y - radius * 0.95f) << "swung down under the nail";
    EXPECT_GT(turned, 45) << "turned about the nail, past straight down";
    EXPECT_GT(farthestRight, nailPoint.x + 0.1f) << "swung through to the other side";
}

}  // namespace
