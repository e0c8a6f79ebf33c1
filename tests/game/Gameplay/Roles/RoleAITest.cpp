// The battle brain of the shipped characters: how far each looks, which state it picks, standing
// down when battle ends, hopping over blocks, the state machine's switch, and dance requests that
// must not outlive the music.
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"
#include "game/Gameplay/Roles/RoleStateMachine.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

using Gameplay::Roles::RoleAIBehavior;
using Gameplay::Roles::RoleManager;
using Gameplay::Roles::RoleState;
using Gameplay::Roles::RoleStateBase;

// A state that counts its calls.
class CountingState : public RoleStateBase {
public:
    CountingState(RoleState type) : RoleStateBase(nullptr, nullptr), type(type) {}
    void OnEnter() override { ++enters; }
    void OnUpdate() override { ++updates; }
    void OnExit() override { ++exits; }
    RoleState GetStateType() const override { return type; }
    RoleState type;
    int enters = 0, updates = 0, exits = 0;
};

class RoleAITest : public game_test::RagdollWorld {
protected:
    static RoleAIBehavior* AI(Role* role) { return role->GetComponent<RoleAIBehavior>(); }

    Role* Armed(const std::string& kind, const char* weapon, engine::Vector2 at, bool facingLeft = false) {
        Role* role = Spawn(kind, at, facingLeft);
        if (weapon) {
            rt.Tick(0.02);
            role->EquipWeapon(SpawnWeapon(weapon, {at.x, at.y + 3}), true);
        }
        return role;
    }
    // Grows the role to the scale, one size step at a time.
    void GrowTo(Role* role, float scale) {
        while (role->CurrentScale() < scale) {
            role->Bigger();
            Seconds(0.5);
        }
    }
    // A static column of blocks, bottom at y = bottom.
    engine::GameObject* Wall(float x, float bottom, float height) {
        engine::GameObject* g = engine::GameObject::Create("Wall");
        g->SetLayer(engine::LayerMask::NameToLayer("Block"));
        g->transform()->SetPosition({x, bottom + height / 2, 0});
        g->AddComponent<engine::BoxCollider2D>()->SetSize({1, height});
        return g;
    }
};

// The radius is the weapon's range, 25 bare-handed (enemies) or for a charger's blade, times the
// role's scale, and never above 50; a bare-handed player does not look at all.
TEST_F(RoleAITest, TheSearchRadiusFollowsSideWeaponAndSizeUpToItsCap) {
    struct Case {
        const char* kind;
        const char* weapon;
        bool charger;
        float scale;
        std::optional<float> radius;
    } cases[] = {{"Roles/PlayerBlue", nullptr, false, 1, std::nullopt},
                 {"Roles/PlayerBlue", "Weapons/Pistol", false, 1, 8},
                 {"Roles/PlayerBlue", "Weapons/Sword", false, 1, 1.8f},
                 {"Roles/PlayerBlue", "Weapons/Sword", true, 1, 25},
                 {"Roles/Zombie", nullptr, false, 1, 25},
                 {"Roles/EnemyGreen", "Weapons/Rifle", false, 1, 10},
                 {"Roles/EnemyPurple", "Weapons/Axe", true, 1, 25},
                 {"Roles/Zombie", nullptr, false, 2, 50},
                 {"Roles/Zombie", nullptr, false, 4, 50},
                 {"Roles/EnemyGreen", "Weapons/Rifle", false, 4, 40}};
    float x = -20;
    for (const Case& c : cases) {
        std::string what =
            std::string(c.kind) + " " + (c.weapon ? c.weapon : "bare") + " x" + std::to_string(c.scale);
        Role* role = Spawn(c.kind, {x += 6, 40});
        rt.Tick(0.02);
        role->UnequipWeapon();
        if (c.weapon) role->EquipWeapon(SpawnWeapon(c.weapon, {x, 43}), true);
        role->isCharger = c.charger;
        GrowTo(role, c.scale);
        std::optional<float> r = AI(role)->SearchRadius();
        ASSERT_EQ(r.has_value(), c.radius.has_value()) << what;
        if (r) {
            EXPECT_FLOAT_EQ(*r, *c.radius) << what;
        }
    }
}

