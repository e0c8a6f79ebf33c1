// Enter/Stay/Exit callbacks: their order, what ends them at once, what a collision record holds,
// who hears them, and callbacks that destroy and spawn.
#include <cmath>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

// Checks the callbacks that two touching colliders cause: Enter when contact begins, Stay while it
// goes on, Exit when it ends. Recorder components note each callback as a line ending in the
// partner's name, and the tests read those lines back after stepping. Endings made by a setter
// must be heard before the next step, while those made by Object::Destroy are checked after the
// flush. The last test has callbacks that change the world while contacts are being reported.
class Callbacks : public PhysicsTest {};

// Checks a recorder's lines for one partner: Enter first, then only Stays, then one Exit at the end.
void ExpectLifecycle(const Recorder* r, const std::string& kind, const std::string& other) {
    // Lines are picked by the partner's name at their end, whatever their kind, so a stray
    // collision line fails a trigger check. Names in one test must not end in one another: Ball
    // would also pick up the lines of BigBall.
    std::vector<std::string> mine;
    for (const auto& e : r->events)
        if (e.size() > other.size() && e.compare(e.size() - other.size(), other.size(), other) == 0)
            mine.push_back(e);
    // Also keeps front and back off an empty list. A failure here leaves only this helper, and the
    // calling test goes on.
    ASSERT_GE(mine.size(), 3u) << kind << " " << other;
    EXPECT_EQ(mine.front(), kind + "Enter " + other);
    EXPECT_EQ(mine.back(), kind + "Exit " + other);
    for (size_t i = 1; i + 1 < mine.size(); ++i) EXPECT_EQ(mine[i], kind + "Stay " + other) << i;
}

TEST_F(Callbacks, TriggerEnterStayExitOnBothSides) {
    BodyDef zone;
    zone.hasBody = false;
    zone.trigger = true;
    zone.size = {2, 2};
    GameObject* z = MakeBody("Zone", {0, 0}, zone);
    auto* zr = z->AddComponent<Recorder>();
    BodyDef ball;
    ball.circle = true;
    ball.size = {0.5f, 0.5f};
    GameObject* b = MakeBody("Ball", {0, 3}, ball);
    auto* br = b->AddComponent<Recorder>();
    // The ball falls for 2 s with no ground below, so it passes right through the zone, which
    // spans y from -1 to 1, and both sides get a full lifecycle.
    Steps(100);
    ExpectLifecycle(zr, "Trigger", "Ball");
    ExpectLifecycle(br, "Trigger", "Zone");
    EXPECT_EQ(br->Count("CollisionEnter Zone"), 0);
}

struct EndCase {
    const char* name;
    void (*act)(GameObject* ball, GameObject* zone);
    bool ballHearsExit;      // the ball's own object is still there to hear it
    bool immediate;          // heard before the next flush or step
    bool quietAfter = true;  // nothing more between the two afterwards
};

