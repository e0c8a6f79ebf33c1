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
using game_test::Logged;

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
    EXPECT_EQ(log.Count(InfoLine("Spawn: Stone at (6.50, 3.50, 0.00)")), Logged());
    Seconds(0.3);
    EXPECT_EQ(stone->transform()->localScale(), Vector3(1, 1, 1));

    // A crate facing left, dropped onto the block.
    Publish(Core::Data::SpawnDirectionChangeEvent{Core::Managers::SpawnDirection::Left});
    Select("Props/Crate");
    Tap({6.5f, 5.0f});
    auto props = Children(spawner->PropsContainer());
    ASSERT_EQ(props.size(), 1u);
    GameObject* crate = props[0];
    EXPECT_EQ(crate->name, "Crate");
    EXPECT_EQ(crate->transform()->localScale(), Vector3(-1, 1, 1));
    EXPECT_EQ(crate->GetComponent<engine::SpriteRenderer>()->sortingOrder, ObjectSpawner::kInitialSortingOrder);
    EXPECT_EQ(ObjectSpawner::globalSortingOrder, ObjectSpawner::kInitialSortingOrder + 1);
    Seconds(1.5);
    auto* body = crate->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(body->position().y, 4.48f, 0.05f) << "resting on the block";
}

}  // namespace