// Armed roles attack, a bare-handed enemy chases, a charger with a blade charges; switching
// battle off brings everyone back to Idle, standing, within half a second.
TEST_F(RoleAITest, RolesPickTheirStateAndStandDownWithinHalfASecondOfBattleOff) {
    Ground(-1);
    Role* gunner = Armed("Roles/PlayerYellow", "Weapons/Pistol", {-3, 0});
    Role* zombie = Armed("Roles/Zombie", nullptr, {3, 0}, true);
    Role* charger = Armed("Roles/EnemyPurple", "Weapons/Axe", {6, 0}, true);
    Role* bare = Armed("Roles/PlayerBlue", nullptr, {-6, 0});
    Seconds(1.5);
    EXPECT_EQ(AI(gunner)->CurrentState(), RoleState::Attacking);
    EXPECT_EQ(AI(zombie)->CurrentState(), RoleState::Chasing);
    EXPECT_EQ(AI(charger)->CurrentState(), RoleState::ChargeAttack);
    EXPECT_EQ(AI(bare)->CurrentState(), RoleState::Idle) << "a bare-handed player never picks a fight";

    RoleManager::Instance().UpdateBattleMode(false);
    Seconds(0.5);
    for (Role* r : {gunner, zombie, charger, bare}) {
        EXPECT_EQ(AI(r)->CurrentState(), RoleState::Idle) << r->gameObject()->name;
        EXPECT_EQ(AI(r)->TargetRole(), nullptr) << r->gameObject()->name;
        EXPECT_FLOAT_EQ(r->BodySwingAngle(), r->balanceSettings.bodyTargetAngle)
            << "back to the standing angle";
    }
}

// Facing a wall it cannot clear, an enemy hops at most every half second (each hop throws its
// body up).
TEST_F(RoleAITest, AnEnemyHopsOverBlocksAtMostEveryHalfSecond) {
    Ground(-1);
    Wall(1.4f, -1, 8);
    Role* zombie = Spawn("Roles/Zombie", {0, 0});
    Spawn("Roles/PlayerBlue", {5, 0});
    engine::Rigidbody2D* body = zombie->GetPartRb(Part::BODY);
    std::vector<double> hops;
    float vy = body->velocity().y;
    for (int step = 0; step < 250; ++step) {
        rt.Tick(0.02);
        float now = body->velocity().y;
        if (now - vy > 2) hops.push_back(step * 0.02);
        vy = now;
    }
    ASSERT_GE(hops.size(), 2u) << "the wall is in the way";
    for (size_t i = 1; i < hops.size(); ++i) EXPECT_GE(hops[i] - hops[i - 1], 0.5 - 1e-6) << "hop " << i;
}

// A soccer ball rolls out of the way: an enemy walks into it without hopping.
TEST_F(RoleAITest, ASoccerBallInTheWayMakesNoHop) {
    if (!engine::TypeRegistry::Find("Soccer")) GTEST_SKIP() << "the soccer ball's component is not built yet";
    Ground(-1);
    engine::GameObject* ball =
        engine::Instantiate(Template("Props/Ball"), {1.2f, -0.6f, 0}, engine::Quaternion::Identity());
    ball->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    Role* zombie = Spawn("Roles/Zombie", {0, 0});
    Spawn("Roles/PlayerBlue", {5, 0});
    engine::Rigidbody2D* body = zombie->GetPartRb(Part::BODY);
    float vy = body->velocity().y;
    for (int step = 0; step < 150; ++step) {
        rt.Tick(0.02);
        EXPECT_LT(body->velocity().y - vy, 2) << "at step " << step;
        vy = body->velocity().y;
    }
}

