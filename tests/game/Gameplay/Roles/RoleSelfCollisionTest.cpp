// A character's own limbs never touch one another, while the limbs of different characters do,
// also for a copy of a live character; keeping that costs no ignored pairs.
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

class RoleSelfCollisionTest : public game_test::RagdollWorld {
protected:
    static std::vector<engine::Collider2D*> Colliders(Role* role) {
        std::vector<engine::Collider2D*> out;
        for (Part p :
             {Part::HEAD, Part::BODY, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG})
            for (auto* c : role->GetPart(p)->gameObject()->GetComponents<engine::Collider2D>())
                out.push_back(c);
        return out;
    }
    // How many pairs of `a` x `b` (distinct colliders) are ignored, and how many touch now.
    static void Count(const std::vector<engine::Collider2D*>& a, const std::vector<engine::Collider2D*>& b,
                      int& ignored, int& touching) {
        for (auto* x : a)
            for (auto* y : b) {
                if (x == y) continue;
                ignored += engine::Physics2D::GetIgnoreCollision(x, y) ? 1 : 0;
                touching += x->IsTouching(y) ? 1 : 0;
            }
    }
};

TEST_F(RoleSelfCollisionTest, OwnLimbsNeverTouchOtherCharactersLimbsDo) {
    Ground(-1);
    Role* below = Spawn("Roles/PlayerBlue", {0, 0.2f});
    Role* above = Spawn("Roles/EnemyGreen", {0.1f, 2.6f});  // falls onto the one below
    engine::GameObject* copy =
        engine::Instantiate(below->gameObject(), {6, 0.2f, 0}, engine::Quaternion::Identity());
    Role* twin = copy->GetComponent<Role>();
    ASSERT_NE(twin, nullptr);
    twin->OnSpawn();

    std::vector<Role*> roles{below, above, twin};
    int acrossTouches = 0;
    for (int step = 0; step < 120; ++step) {
        rt.Tick(0.02);
        for (Role* r : roles) {
            int ignored = 0, touching = 0;
            Count(Colliders(r), Colliders(r), ignored, touching);
            ASSERT_EQ(touching, 0) << r->gameObject()->name << " step " << step;
            ASSERT_EQ(ignored, 30) << "every ordered pair of its six colliders";
        }
        int ignored = 0;
        Count(Colliders(below), Colliders(above), ignored, acrossTouches);
        Count(Colliders(below), Colliders(twin), ignored, acrossTouches);
        ASSERT_EQ(ignored, 0) << "step " << step;
    }
    EXPECT_GT(acrossTouches, 0) << "the falling character lands on the other";
    EXPECT_EQ(engine::Physics2D::IgnoredPairCount(), 0u) << "no pair is stored for a character's limbs";
}

}  // namespace