TEST_F(Callbacks, TriggerExitWhenEitherSideGoesAway) {
    EndCase cases[] = {
        {"ball collider disabled",
         [](GameObject* b, GameObject*) { b->GetComponent<Collider2D>()->SetEnabled(false); }, true, true},
        {"ball deactivated", [](GameObject* b, GameObject*) { b->SetActive(false); }, false, true},
        {"ball destroyed", [](GameObject* b, GameObject*) { Object::Destroy(b); }, false, false},
        {"ball collider destroyed",
         [](GameObject* b, GameObject*) { Object::Destroy(b->GetComponent<Collider2D>()); }, true, false},
        // The collider stays, now static: static and static never touch.
        {"ball body destroyed",
         [](GameObject* b, GameObject*) { Object::Destroy(b->GetComponent<Rigidbody2D>()); }, true, false},
        {"zone disabled",
         [](GameObject*, GameObject* z) { z->GetComponent<Collider2D>()->SetEnabled(false); }, true, true},
        {"zone made solid",
         [](GameObject*, GameObject* z) { z->GetComponent<Collider2D>()->SetIsTrigger(false); }, true, true,
         false},
        {"zone destroyed", [](GameObject*, GameObject* z) { Object::Destroy(z); }, true, false},
    };
    for (const EndCase& c : cases) {
        Runtime local;  // a world per case
        BodyDef zone;
        zone.hasBody = false;
        zone.trigger = true;
        zone.size = {4, 4};
        GameObject* z = MakeBody("Zone", {0, 0}, zone);
        auto* zr = z->AddComponent<Recorder>();
        BodyDef ball;
        ball.circle = true;
        // Without gravity the ball stays at the zone's centre, so the Exit can come only from the
        // case's action.
        ball.gravityScale = 0;
        GameObject* b = MakeBody("Ball", {0, 0}, ball);
        auto* br = b->AddComponent<Recorder>();
        for (int i = 0; i < 5; ++i) local.Tick(0.02);
        ASSERT_EQ(zr->Count("TriggerEnter Ball"), 1) << c.name;
        // Taken before the action, which may destroy a recorder: the references then test false,
        // where the plain pointers would dangle.
        Ref<Recorder> zoneRec(zr), ballRec(br);
        c.act(b, z);
        if (c.immediate) {
            if (zoneRec) {
                EXPECT_EQ(zoneRec->Last(), "TriggerExit Ball") << c.name;
            }
            if (ballRec && c.ballHearsExit) {
                EXPECT_EQ(ballRec->Last(), "TriggerExit Zone") << c.name;
            }
        }
        // Carries out the deferred destruction. The counts below then show that neither the flush
        // nor the later steps report a second Exit. A deactivated ball still has its recorder,
        // which must have heard none.
        local.FlushDestroyed();
        for (int i = 0; i < 5; ++i) local.Tick(0.02);
        if (zoneRec) {
            EXPECT_EQ(zoneRec->Count("TriggerExit Ball"), 1) << c.name;
            // A zone made solid still overlaps the ball, so collision lines may follow its trigger
            // Exit and the last line is not checked.
            if (c.quietAfter) {
                EXPECT_EQ(zoneRec->Last(), "TriggerExit Ball") << c.name << ": nothing after the Exit";
            }
        }
        if (ballRec) {
            EXPECT_EQ(ballRec->Count("TriggerExit Zone"), c.ballHearsExit ? 1 : 0) << c.name;
            if (c.ballHearsExit && c.quietAfter) {
                EXPECT_EQ(ballRec->Last(), "TriggerExit Zone") << c.name;
            }
        }
    }
}

TEST_F(Callbacks, SwitchingToTriggerEndsTheCollisionAndStartsATrigger) {
    MakeGround();
    GameObject* crate = MakeBody("Crate", {0, 0.5f}, {});
    auto* r = crate->AddComponent<Recorder>();
    Steps(10);
    ASSERT_EQ(r->Count("CollisionEnter Ground"), 1);
    crate->GetComponent<Collider2D>()->SetIsTrigger(true);
    // No step has run yet: the setter itself must report the Exit, while the trigger contact
    // begins in the next step.
    EXPECT_EQ(r->Last(), "CollisionExit Ground");
    Steps(1);
    EXPECT_EQ(r->Last(), "TriggerEnter Ground");
}

