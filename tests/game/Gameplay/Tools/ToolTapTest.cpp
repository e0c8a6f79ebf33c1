// In the World scene a finger's tap on a tool triggers it (and spawns nothing there), as the
// player does it: through the event system, the input overlay and the input handler.
#include "engine/core/Instantiate.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Tools/Bomb.h"
#include "game/Gameplay/Tools/CircularSaw.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using engine::Vector2;

class ToolTapTest : public world_test::WorldTest {
protected:
    template <class T>
    T* Place(const std::string& name, Vector2 at) {
        engine::GameObject* go = engine::Instantiate(
            Template(name), {at.x, at.y, 0}, engine::Quaternion::Identity(), spawner->PropsContainer());
        go->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
        return go->GetComponent<T>();
    }
};

TEST_F(ToolTapTest, ATapTriggersTheToolUnderTheFingerAndSpawnsNothing) {
    auto* bomb = Place<Gameplay::Tools::Bomb>("Tools/Bomb", {-2, 3});
    auto* saw = Place<Gameplay::Tools::CircularSaw>("Tools/CircularSaw", {2, 3});
    Frames(2);
    Select("Props/Crate");
    const size_t props = Children(spawner->PropsContainer()).size();
    Tap({-2, 3});
    EXPECT_TRUE(bomb->IsTriggered());
    Tap({2, 3});
    EXPECT_TRUE(saw->IsTriggered());
    Tap({2, 3});
    EXPECT_FALSE(saw->IsTriggered());
    EXPECT_EQ(Children(spawner->PropsContainer()).size(), props) << "no crate was spawned on the tools";
}

}  // namespace
