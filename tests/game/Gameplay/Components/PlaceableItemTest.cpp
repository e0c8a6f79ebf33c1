// Blocks in the World scene: the cell they snap to, replacing what they cover, the back layer, a
// block whose collider sits on a child, and the settle squash.
#include "game/Gameplay/Components/PlaceableItem.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Data/ItemInfo.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using Core::Data::LayerType;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Gameplay::Components::PlaceableItem;

// Drops blocks and props into the world through the spawner, as a player would, and checks where
// they end up and what they do to each other. Place() selects an item, spawns it at a world
// position turned into a screen point, and returns the newest block. Since removal and the settle
// animation take effect as frames run, the tests advance at least one frame before they look at
// the containers. The cell rule itself is tested on a bare component, without a world.
class PlaceableItemTest : public world_test::WorldTest {
protected:
    GameObject* Place(const std::string& name, Vector2 at, bool cover = false) {
        Select(name);
        spawner->SpawnAtScreen(Screen(at), cover);
        // The newest block is the last child of the container. This holds for blocks alone, as
        // props go to a container of their own, and it relies on the spawn having succeeded.
        return Children(spawner->BlocksContainer()).back();
    }
};

TEST(PlaceableItemCell, APointGoesToTheCentreOfItsUnitCell) {
    PlaceableItem item;
    struct Case {
        Vector3 in, out;
    };
    // Each axis is rounded down and moved by a half: -0.2 goes to -1 and then to -0.5, so negative
    // points do not slip into the cell next to zero. The z value is kept.
    const Case cases[] = {
        {{2.3f, 1.7f, 0}, {2.5f, 1.5f, 0}},
        {{-0.2f, -0.7f, 0}, {-0.5f, -0.5f, 0}},
        {{3, 4, 0}, {3.5f, 4.5f, 0}},  // a cell's lower edge belongs to it
        {{0.99f, 0.01f, 2}, {0.5f, 0.5f, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(item.GetPlacePosition(c.in), c.out) << c.in.x << ", " << c.in.y;
}

TEST_F(PlaceableItemTest, ANewBlockReplacesTheOneInItsCellAndLeavesItsNeighbours) {
    struct Case {
        const char* what;
        Vector2 at;
        LayerType oldLayer;
        bool replaced;
    };
    const Case cases[] = {
        {"the same cell", {2.5f, 3.5f}, LayerType::Front, true},
        {"a back block in the same cell", {2.5f, 3.5f}, LayerType::Back, true},
        {"the cell to the right", {3.5f, 3.5f}, LayerType::Front, false},
        {"the cell above", {2.5f, 4.5f}, LayerType::Front, false},
    };
    for (const Case& c : cases) {
        GameObject* old = Place("Blocks/Stone", {2.5f, 3.5f});
        // The layer is changed after placing, so the second case has a back block in the way of a
        // front one; it is replaced all the same.
        old->GetComponent<PlaceableItem>()->SetLayerType(c.oldLayer);
        GameObject* placed = Place("Blocks/Brick", c.at, true);
        Frames(1);
        auto blocks = Children(spawner->BlocksContainer());
        // The old block may be destroyed by now, so its pointer is compared and not followed.
        EXPECT_EQ(std::count(blocks.begin(), blocks.end(), old), c.replaced ? 0 : 1) << c.what;
        EXPECT_EQ(std::count(blocks.begin(), blocks.end(), placed), 1) << c.what << ": never itself";
        // Empties the cells, so the next case meets no blocks from this one.
        for (GameObject* b : blocks) engine::Object::Destroy(b);
        Frames(1);
    }
}

TEST_F(PlaceableItemTest, ABlockWithItsColliderOnAChildKeepsItself) {
    GameObject* pillar = GameObject::CreatePrototype("Pillar");
    pillar->AddComponent<Core::Data::ItemInfo>()->category = Core::Data::ItemCategory::Block;
    pillar->AddComponent<engine::SpriteRenderer>()->sprite = engine::AssetRef<engine::Sprite>("block_stone");
    pillar->AddComponent<PlaceableItem>();
    // The collider's object is the shaft, not the pillar that carries PlaceableItem. A block that
    // compared only that object with itself would take its own child for another block.
    GameObject* shaft = GameObject::CreatePrototype("Shaft");
    shaft->transform()->SetParent(pillar->transform(), false);
    shaft->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    // The pillar is built here and has no name to select by, so it is announced directly.
    Publish(Core::Data::ItemSelectedEvent{pillar, nullptr});
    spawner->SpawnAtScreen(Screen({0.5f, 4.5f}), false);
    Frames(1);
    ASSERT_EQ(Children(spawner->BlocksContainer()).size(), 1u);
    EXPECT_EQ(Children(spawner->BlocksContainer())[0]->name, "Pillar");
}

TEST_F(PlaceableItemTest, BackBlocksAreSeeThroughAndLetThingsPass) {
    GameObject* back = Place("Blocks/Wood", {-2.5f, 2.5f});
    GameObject* front = Place("Blocks/Wood", {2.5f, 2.5f});
    back->GetComponent<PlaceableItem>()->SetLayerType(LayerType::Back);
    struct Case {
        GameObject* block;
        bool trigger;
        float alpha;
        bool disabled;
    };
    for (const Case& c : {Case{back, true, 0.5f, true}, Case{front, false, 1, false}}) {
        EXPECT_EQ(c.block->GetComponent<engine::Collider2D>()->isTrigger(), c.trigger);
        EXPECT_EQ(c.block->GetComponent<engine::SpriteRenderer>()->color, engine::Color(1, 1, 1, c.alpha));
        EXPECT_EQ(c.block->GetComponent<PlaceableItem>()->IsDisabled(), c.disabled);
    }
    Select("Props/Crate");
    // Both crates drop from y = 5, one over each block; what happens next depends on the layer
    // below them.
    spawner->SpawnAtScreen(Screen({-2.5f, 5}), false);
    auto* passes = Children(spawner->PropsContainer()).back()->GetComponent<engine::Rigidbody2D>();
    spawner->SpawnAtScreen(Screen({2.5f, 5}), false);
    auto* rests = Children(spawner->PropsContainer()).back()->GetComponent<engine::Rigidbody2D>();
    Seconds(2);
    // A resting crate's centre is about 0.48 above what carries it. The front block's top is at
    // 2.5 + 0.5 = 3, hence 3.48 there and 0.48 on the ground.
    EXPECT_NEAR(passes->position().y, 0.48f, 0.05f) << "through the back block onto the ground";
    EXPECT_NEAR(rests->position().y, 3.48f, 0.05f) << "on top of the front block";
}

TEST_F(PlaceableItemTest, TheSettleSquashEndsAtItsOwnSizeWhateverItsFacing) {
    Publish(Core::Data::SpawnDirectionChangeEvent{Core::Data::SpawnDirection::Left});
    GameObject* block = Place("Blocks/Ice", {0.5f, 3.5f});
    // The width starts at 10, above any expected value, so the first sample replaces it.
    float largest = 0, smallestWidth = 10;
    // Samples each frame because the peak is brief; the tolerance below allows for a peak that
    // falls between two frames.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        Vector3 s = block->transform()->localScale();
        largest = std::max(largest, s.y);
        // The absolute value is taken because a mirrored block would have a negative width.
        smallestWidth = std::min(smallestWidth, std::fabs(s.x));
    }
    EXPECT_NEAR(largest, PlaceableItem::kSettleScale, 0.02f);
    EXPECT_GE(smallestWidth, 1.0f) << "never squeezed through zero width";
    EXPECT_EQ(block->transform()->localScale(), Vector3(1, 1, 1));
}

}  // namespace
