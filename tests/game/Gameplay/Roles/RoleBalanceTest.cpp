// Landing, the landing fallback, the turning rule and the balance strengths, and the result that
// matters: a character from the shipped templates falls, lands, stands up and keeps standing,
// recovers from a push and from being dragged about.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "game/Gameplay/Components/RagdollDragBehavior.h"
#include "game/Gameplay/Roles/Balance.h"
#include "game/Gameplay/Roles/RoleTurning.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

using Gameplay::Roles::ShortestAngle;

TEST(RoleTurning, TheShortestSignedAngleIsTakenWhateverTheWrap) {
    struct Case {
        float from, to, expected;
    } cases[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180}, {0, -180, 180},  {-170, 170, -20},
                 {720, 0, 0},    {0, 181, -179}, {-30, 3, 33},  {400, -400, -80}};
    for (const Case& c : cases)
        EXPECT_NEAR(ShortestAngle(c.from, c.to), c.expected, 1e-3) << c.from << " -> " << c.to;
}

class RoleBalanceTest : public game_test::RagdollWorld {
protected:
    // Whether any collider of the part touches a ground-layer collider now.
    static bool Touching(Role* role, Part part) {
        std::vector<engine::Collider2D*> out;
        engine::Rigidbody2D* rb = role->GetPartRb(part);
        for (auto* c : rb->gameObject()->GetComponents<engine::Collider2D>())
            if (c->GetContacts(role->groundLayer, out) > 0) return true;
        return false;
    }
    // Whether the balance strengths only climb for this long: a landing resets them, so a second
    // landing shows as a drop.
    bool StrengthsOnlyClimb(Role* role, double seconds) {
        float body = role->BodySwingForce(), leg = role->LeftLegBalanceForce();
        for (double t = 0; t < seconds; t += 0.02) {
            rt.Tick(0.02);
            if (role->BodySwingForce() < body || role->LeftLegBalanceForce() < leg) return false;
            body = role->BodySwingForce();
            leg = role->LeftLegBalanceForce();
        }
        return true;
    }
    static int AwakeParts(Role* role) {
        int n = 0;
        for (Part p :
             {Part::HEAD, Part::BODY, Part::LEFT_HAND, Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG})
            if (engine::Rigidbody2D* rb = role->GetPartRb(p)) n += rb->IsAwake() ? 1 : 0;
        return n;
    }
    // Standing: body upright, at the height of a character on its feet on ground at y = -1.
    void ExpectStanding(Role* role, const std::string& what) {
        EXPECT_LT(Tilt(role), 5.0f) << what;
        EXPECT_NEAR(role->GetBodyPosition().y, -0.06f, 0.08f) << what;
        for (Part leg : {Part::LEFT_LEG, Part::RIGHT_LEG})
            EXPECT_LT(std::fabs(ShortestAngle(role->GetPartRb(leg)->rotation(), 0)), 10.0f) << what;
    }
};

// One fixed step of the stand-alone balance on a weightless body.
TEST_F(RoleBalanceTest, TheTurnTakesItsShareOfTheGapAndSnapsAtFullStrength) {
    struct Case {
        float from, target, force, expected;
    } cases[] = {{10, 350, 8, 10 - 0.16f * 20},  // a share dt x force of the short way, -20
                 {10, 350, 50, -10},             // dt x force >= 1 snaps
                 {10, 350, 500, -10},
                 {-90, 0, 25, -45},
                 {30, 30, 8, 30}};
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("Post");
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetAngularDrag(0);
        rb->SetRotation(c.from);
        auto* balance = go->AddComponent<Gameplay::Roles::Balance>();
        balance->rb = rb;
        balance->targetRotation = c.target;
        balance->force = c.force;
        rt.Tick(0.02);
        EXPECT_NEAR(rb->rotation(), c.expected, 0.05f) << c.from << " -> " << c.target << " at " << c.force;
        balance->SetBalanceBroken(true);
        float held = rb->rotation();
        rb->SetAngularVelocity(0);
        rt.Tick(0.02);
        EXPECT_NEAR(rb->rotation(), held, 1e-3f) << "a broken balance turns nothing";
        engine::Object::Destroy(go);
        rt.Tick(0.02);
    }
}

