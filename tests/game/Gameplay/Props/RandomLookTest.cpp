// The cola bottle and the candle each show one of their pictures, chosen at random when made.
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Gameplay/Props/RandomLook.h"
#include "tests/game/Gameplay/Props/PropWorld.h"

namespace game_test {
namespace {

class RandomLookTest : public PropWorld {};

TEST_F(RandomLookTest, EachPropShowsEveryOneOfItsPicturesOverManyMakes) {
    for (const char* name : {"Props/ColaBottle", "Props/Candle"}) {
        SCOPED_TRACE(name);
        // Sets drop duplicates, so the size check below also proves that the three listed pictures
        // differ.
        std::set<std::string> listed, shown;
        for (const auto& s : Template(name)->GetComponent<Gameplay::Props::RandomLook>()->sprites)
            listed.insert(s.key);
        ASSERT_EQ(listed.size(), 3u);
        // With an even choice, one given picture stays unseen in 40 makes with a chance of
        // (2/3)^40, about 1 in 10 million; the fixture's fixed seed also makes runs repeatable.
        for (int i = 0; i < 40; ++i) {
            engine::GameObject* go = Place(name, {static_cast<float>(i), 0});
            Seconds(0.02);
            shown.insert(go->GetComponent<engine::SpriteRenderer>()->sprite.key);
            // A key alone could name a picture that does not load, so the sprite itself must
            // resolve too.
            ASSERT_TRUE(go->GetComponent<engine::SpriteRenderer>()->GetSprite());
        }
        EXPECT_EQ(shown, listed);
    }
}

}  // namespace
}  // namespace game_test
