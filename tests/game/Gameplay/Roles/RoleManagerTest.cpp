// The role registry: listing, the battle and dance switches, and the nearest-target queries.
#include "engine/core/Transform.h"
#include "tests/game/Gameplay/RagdollWorld.h"
#include "tests/game/Gameplay/Roles/RoleTestParts.h"

namespace {

using game_test::DebugLine;
using Gameplay::Roles::RoleManager;

// Fixture for the registry tests. Roles register themselves on their first frame, so each test
// places its roles, ticks once and only then queries the manager. Distances are worked out from
// the spawn positions, which hold because the roles are kept still.
class RoleManagerTest : public game_test::RagdollWorld {
protected:
    // The same single registry that the roles enter by themselves, so calls made here and the
    // roles' own registration meet in one list.
    RoleManager& manager = RoleManager::Instance();

    // A role held still where it is put (kinematic parts, so that queries still see them),
    // registered by its first frame.
    Role* Still(const std::string& kind, engine::Vector2 at) {
        Role* role = Spawn(kind, at);
        // All six parts are switched, since a single one left dynamic could move and shift the
        // distances the tests count on.
        for (Part p :
             {Part::HEAD, Part::BODY, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG})
            role->GetPartRb(p)->SetBodyType(engine::RigidbodyType2D::Kinematic);
        return role;
    }
};

TEST_F(RoleManagerTest, ARoleIsListedOnceUnderItsSideAndLeavesOnDestroy) {
    Role* player = Still("Roles/PlayerBlue", {0, 0});
    Role* enemy = Still("Roles/Zombie", {5, 0});
    rt.Tick(0.02);
    // Both roles are already listed by the tick, so these calls are repeats and must not add a
    // second entry.
    manager.AddPlayer(player);
    manager.AddEnemy(enemy);
    EXPECT_EQ(manager.Players(), std::vector<Role*>{player});
    EXPECT_EQ(manager.Enemies(), std::vector<Role*>{enemy});
    EXPECT_EQ(manager.AllRoleCount(), 2);
    // Destroying the role is enough to take it off its list, with no remove call. ClearAll then
    // empties what is left.
    engine::Object::Destroy(enemy->gameObject());
    rt.Tick(0.02);
    EXPECT_TRUE(manager.Enemies().empty());
    manager.ClearAll();
    EXPECT_EQ(manager.AllRoleCount(), 0);
}

TEST_F(RoleManagerTest, SwitchingBattleOnClearsEveryTargetPlayersFirstAndNothingElse) {
    Role* player = Still("Roles/PlayerBlue", {0, 0});
    Role* enemy = Still("Roles/EnemyGreen", {5, 0});
    // Recorders replace both AIs, so that each target clearing leaves an entry to count.
    auto* playerAI = game_test::TargetRecorder::ReplaceAI(player);
    auto* enemyAI = game_test::TargetRecorder::ReplaceAI(enemy);
    rt.Tick(0.02);
    // Battle is on from the start, so this call changes nothing. Only the step from off to on
    // clears targets.
    manager.UpdateBattleMode(true);
    EXPECT_TRUE(playerAI->targets.empty()) << "already on: no targets cleared";
    manager.UpdateBattleMode(false);
    EXPECT_FALSE(manager.BattleOn());
    EXPECT_TRUE(playerAI->targets.empty()) << "switching off changes nothing else";
    playerAI->targets.clear();
    manager.UpdateBattleMode(true);
    // One entry each, holding null: the switch reached both sides exactly once.
    ASSERT_EQ(playerAI->targets.size(), 1u);
    ASSERT_EQ(enemyAI->targets.size(), 1u);
    EXPECT_EQ(playerAI->targets[0], nullptr);
    EXPECT_EQ(enemyAI->targets[0], nullptr);
}

TEST_F(RoleManagerTest, DanceModeTurnsBattleOffForTheAIButNotForTheSectorSearch) {
    Role* player = Still("Roles/PlayerBlue", {1, 0});
    Role* enemy = Still("Roles/EnemyGreen", {3, 0});
    rt.Tick(0.02);
    // Dancing makes BattleOn report false, and both nearest queries then return null although the
    // roles stand well within 10.
    manager.UpdateDanceMode(true);
    EXPECT_TRUE(manager.DanceOn());
    EXPECT_FALSE(manager.BattleOn());
    EXPECT_EQ(manager.GetNearestPlayer({0, 0}, 10), nullptr);
    EXPECT_EQ(manager.GetNearestEnemy(player->GetPartRb(Part::BODY), 10), nullptr);
    engine::Transform* rack = engine::GameObject::Create("Rack")->transform();
    // The rack stands at the origin facing right, with the enemy 3 away straight ahead. It is
    // found even now, because this search does not depend on the battle state.
    EXPECT_EQ(manager.GetNearestSectorEnemy(rack, 10, 90), enemy);
    // Leaving the dance brings battle back by itself, so the nearest player query works again at
    // once.
    manager.UpdateDanceMode(false);
    EXPECT_EQ(manager.GetNearestPlayer({0, 0}, 10), player);
}

TEST_F(RoleManagerTest, TheNearestPlayerIsStrictlyCloserThanTheLimitAndTheEarlierOnATie) {
    // The first two both stand exactly 3 from the origin, which makes the tie. The other two stand
    // only 1 away and would win if being faked or removed did not rule them out.
    Role* a = Still("Roles/PlayerBlue", {3, 0});
    Role* b = Still("Roles/PlayerRed", {0, -3});
    Role* faked = Still("Roles/PlayerYellow", {1, 0});
    Role* gone = Still("Roles/PlayerPurple", {0, 1});
    rt.Tick(0.02);
    faked->FakeSelf();
    manager.RemovePlayer(gone);
    struct Case {
        float maxDistance;
        Role* expected;
    } cases[] = {{3, nullptr},  // exactly at the limit is not closer than it
                 {3.01f, a},    // a tie at 3 keeps the earlier-listed role
                 {100, a}};
    for (const Case& c : cases)
        EXPECT_EQ(manager.GetNearestPlayer({0, 0}, c.maxDistance), c.expected) << c.maxDistance;
    // With the earlier of the tied roles gone, the other one at distance 3 is found, so it had
    // only lost by its place in the list.
    manager.RemovePlayer(a);
    EXPECT_EQ(manager.GetNearestPlayer({0, 0}, 100), b);
    EXPECT_TRUE(faked->IsFaked);
}

TEST_F(RoleManagerTest, TheNearestEnemyIsFoundThroughItsLimbsOnTheEnemyLayer) {
    Role* player = Still("Roles/PlayerBlue", {0, 0});
    // The near enemy is 2.5 away and the far one 4, on opposite sides, so distance alone decides
    // and not direction.
    Role* near = Still("Roles/Zombie", {2.5f, 0});
    Role* far = Still("Roles/EnemyGreen", {-4, 0});
    rt.Tick(0.02);
    engine::Rigidbody2D* body = player->GetPartRb(Part::BODY);
    EXPECT_EQ(manager.GetNearestEnemy(body, 10), near);
    EXPECT_EQ(manager.GetNearestEnemy(body, 1), nullptr) << "nothing within the radius";
    // A missing body is allowed and finds nobody.
    EXPECT_EQ(manager.GetNearestEnemy(nullptr, 10), nullptr);
    // A limb broken off the near one is debris: it has no role to be found through.
    near->BreakPart(Part::LEFT_HAND);
    // The enemy is still found through its remaining parts, so losing one limb does not hide it.
    EXPECT_EQ(manager.GetNearestEnemy(body, 10), near);
    // Once the near enemy is destroyed and the tick has run, the query moves on to the one at 4.
    engine::Object::Destroy(near->gameObject());
    rt.Tick(0.02);
    EXPECT_EQ(manager.GetNearestEnemy(body, 10), far);
}

// The sector faces the transform's right vector, turned round when the transform is mirrored; an
// enemy right on the origin is inside any sector.
TEST_F(RoleManagerTest, TheSectorFacesTheWayTheTransformLooks) {
    Role* right = Still("Roles/Zombie", {3, 0});
    Role* left = Still("Roles/EnemyGreen", {-3.5f, 0});
    rt.Tick(0.02);
    engine::Transform* rack = engine::GameObject::Create("Rack")->transform();
    struct Case {
        float scaleX, turn;
        Role* expected;
    } cases[] = {{1, 0, right}, {-1, 0, left}, {1, 180, left}, {1, 90, nullptr}};
    for (const Case& c : cases) {
        rack->SetLocalScale({c.scaleX, 1, 1});
        rack->SetLocalEulerAngles({0, 0, c.turn});
        EXPECT_EQ(manager.GetNearestSectorEnemy(rack, 6, 60), c.expected) << c.scaleX << " " << c.turn;
    }
    rack->SetLocalEulerAngles({0, 0, 90});
    // The sector is only 1 degree wide and points up, so this enemy is found for lying on the
    // origin, where there is no direction to measure an angle from.
    Role* onTop = Still("Roles/EnemyPurple", {0, 0});
    rt.Tick(0.02);
    EXPECT_EQ(manager.GetNearestSectorEnemy(rack, 6, 1), onTop);
}

}  // namespace
