// The mass a body is given stays through everything that makes Box2D recompute it.
#include <cmath>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

class Mass : public PhysicsTest {};

// The changes run one after another on the same object and are not undone, so each case starts
// from the state the earlier ones left. After the resize, the density change and the scaling, for
// instance, the box is 1 x 2 with density 7. Density times area would then give 14, yet the mass
// must still be 3. Keep the order in mind when adding or moving a case.
TEST_F(Mass, GivenMassSurvivesTypeShapeScaleAndFlagChanges) {
    BodyDef def;
    def.mass = 3;
    def.size = {2, 1};
    GameObject* go = MakeBody("Crate", {0, 0}, def);
    auto* rb = go->GetComponent<Rigidbody2D>();
    auto* box = go->GetComponent<BoxCollider2D>();
    ASSERT_FLOAT_EQ(rb->mass(), 3.0f);
    float inertia = rb->inertia();
    // A box's inertia about its centre is m (w² + h²) / 12, here 3 * (4 + 1) / 12 = 1.25. It shows
    // that the given mass is spread over the shape instead of only being stored.
    EXPECT_NEAR(inertia, 3.0f * (4 + 1) / 12.0f, 1e-4f);  // the box's shape spreads the 3 kg
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // object as its argument.
        void (*change)(GameObject*);
    } cases[] = {
        {"to kinematic and back",
         [](GameObject* g) {
             auto* r = g->GetComponent<Rigidbody2D>();
             r->SetBodyType(RigidbodyType2D::Kinematic);
             r->SetBodyType(RigidbodyType2D::Dynamic);
         }},
        {"to static and back",
         [](GameObject* g) {
             auto* r = g->GetComponent<Rigidbody2D>();
             r->SetBodyType(RigidbodyType2D::Static);
             r->SetBodyType(RigidbodyType2D::Dynamic);
         }},
        {"box resized",
         [](GameObject* g) {
             g->GetComponent<BoxCollider2D>()->SetSize({4, 4});
         }},
        {"density changed", [](GameObject* g) { g->GetComponent<BoxCollider2D>()->SetDensity(7); }},
        {"trigger switched", [](GameObject* g) { g->GetComponent<BoxCollider2D>()->SetIsTrigger(true); }},
        {"scaled",
         [](GameObject* g) {
             g->transform()->SetLocalScale({0.25f, 0.5f, 1});
         }},
        {"rotation frozen", [](GameObject* g) { g->GetComponent<Rigidbody2D>()->SetFreezeRotation(true); }},
        {"second collider",
         [](GameObject* g) {
             // The offset puts the circle to one side, so the shapes are no longer centred on the
             // body. The next case disables the box and leaves the circle as the only enabled
             // collider.
             g->AddComponent<CircleCollider2D>()->SetOffset({3, 0});
         }},
        {"collider disabled", [](GameObject* g) { g->GetComponent<BoxCollider2D>()->SetEnabled(false); }},
        {"deactivated and back",
         [](GameObject* g) {
             g->SetActive(false);
             g->SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        c.change(go);
        // The mass is read after a step, so a recomputation that waits for the next step is
        // covered as well.
        Steps(1);
        EXPECT_FLOAT_EQ(rb->mass(), 3.0f) << c.name;
    }
    (void)box;
}

// The test switches from a given mass to the automatic one and back. The 2 x 1 box with density 2
// weighs 4, and doubling its width by scale makes it 8, so the area has to be taken after scaling.
TEST_F(Mass, SetMassAtRunTimeAndAutomaticMass) {
    BodyDef def;
    def.size = {2, 1};
    GameObject* go = MakeBody("Crate", {0, 0}, def);
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetMass(0.5f);
    EXPECT_FLOAT_EQ(rb->mass(), 0.5f);
    go->GetComponent<BoxCollider2D>()->SetDensity(2);
    rb->SetUseAutoMass(true);
    EXPECT_NEAR(rb->mass(), 2.0f * 2.0f, 1e-4f);  // density times area
    go->transform()->SetLocalScale({2, 1, 1});
    Steps(1);
    EXPECT_NEAR(rb->mass(), 2.0f * 4.0f, 1e-4f);
    rb->SetMass(1.5f);  // an explicit mass turns the automatic one off
    EXPECT_FALSE(rb->useAutoMass());
    EXPECT_FLOAT_EQ(rb->mass(), 1.5f);
}

// The velocities are read without a step in between, so an impulse has to change them at once, by
// impulse over mass: 2 / 1 = 2 for the light box and 2 / 4 = 0.5 for the heavy one. The boxes
// stand 3 apart in y, out of each other's way.
TEST_F(Mass, HeavierBodyIsPushedLess) {
    // The same impulse on two equal boxes of different given mass.
    Physics2D::SetGravity({0, 0});
    BodyDef light, heavy;
    heavy.mass = 4;
    GameObject* a = MakeBody("Light", {0, 0}, light);
    GameObject* b = MakeBody("Heavy", {0, 3}, heavy);
    a->GetComponent<Rigidbody2D>()->AddForce({2, 0}, ForceMode2D::Impulse);
    b->GetComponent<Rigidbody2D>()->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(a->GetComponent<Rigidbody2D>()->velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(b->GetComponent<Rigidbody2D>()->velocity().x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