TEST_F(RoleBalanceTest, AFallingRoleStartsBalancingAfterATenthOfASecondOnTheGround) {
    Ground(-1);
    Role* role = Spawn("Roles/PlayerBlue", {0, 3});
    double touchStart = -1, landedAt = -1, touchAtLanding = -1;
    for (int i = 0; i < 200 && landedAt < 0; ++i) {
        rt.Tick(0.02);
        bool touching = Touching(role, Part::LEFT_LEG) || Touching(role, Part::RIGHT_LEG);
        if (!touching) touchStart = -1;
        if (touching && touchStart < 0) touchStart = engine::Time::fixedTime();
        if (role->HasLanded()) {
            landedAt = engine::Time::fixedTime();
            touchAtLanding = touchStart;
        } else {
            EXPECT_FALSE(role->IsBalanceEnabled())
                << "no balance while falling, t = " << engine::Time::fixedTime();
        }
    }
    ASSERT_GE(landedAt, 0) << "never landed";
    EXPECT_LT(landedAt, 1.5) << "landed by contact, long before the fallback";
    ASSERT_GE(touchAtLanding, 0);
    EXPECT_NEAR(landedAt - touchAtLanding, 0.1, 0.021);
    EXPECT_TRUE(role->IsBalanceEnabled());
    EXPECT_TRUE(StrengthsOnlyClimb(role, 3)) << "the fallback does not land it again";
}

TEST_F(RoleBalanceTest, WithoutGroundTheFallbackStartsBalanceTwoRealSecondsAfterTheFirstFrame) {
    struct Case {
        const char* what;
        float timeScale;
    } cases[] = {{"normal time", 1}, {"paused game", 0}};
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        Role* role = Spawn("Roles/PlayerRed", {0, 50});
        log.Clear();
        Seconds(1.9);
        EXPECT_FALSE(role->IsBalanceEnabled()) << c.what;
        Seconds(0.2);
        EXPECT_TRUE(role->HasLanded()) << c.what;
        EXPECT_TRUE(role->IsBalanceEnabled()) << c.what;
        EXPECT_TRUE(StrengthsOnlyClimb(role, 2)) << "landed once: " << c.what;
        engine::Time::SetTimeScale(1);
        engine::Object::Destroy(role->gameObject());
        rt.Tick(0.02);
    }
}

// The fallback stands in for a landing only: a drag (which ends waiting for landing) or the
// role's end leaves it nothing to do.
TEST_F(RoleBalanceTest, TheFallbackNeverFiresForADraggedOrDestroyedRole) {
    enum class What { HeldThroughIt, DroppedBeforeIt, Destroyed };
    for (What what : {What::HeldThroughIt, What::DroppedBeforeIt, What::Destroyed}) {
        Role* role = Spawn("Roles/PlayerBlue", {0, 50});
        engine::Ref<Role> ref = role;
        log.Clear();
        Seconds(0.5);
        if (what == What::Destroyed)
            engine::Object::Destroy(role->gameObject());
        else
            role->SetBalanceEnabled(false);
        if (what == What::DroppedBeforeIt) {
            Seconds(0.5);
            role->SetBalanceEnabled(true);
        }
        Seconds(2.5);
        if (what == What::Destroyed) {
            EXPECT_FALSE(ref);
            continue;
        }
        EXPECT_FALSE(role->HasLanded());
        EXPECT_EQ(role->IsBalanceEnabled(), what == What::DroppedBeforeIt);
        engine::Object::Destroy(role->gameObject());
        rt.Tick(0.02);
    }
}