TEST_F(RoleAITest, ChangingToTheCurrentStateRunsNoExitOrEnter) {
    Role* role = Spawn("Roles/PlayerBlue", {0, 40});
    auto* machine = AI(role)->StateMachine();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->CurrentState(), RoleState::Idle) << "starts idle";
    auto dance = std::make_unique<CountingState>(RoleState::Dancing);
    CountingState* counted = dance.get();
    machine->AddState(std::move(dance));
    machine->ChangeState(RoleState::Dancing);
    machine->ChangeState(RoleState::Dancing);
    EXPECT_EQ(counted->enters, 1);
    EXPECT_EQ(counted->exits, 0);
    machine->Update();
    EXPECT_EQ(counted->updates, 1);
    machine->ChangeState(RoleState::Idle);
    machine->ChangeState(RoleState::Idle);
    EXPECT_EQ(counted->exits, 1);
    EXPECT_EQ(machine->CurrentState(), RoleState::Idle);
}

// A dance asked for while a gravity orb held the AI is forgotten when the music stops; one still
// wanted when the AI can act again starts at its next decision.
TEST_F(RoleAITest, ADanceRequestDoesNotOutliveTheMusic) {
    for (bool musicStops : {true, false}) {
        Role* role = Spawn("Roles/PlayerBlue", {musicStops ? -5.0f : 5.0f, 40});
        RoleAIBehavior* ai = AI(role);
        auto dance = std::make_unique<CountingState>(RoleState::Dancing);
        CountingState* counted = dance.get();
        ai->StateMachine()->AddState(std::move(dance));
        rt.Tick(0.02);
        ai->Hold();
        Core::Managers::EventBus::Publish(Core::Data::DanceModeStartedEvent{});
        Seconds(0.5);
        if (musicStops) Core::Managers::EventBus::Publish(Core::Data::DanceModeStoppedEvent{});
        ai->Release();
        Seconds(0.5);
        EXPECT_EQ(counted->enters, musicStops ? 0 : 1) << (musicStops ? "music stopped" : "music plays on");
        EXPECT_FALSE(ai->triggerDance);
        Core::Managers::EventBus::Publish(Core::Data::DanceModeStoppedEvent{});
    }
}

// A character asleep on its feet wakes when its brain has work: an enemy that sees a player come
// into range sets off to chase it, and everyone dances when the music starts.
TEST_F(RoleAITest, ASleepingCharacterWakesWhenItsAIHasWorkToDo) {
    enum class Work { Chase, Dance };
    struct Case {
        const char* what;
        const char* kind;
        Work work;
        RoleState state;
    } cases[] = {{"a player comes into range", "Roles/Zombie", Work::Chase, RoleState::Chasing},
                 {"the music starts", "Roles/PlayerBlue", Work::Dance, RoleState::Dancing}};
    for (const Case& c : cases) {
        engine::GameObject* ground = Ground(-1);
        Role* role = Spawn(c.kind, {0, 0}, true);
        Seconds(20);
        auto sleeping = [&] {
            for (Part p :
                 {Part::HEAD, Part::BODY, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG})
                if (role->GetPartRb(p)->IsAwake()) return false;
            return true;
        };
        ASSERT_TRUE(sleeping()) << c.what << ": asleep on its feet";
        ASSERT_EQ(AI(role)->CurrentState(), RoleState::Idle) << c.what;
        float x = role->GetBodyPosition().x;
        Role* player = nullptr;
        if (c.work == Work::Chase) player = Spawn("Roles/PlayerBlue", {-8, 0});
        if (c.work == Work::Dance) Core::Managers::EventBus::Publish(Core::Data::DanceModeStartedEvent{});
        Seconds(1);
        EXPECT_EQ(AI(role)->CurrentState(), c.state) << c.what;
        EXPECT_FALSE(sleeping()) << c.what;
        if (c.work == Work::Chase) {
            Seconds(2);
            EXPECT_GT(std::fabs(role->GetBodyPosition().x - x), 0.5f) << c.what << ": it sets off";
        }
        if (c.work == Work::Dance) Core::Managers::EventBus::Publish(Core::Data::DanceModeStoppedEvent{});
        ResetRegistry();
        for (engine::Object* o : {static_cast<engine::Object*>(role ? role->gameObject() : nullptr),
                                  static_cast<engine::Object*>(player ? player->gameObject() : nullptr),
                                  static_cast<engine::Object*>(ground)})
            if (o) engine::Object::Destroy(o);
        rt.Tick(0.02);
    }
}