TEST_F(Callbacks, ImpactRecordsPointNormalAndRelativeVelocity) {
    for (float h : {1.0f, 3.0f, 6.0f}) {
        Runtime local;
        GameObject* ground = MakeGround();
        auto* gr = ground->AddComponent<Recorder>();
        GameObject* crate = MakeBody("Crate", {0.25f, h + 0.5f}, {});
        auto* cr = crate->AddComponent<Recorder>();
        for (int i = 0; i < 200 && cr->enters.empty(); ++i) local.Tick(0.02);
        ASSERT_EQ(cr->enters.size(), 1u) << h;
        const Recorder::Hit& hit = cr->enters[0];
        // The crate's lower face starts h above the ground's top at y = 0, so it lands at about
        // 4.43 m/s for h = 1 and 10.85 for h = 6. Gravity changes the speed by about 0.2 per step,
        // which the tolerance of 0.25 covers.
        float expected = std::sqrt(2 * 9.81f * h);
        EXPECT_EQ(hit.other, "Ground");
        EXPECT_EQ(hit.own, "Crate");
        EXPECT_NEAR(hit.relativeVelocity.y, expected, 0.25f)
            << "h " << h;  // the ground comes up at the crate
        EXPECT_NEAR(hit.relativeVelocity.x, 0.0f, 1e-3f);
        ASSERT_FALSE(hit.points.empty());
        for (size_t i = 0; i < hit.points.size(); ++i) {
            EXPECT_NEAR(hit.normals[i].x, 0.0f, 1e-4f);
            EXPECT_NEAR(hit.normals[i].y, 1.0f, 1e-4f);  // from the ground towards the crate
            EXPECT_NEAR(hit.points[i].y, 0.0f, 0.05f);
            // The crate is centred on x = 0.25 and is 1 wide, so its contact points lie between
            // -0.25 and 0.75, with 0.01 to spare.
            EXPECT_GE(hit.points[i].x, -0.26f);
            EXPECT_LE(hit.points[i].x, 0.76f);
        }
        ASSERT_EQ(gr->enters.size(), 1u);
        // The same impact as the ground records it: the velocity is the other side's minus its
        // own, so the signs turn round.
        EXPECT_NEAR(gr->enters[0].relativeVelocity.y, -expected, 0.25f);
        EXPECT_NEAR(gr->enters[0].normals[0].y, -1.0f, 1e-4f);
    }
}

TEST_F(Callbacks, BodyObjectHearsItsChildCollidersAndStaysSilentWhenAsleep) {
    MakeGround();
    GameObject* body = MakeBody("Body", {0, 2}, {});
    // Leaves only the foot to touch the ground, so the body's Enter can come only through its
    // child.
    Object::DestroyImmediate(body->GetComponent<BoxCollider2D>());
    GameObject* foot = GameObject::Create("Foot", body->transform());
    foot->transform()->SetLocalPosition({0, -0.5f, 0});
    foot->AddComponent<BoxCollider2D>()->SetSize({1, 0.2f});
    auto* bodyRec = body->AddComponent<Recorder>();
    auto* footRec = foot->AddComponent<Recorder>();
    Steps(150);
    EXPECT_EQ(bodyRec->Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(footRec->Count("CollisionEnter Ground"), 1);
    // Sleep is the condition for the silence checked below; an awake body would go on adding Stay
    // lines.
    ASSERT_FALSE(body->GetComponent<Rigidbody2D>()->IsAwake());
    size_t before = bodyRec->events.size();
    Steps(10);
    EXPECT_EQ(bodyRec->events.size(), before);  // no Stay between sleeping and static bodies
}

// Destroys whatever hits it and drops a new crate, to stress callbacks that change the world.
class Furnace : public Behaviour {
    TY_TYPE(Furnace)
public:
    int burned = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Destruction is deferred, so the crate and its collider still exist for the next line.
        Object::Destroy(c.gameObject);
        c.collider->SetEnabled(false);  // ends its contacts right now, inside the dispatch
        ++burned;
        // The count is already raised here, so the values 1 to 29 each bring a new crate and the
        // thirtieth does not.
        if (burned < 30) MakeBody("Crate", {static_cast<float>(burned % 5), 4.0f}, {});
    }
    void OnCollisionStay2D(const Collision2D& c) override { c.gameObject->SetActive(false); }
};
TY_REGISTER(Furnace) {
    type.Base<Behaviour>();
}

TEST_F(Callbacks, CallbacksThatDestroyAndSpawnAreSafe) {
    GameObject* ground = MakeGround();
    auto* furnace = ground->AddComponent<Furnace>();
    for (int i = 0; i < 5; ++i) MakeBody("Crate", {static_cast<float>(i) * 0.6f, 1.0f + i}, {});
    // With each burned crate replaced, about five are falling at a time. A drop from y = 4 takes
    // some 0.85 s, so 8 s leave time for the six or so rounds needed.
    Steps(400);
    // Five crates at the start and 29 replacements make 34, each burned once.
    EXPECT_EQ(furnace->burned, 30 + 4);
    // The box covers y from 0.5 to 4.5, where a crate still falling or one left on the ground
    // would be found.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 2.5f}, {20, 4}, 0).size(), 0u);
}

}  // namespace
}  // namespace physics_test