// Strengths relax towards their maxima by the rate (clamped to 0..1) each step, from a reset or
// from a value the AI lowered.
TEST_F(RoleBalanceTest, StrengthsClimbBackTowardsTheirMaximaByTheRate) {
    struct Case {
        float rate;
        float lowered;  // body strength set before stepping; < 0 keeps the reset value
        int steps;
    } cases[] = {{0.005f, -1, 100}, {0.005f, 20, 50}, {2.0f, -1, 1}, {-1.0f, -1, 10}, {0.05f, 90, 7}};
    for (const Case& c : cases) {
        Role* role = Spawn("Roles/PlayerBlue", {0, 50});
        role->balanceSettings.balanceRate = c.rate;
        rt.Tick(0.02);
        role->SetBalanceEnabled(true);
        float body = role->balanceSettings.initBodyBalanceForce,
              leg = role->balanceSettings.initLegBalanceForce;
        if (c.lowered >= 0) {
            Role::BalanceParams lowered;
            lowered.bodyForce = c.lowered;
            role->SetBalanceParams(lowered);
            body = c.lowered;
        }
        EXPECT_FLOAT_EQ(role->BodySwingForce(), body);
        for (int i = 0; i < c.steps; ++i) rt.Tick(0.02);
        double keep = std::pow(1.0 - std::clamp(c.rate, 0.0f, 1.0f), c.steps);
        EXPECT_NEAR(role->BodySwingForce(), 100 - (100 - body) * keep, 1e-3) << c.rate;
        EXPECT_NEAR(role->LeftLegBalanceForce(), 160 - (160 - leg) * keep, 1e-3) << c.rate;
        EXPECT_NEAR(role->RightLegBalanceForce(), 160 - (160 - leg) * keep, 1e-3) << c.rate;
        engine::Object::Destroy(role->gameObject());
        rt.Tick(0.02);
    }
}

TEST_F(RoleBalanceTest, EveryCharacterStandsUpAfterLandingAndKeepsStanding) {
    // Standing still is what is measured: out of battle nobody goes after anybody.
    Gameplay::Roles::RoleManager::Instance().UpdateBattleMode(false);
    Ground(-1);
    const char* kinds[] = {"Roles/PlayerBlue",   "Roles/PlayerRed",  "Roles/PlayerYellow",
                           "Roles/PlayerPurple", "Roles/EnemyGreen", "Roles/EnemyPurple",
                           "Roles/Zombie"};
    std::vector<std::pair<std::string, Role*>> roles;
    float x = -18;
    for (const char* kind : kinds)
        for (bool left : {false, true}) {
            roles.emplace_back(std::string(kind) + (left ? " facing left" : ""), Spawn(kind, {x, 1}, left));
            x += 2.5f;
        }
    Seconds(4);
    for (auto& [what, role] : roles) ExpectStanding(role, what + " after landing");
    std::vector<float> xs;
    for (auto& [what, role] : roles) xs.push_back(role->GetBodyPosition().x);
    Seconds(20);
    for (size_t i = 0; i < roles.size(); ++i) {
        ExpectStanding(roles[i].second, roles[i].first + " twenty seconds on");
        EXPECT_NEAR(roles[i].second->GetBodyPosition().x, xs[i], 0.15f)
            << roles[i].first << " does not wander";
    }
}

TEST_F(RoleBalanceTest, APushedCharacterStumblesAndStandsAgain) {
    Ground(-1);
    Role* role = Spawn("Roles/PlayerBlue", {0, 0});
    Seconds(4);
    ExpectStanding(role, "before the push");
    float x0 = role->GetBodyPosition().x;
    role->GetPartRb(Part::BODY)->AddForce({25, 0}, engine::ForceMode2D::Impulse);
    float moved = 0, tilt = 0;
    for (int i = 0; i < 25; ++i) {
        rt.Tick(0.02);
        moved = std::max(moved, role->GetBodyPosition().x - x0);
        tilt = std::max(tilt, Tilt(role));
    }
    EXPECT_GT(moved, 0.2f) << "the push moves it";
    EXPECT_GT(tilt, 2.0f) << "it stumbles: the body leans, then balance rights it";
    Seconds(4);
    ExpectStanding(role, "after the push");
}

// Without its legs a character lands on its body: the body's ground contact counts, so balance
// starts after the landing delay and not through the two-second fallback.
TEST_F(RoleBalanceTest, ACharacterWithoutLegsLandsOnItsBody) {
    Gameplay::Roles::RoleManager::Instance().UpdateBattleMode(false);
    Ground(-1);
    Role* role = Spawn("Roles/PlayerBlue", {0, 0.5f});
    role->BreakPart(Part::LEFT_LEG);
    role->BreakPart(Part::RIGHT_LEG);
    Seconds(1);
    EXPECT_TRUE(role->HasLanded()) << "the body on the ground is a landing";
    EXPECT_TRUE(role->IsBalanceEnabled());
}