// Holds count: the AI is off while any hold remains and on once the last lets go.
TEST_F(RoleAITest, HoldsFromSeveralOrbsCountUp) {
    Role* role = Spawn("Roles/Zombie", {0, 40});
    RoleAIBehavior* ai = AI(role);
    ai->Hold();
    ai->Hold();
    ai->Release();
    EXPECT_FALSE(ai->enabled);
    ai->Release();
    EXPECT_TRUE(ai->enabled);
    ai->Release();
    EXPECT_TRUE(ai->enabled) << "a release without a hold changes nothing";
    EXPECT_EQ(ai->HoldCount(), 0);
}

// A bare-handed player's brain has nothing to do out of a fight: it leaves the step until it is
// given work (a weapon, a side change), and then searches on the same beat as a brain spawned in
// the same frame that never rested (it held a pistol from the start).
TEST_F(RoleAITest, AnIdleBrainRestsUntilItHasWorkAndSearchesOnItsBeat) {
    struct Case {
        const char* what;
        bool zombie;  // a zombie comes to be found
        std::function<void(Role*)> rouse;
    } cases[] = {{"given a pistol", true,
                  [this](Role* r) {
                      r->EquipWeapon(
                          SpawnWeapon("Weapons/Pistol", r->GetBodyPosition() + engine::Vector2{0, 3}), true);
                  }},
                 {"gone over to the enemies", false,
                  [](Role* r) { r->SetRoleType(Gameplay::Roles::ROLE_TYPE::ENEMY); }}};
    for (const Case& c : cases) {
        engine::GameObject* ground = Ground(-1);
        Role* rested = Spawn("Roles/PlayerBlue", {-2, 0});
        Role* busy = Spawn("Roles/PlayerBlue", {2, 0});
        rt.Tick(0.02);
        busy->EquipWeapon(SpawnWeapon("Weapons/Pistol", {2, 3}), true);
        Seconds(1.38);  // not a whole number of search intervals
        EXPECT_TRUE(AI(rested)->FrameHooksPaused()) << c.what;
        EXPECT_FALSE(AI(busy)->FrameHooksPaused()) << c.what << ": armed, it keeps looking";
        c.rouse(rested);
        EXPECT_FALSE(AI(rested)->FrameHooksPaused()) << c.what;
        Role* zombie = c.zombie ? Spawn("Roles/Zombie", {0, 2}) : nullptr;
        int steps = 0;
        while (!AI(rested)->TargetRole() && !AI(busy)->TargetRole() && steps < 100) {
            rt.Tick(0.02);
            ++steps;
        }
        EXPECT_NE(AI(rested)->TargetRole(), nullptr) << c.what << ": found a target on the beat";
        EXPECT_NE(AI(busy)->TargetRole(), nullptr) << c.what << ": in the same step";
        ResetRegistry();
        for (engine::Object* o : {static_cast<engine::Object*>(rested->gameObject()),
                                  static_cast<engine::Object*>(busy->gameObject()),
                                  static_cast<engine::Object*>(zombie ? zombie->gameObject() : nullptr),
                                  static_cast<engine::Object*>(ground)})
            if (o) engine::Object::Destroy(o);
        rt.Tick(0.02);
    }
}

}  // namespace
