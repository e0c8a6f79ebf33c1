// A tapped bomb burns its fuse once and goes off through the game's blast: nearby things are
// pushed and hurt, nearby explosives and bombs go off too, and the bomb is gone.
#include "engine/core/Instantiate.h"
#include "game/Gameplay/Tools/Bomb.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace game_test {
namespace {

using Gameplay::Tools::Bomb;

class BombTest : public RagdollWorld {
protected:
    Bomb* PlaceBomb(engine::Vector2 at) {
        return engine::Instantiate(Template("Tools/Bomb"), {at.x, at.y, 0}, engine::Quaternion::Identity())
            ->GetComponent<Bomb>();
    }
};

TEST_F(BombTest, TappingTwiceLightsTheFuseOnce) {
    Ground(-1);
    Bomb* bomb = PlaceBomb({0, -0.6f});
    engine::Ref<Bomb> alive = bomb;
    bomb->OnTapped();
    Seconds(1);
    bomb->OnTapped();  // does not start the fuse again
    EXPECT_NEAR(bomb->ExplodeTimer(), bomb->explodeDelay - 1, 0.05f);
    Seconds(0.9);
    EXPECT_TRUE(alive);
    Seconds(0.2);
    EXPECT_FALSE(alive) << "gone 2 s after the first tap";
}

TEST_F(BombTest, ItGoesOffThroughTheBlastPushingAndHurting) {
    Ground(-1);
    Bomb* bomb = PlaceBomb({0, -0.6f});
    Role* role = Spawn("Roles/PlayerBlue", {1.5f, 0.1f});
    engine::GameObject* crate =
        engine::Instantiate(Template("Props/Crate"), {-1.2f, -0.5f, 0}, engine::Quaternion::Identity());
    Seconds(1);
    const float health = role->GetPart(Part::BODY)->CurrentHealth();
    bomb->OnTapped();
    Seconds(bomb->explodeDelay + 0.1f);
    EXPECT_LT(crate->GetComponent<engine::Rigidbody2D>()->velocity().x, -2) << "thrown away from the bomb";
    EXPECT_TRUE(role->IsDead() || role->GetPart(Part::BODY) == nullptr ||
                role->GetPart(Part::BODY)->CurrentHealth() < health)
        << "hurt";
}

TEST_F(BombTest, ABlastSetsOffANearbyBombUnlit) {
    Ground(-1);
    Bomb* first = PlaceBomb({0, -0.6f});
    Bomb* second = PlaceBomb({1.2f, -0.6f});
    engine::Ref<Bomb> other = second;
    Seconds(0.5);
    first->OnTapped();
    Seconds(first->explodeDelay + 0.05f);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->IsTriggered()) << "never lit";
    Seconds(0.35);
    EXPECT_FALSE(other) << "went off a moment after the first";
}

}  // namespace
}  // namespace game_test