// With a leg broken, balance turns the body only: the leg that is left is never driven towards its
// target. The same targets on a whole character move its leg, so the setup can tell the two apart.
TEST_F(RoleBalanceTest, WithALegBrokenOnlyTheBodyIsTurned) {
    Gameplay::Roles::RoleManager::Instance().UpdateBattleMode(false);
    Ground(-1);
    Role* whole = Spawn("Roles/PlayerBlue", {-4, 0});
    Role* broken = Spawn("Roles/PlayerBlue", {4, 0});
    Seconds(3);
    broken->BreakPart(Part::RIGHT_LEG);
    auto hold = [&](float bodyAngle, float leftLegAngle) {
        Role::BalanceParams targets;
        targets.bodyAngle = bodyAngle;
        targets.bodyForce = 100.0f;
        targets.leftLegAngle = leftLegAngle;
        targets.leftLegForce = 160.0f;
        for (int i = 0; i < 150; ++i) {
            for (Role* r : {whole, broken}) r->SetBalanceParams(targets);
            rt.Tick(0.02);
        }
    };
    auto off = [](Role* r, Part part, float target) {
        return std::fabs(ShortestAngle(r->GetPartRb(part)->rotation(), target));
    };
    hold(0, 80);
    EXPECT_LT(off(whole, Part::LEFT_LEG, 80), 10.0f) << "a whole character's leg follows its target";
    EXPECT_GT(off(broken, Part::LEFT_LEG, 80), 30.0f) << "the leg that is left is not driven";
    hold(45, 0);
    EXPECT_LT(off(broken, Part::BODY, 45), 5.0f) << "the body is still turned to its target";
}

// A character standing still falls asleep, standing, and costs the physics nothing while it sleeps;
// a push, a box landing on its head or a finger pulling a limb wakes it, and it stands again.
TEST_F(RoleBalanceTest, AStandingCharacterFallsAsleepAndWakesWhenDisturbed) {
    Gameplay::Roles::RoleManager::Instance().UpdateBattleMode(false);
    Ground(-1);
    enum class Disturb { Push, Box, Drag };
    struct Case {
        const char* what;
        Disturb how;
    } cases[] = {{"a push", Disturb::Push}, {"a box landing on it", Disturb::Box}, {"a drag", Disturb::Drag}};
    std::vector<Role*> roles;
    for (size_t i = 0; i < std::size(cases); ++i)
        roles.push_back(Spawn("Roles/PlayerBlue", {4.0f * static_cast<float>(i) - 4, 0}));
    Seconds(20);
    for (size_t i = 0; i < roles.size(); ++i) {
        ExpectStanding(roles[i], std::string("before ") + cases[i].what);
        EXPECT_EQ(AwakeParts(roles[i]), 0) << "asleep before " << cases[i].what;
    }
    std::vector<engine::Object*> made;
    for (size_t i = 0; i < roles.size(); ++i) {
        Role* role = roles[i];
        engine::Vector2 head = role->GetHeadPosition();
        if (cases[i].how == Disturb::Push)
            role->GetPartRb(Part::BODY)->AddForce({25, 0}, engine::ForceMode2D::Impulse);
        if (cases[i].how == Disturb::Box) {
            engine::GameObject* box = engine::GameObject::Create("Box");
            box->SetLayer(engine::LayerMask::NameToLayer("Props"));
            box->transform()->SetPosition({head.x + 0.1f, head.y + 1.5f, 0});
            box->AddComponent<engine::Rigidbody2D>()->SetMass(0.3f);
            box->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
            made.push_back(box);
        }
        if (cases[i].how == Disturb::Drag) {
            engine::Rigidbody2D* hand = role->GetPartRb(Part::LEFT_HAND);
            hand->GetComponent<Gameplay::Components::RagdollDragBehavior>()->OnStartDrag(hand->position());
            auto* pull = hand->gameObject()->AddComponent<engine::TargetJoint2D>();
            pull->SetAutoConfigureTarget(false);
            pull->SetTarget(hand->position() + engine::Vector2{0.5f, 1.5f});
            made.push_back(pull);
        }
    }
    std::vector<int> awake(roles.size(), 0);
    for (int step = 0; step < 50; ++step) {
        rt.Tick(0.02);
        for (size_t i = 0; i < roles.size(); ++i) awake[i] = std::max(awake[i], AwakeParts(roles[i]));
    }
    for (size_t i = 0; i < roles.size(); ++i) EXPECT_EQ(awake[i], 6) << cases[i].what << " wakes every part";
    EXPECT_GT(roles[2]->GetPartRb(Part::LEFT_HAND)->position().y, roles[2]->GetHeadPosition().y)
        << "the dragged hand follows the finger";
    for (engine::Object* o : made) engine::Object::Destroy(o);
    roles[2]
        ->GetPartRb(Part::LEFT_HAND)
        ->GetComponent<Gameplay::Components::RagdollDragBehavior>()
        ->OnEndDrag();
    Seconds(5);
    for (size_t i = 0; i < roles.size(); ++i) ExpectStanding(roles[i], std::string("after ") + cases[i].what);
}

// A finger pulls a leg up (through the drag behaviour on the part and a target joint, the way the
// grab does), the character hangs head down without balance, and stands up again once let go.
TEST_F(RoleBalanceTest, ADraggedCharacterBalancesAgainAfterItIsReleased) {
    Ground(-1);
    Role* role = Spawn("Roles/PlayerYellow", {0, 0});
    Seconds(3);
    engine::Rigidbody2D* leg = role->GetPartRb(Part::RIGHT_LEG);
    auto* drag = leg->GetComponent<Gameplay::Components::RagdollDragBehavior>();
    ASSERT_NE(drag, nullptr) << "every part can be grabbed";
    drag->OnStartDrag(leg->position());
    EXPECT_FALSE(role->IsBalanceEnabled());
    auto* pull = leg->gameObject()->AddComponent<engine::TargetJoint2D>();
    pull->SetAutoConfigureTarget(false);
    pull->SetAnchor({0, -0.6f});  // by the foot
    pull->SetTarget({1, 3.5f});
    Seconds(2);
    EXPECT_FALSE(role->IsBalanceEnabled());
    EXPECT_TRUE(role->FrameHooksPaused()) << "with balance off the role's step has nothing to do";
    EXPECT_GT(Tilt(role), 120.0f) << "hangs from its leg, head down";
    engine::Object::Destroy(pull);
    drag->OnEndDrag();
    EXPECT_TRUE(role->IsBalanceEnabled());
    EXPECT_FALSE(role->FrameHooksPaused());
    EXPECT_FLOAT_EQ(role->BodySwingForce(), role->balanceSettings.initBodyBalanceForce)
        << "from reset strengths";
    Seconds(5);
    ExpectStanding(role, "after the release");
}

// A character knocked over with balance off lies there without a step of its own, however long,
// and gets up once balance is switched back on.
TEST_F(RoleBalanceTest, ACharacterLetLieCostsNoStepAndGetsUpWhenBalanceComesBack) {
    Gameplay::Roles::RoleManager::Instance().UpdateBattleMode(false);
    Ground(-1);
    Role* role = Spawn("Roles/PlayerBlue", {0, 0});
    Seconds(3);
    ExpectStanding(role, "before");
    EXPECT_FALSE(role->FrameHooksPaused());
    role->SetBalanceEnabled(false);
    role->GetPartRb(Part::HEAD)->AddForce({12, 0}, engine::ForceMode2D::Impulse);
    Seconds(6);
    EXPECT_TRUE(role->FrameHooksPaused());
    EXPECT_GT(Tilt(role), 45.0f) << "it fell over";
    EXPECT_EQ(AwakeParts(role), 0) << "and lies asleep";
    role->SetBalanceEnabled(true);
    EXPECT_FALSE(role->FrameHooksPaused());
    Seconds(6);
    ExpectStanding(role, "after balance came back");
}

}  // namespace
