// Particle simulation on the manual clock: emission counts, lifetimes, bursts, cycles, stop and
// clear with children, shapes, spaces, scale, gravity and the over-lifetime curves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/fx/ParticleSystem.h"

using namespace engine;

namespace {

// Runs particle systems on a Runtime whose clock the tests move by hand, so that counts, ages and
// velocities can be worked out beforehand. Make configures a system while its object is inactive,
// and activating the object starts it playing. Tests of timing set a rate and step the clock with
// Tick or Advance; tests of shape, space or motion set the rate to zero, call Emit for a known
// number of particles and, where time matters, Simulate. Positions repeats one whole seeded run so
// that its results can be compared.
class ParticleSystemTest : public ::testing::Test {
protected:
    // A system set up before it wakes, as a template would be: it starts playing on enable.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("fx", parent);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Set before setup runs, so particles stay where they spawn unless a test asks for a
        // speed.
        ps->startSpeed = 0;
        setup(*ps);
        go->SetActive(true);
        return ps;
    }
    // gtest builds a new fixture for each test, so no test inherits the clock or objects of
    // another one's Runtime member.
    Runtime rt;
};

TEST_F(ParticleSystemTest, RateEmitsOnSchedulePerSecondAndLifetimesEndParticles) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 10;
        p.startLifetime = 0.5f;
    });
    EXPECT_TRUE(ps->isPlaying());
    for (int i = 1; i <= 4; ++i) {
        rt.Tick(0.1);
        // Ten per second in steps of 0.1 s gives exactly one new particle per tick.
        EXPECT_EQ(ps->particleCount(), i);
    }
    // Long past the first deaths, so births and deaths balance: 10 per second * 0.5 s = 5 alive.
    rt.Advance(2, 0.1);
    EXPECT_EQ(ps->particleCount(), 5);  // ages 0 .. 0.4; each dies at 0.5
    for (const auto& p : ps->particles()) EXPECT_LT(p.age, 0.5f);

    // Frames of a different length emit the same number per second.
    ParticleSystem* other = Make([](ParticleSystem& p) {
        p.rateOverTime = 10;
        p.startLifetime = 100;
    });
    // A frame of 1/60 s is worth a sixth of a particle, so the fraction has to carry over between
    // frames to reach 10. The long lifetime keeps deaths out of the count.
    rt.Advance(1, 1.0 / 60);
    EXPECT_EQ(other->particleCount(), 10);
}

std::vector<Vector2> Positions(Runtime& rt, uint64_t seed) {
    // Seeded before the system exists, so whatever it draws at any stage comes from this seed.
    Random::InitState(seed);
    GameObject* go = GameObject::Create("fx");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->shape = ParticleShape::Circle;
    ps->startSpeed = FloatRange(1, 3);
    ps->rateOverTime = 50;
    go->SetActive(true);
    rt.Advance(0.5, 0.02);
    std::vector<Vector2> out;
    for (const auto& p : ps->particles()) out.push_back(p.position);
    // Gone before the next run on the same Runtime; otherwise this system would keep emitting
    // there and take random numbers from the sequence under test. The positions were copied out
    // first.
    Object::DestroyImmediate(go);
    return out;
}

TEST_F(ParticleSystemTest, ASeedRepeatsTheSameParticles) {
    std::vector<Vector2> a = Positions(rt, 42), b = Positions(rt, 42), c = Positions(rt, 43);
    // 50 per second for 0.5 s. The fixed size also keeps two empty lists from passing as equal.
    ASSERT_EQ(a.size(), 25u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesAndRepeatEachCycle) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.duration = 1;
        p.startLifetime = 10;
        p.bursts = {ParticleBurst{}, ParticleBurst{}};
        p.bursts[0].time = 0;
        // Equal bounds take the chance out of the burst's count.
        p.bursts[0].minCount = p.bursts[0].maxCount = 30;
        p.bursts[1].time = 0.5f;
        p.bursts[1].minCount = p.bursts[1].maxCount = 5;
        // Two firings 0.2 s apart, at 0.5 and 0.7, with 5 particles each time.
        p.bursts[1].cycles = 2;
        p.bursts[1].interval = 0.2f;
    });
    // A burst at time 0 fires within the very first step.
    rt.Tick(0.1);
    EXPECT_EQ(ps->particleCount(), 30);
    rt.Advance(0.4, 0.1);  // t = 0.5
    EXPECT_EQ(ps->particleCount(), 35);
    rt.Advance(0.2, 0.1);  // t = 0.7
    EXPECT_EQ(ps->particleCount(), 40);
    rt.Advance(0.4, 0.1);  // the next cycle began at 1.0
    // The burst at time 0 fires again: 40 + 30. The lifetime of 10 s means nothing has died so
    // far.
    EXPECT_EQ(ps->particleCount(), 70);
}

TEST_F(ParticleSystemTest, AOneShotSystemStopsEmittingAndStaysAliveUntilItsLastParticleDies) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.loop = false;
        p.duration = 0.5f;
        p.rateOverTime = 10;
        p.startLifetime = 1;
    });
    rt.Advance(0.5, 0.1);
    // Half a second at 10 per second gives 5, and emission ends with the duration because loop is
    // off.
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // A one-shot system that has run out still counts as playing while particles remain, unlike
    // one that was told to Stop.
    EXPECT_TRUE(ps->isPlaying());
    rt.Advance(0.5, 0.1);
    EXPECT_TRUE(ps->IsAlive());
    // At 1.5 s even a particle born at the very end of emission has used up its 1 s.
    rt.Advance(0.5, 0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();  // plays again from the start
    rt.Tick(0.1);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutUnlessClearedAndActsOnChildren) {
    ParticleSystem* parent = Make([](ParticleSystem& p) {
        p.rateOverTime = 10;
        p.startLifetime = 0.35f;
    });
    // Parented to the first system's transform, which is how calls on the parent find it.
    ParticleSystem* child = Make(
        [](ParticleSystem& p) {
            p.rateOverTime = 20;
            p.startLifetime = 1;
        },
        parent->transform());
    rt.Advance(0.3, 0.1);
    // With no arguments Stop reaches the children too, and leaves living particles alone.
    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
    // Not playing although three particles still fly: after Stop, isPlaying and IsAlive have to be
    // read separately.
    EXPECT_FALSE(parent->isPlaying());
    rt.Tick(0.1);
    EXPECT_EQ(parent->particleCount(), 3);  // none new; the oldest is at 0.3 of its 0.35
    rt.Advance(0.3, 0.1);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive(false));
    // The child's particles live 1 s, and its youngest is about 0.4 s old here.
    EXPECT_TRUE(parent->IsAlive(true));  // the child's particles still fly
    // Clears the child through the parent, although both had already stopped.
    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive(true));

    parent->Play();
    EXPECT_TRUE(child->isEmitting());
    rt.Advance(0.3, 0.1);
    // false keeps the call to this system; the child's particles must survive it.
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_GT(child->particleCount(), 0);
    EXPECT_TRUE(parent->isEmitting());  // clearing does not stop
}

TEST_F(ParticleSystemTest, PauseHoldsEverythingAndTimeScaleZeroToo) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 10;
        // With a speed, a particle that kept moving during the pause would show in its position.
        p.startSpeed = 1;
    });
    ParticleSystem* menu = Make([](ParticleSystem& p) {
        p.rateOverTime = 10;
        p.useUnscaledTime = true;
    });
    rt.Advance(0.2, 0.1);
    ps->Pause();
    // A copy, so it holds the old position whatever the system does next.
    Vector2 where = ps->particles()[0].position;
    rt.Advance(0.5, 0.1);
    EXPECT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(ps->particles()[0].position, where);
    ps->Play();
    Time::SetTimeScale(0);
    rt.Advance(0.5, 0.1);
    EXPECT_EQ(ps->particleCount(), 2);
    // Unscaled time runs on through the scale of zero, and pausing the other system does not touch
    // this one: 0.2 + 0.5 + 0.5 s at 10 per second.
    EXPECT_EQ(menu->particleCount(), 12);
    Time::SetTimeScale(1);
    rt.Tick(0.1);
    // Emission resumes where it was, without catching up on the time spent stopped.
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 1000;
        p.maxParticles = 40;
    });
    // The rate asks for 500 particles in this time, far over the cap.
    rt.Advance(0.5, 0.1);
    EXPECT_EQ(ps->particleCount(), 40);
    // Direct emission respects the cap as well as the rate does.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimTheirParticles) {
    ParticleSystem* circle = Make([](ParticleSystem& p) {
        p.shape = ParticleShape::Circle;
        p.radius = 2;
        p.rateOverTime = 0;
    });
    ParticleSystem* rim = Make([](ParticleSystem& p) {
        p.shape = ParticleShape::Circle;
        p.radius = 2;
        p.emitFromEdge = true;
        p.startSpeed = 1;
        p.rateOverTime = 0;
    });
    ParticleSystem* cone = Make([](ParticleSystem& p) {
        p.shape = ParticleShape::Cone;
        p.radius = 1;
        p.coneAngle = 30;
        p.startSpeed = 1;
        p.rateOverTime = 0;
    });
    ParticleSystem* box = Make([](ParticleSystem& p) {
        p.shape = ParticleShape::Box;
        p.boxSize = {4, 1};
        p.startSpeed = 2;
        p.rateOverTime = 0;
    });
    for (ParticleSystem* ps : {circle, rim, cone, box}) ps->Emit(200);
    float farthest = 0;
    for (const auto& p : circle->particles()) farthest = std::max(farthest, p.position.Magnitude());
    EXPECT_LE(farthest, 2.0f + 1e-5f);
    // Together with the upper bound this shows that the disc is filled nearly to its rim, not just
    // around the centre.
    EXPECT_GT(farthest, 1.8f);
    for (const auto& p : rim->particles()) {
        EXPECT_NEAR(p.position.Magnitude(), 2, 1e-4f);
        // The speed is 1, so a dot product of 1 with the outward direction leaves no sideways
        // part.
        EXPECT_NEAR(Vector2::Dot(p.velocity, p.position.Normalized()), 1, 1e-4f);  // straight out
    }
    float widest = 0;
    for (const auto& p : cone->particles()) {
        // The angle from straight up, positive to the left; negating x makes a velocity that leans
        // right come out negative.
        float angle = std::atan2(-p.velocity.x, p.velocity.y) * kRad2Deg;
        EXPECT_LE(std::fabs(angle), 30 + 1e-3f);
        // The lean grows with the distance from the middle: x = 0.5 at radius 1 gives -15 degrees.
        EXPECT_NEAR(angle, -30 * p.position.x, 1e-3f);  // edges spread most
        widest = std::max(widest, std::fabs(angle));
    }
    EXPECT_GT(widest, 25);
    for (const auto& p : box->particles()) {
        // boxSize is the full extent and is centred on the emitter, so a 4 x 1 box reaches 2 and
        // 0.5 from it.
        EXPECT_LE(std::fabs(p.position.x), 2);
        EXPECT_LE(std::fabs(p.position.y), 0.5f);
        EXPECT_EQ(p.velocity, (Vector2{0, 2}));
    }
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterAndWorldParticlesStayBehind) {
    auto setup = [](ParticleSpace space) {
        // space is captured by value because the returned lambda outlives the outer call's
        // parameter.
        return [space](ParticleSystem& p) {
            p.simulationSpace = space;
            p.shape = ParticleShape::Box;
            p.boxSize = {0, 0};
            p.rateOverTime = 0;
        };
    };
    ParticleSystem* local = Make(setup(ParticleSpace::Local));
    ParticleSystem* world = Make(setup(ParticleSpace::World));
    for (ParticleSystem* ps : {local, world}) {
        ps->transform()->SetPosition({1, 1, 0});
        ps->Emit(1);
        // Moved after emission: the local particle comes along to (5, -2), the world one stays at
        // (1, 1).
        ps->transform()->SetPosition({5, -2, 0});
    }
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), (Vector2{5, -2}));
    EXPECT_EQ(world->WorldPosition(world->particles()[0]), (Vector2{1, 1}));
}

TEST_F(ParticleSystemTest, TheEmittersScaleScalesShapeSpeedAndSize) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.simulationSpace = ParticleSpace::World;
        p.shape = ParticleShape::Circle;
        p.emitFromEdge = true;
        p.radius = 1;
        p.startSpeed = 3;
        p.startSize = 0.5f;
        p.rateOverTime = 0;
    });
    // Scaled before emission, so the new particles are made at twice the radius (1 to 2), speed (3
    // to 6) and size (0.5 to 1).
    ps->transform()->SetLocalScale({2, 2, 1});
    ps->Emit(20);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.position.Magnitude(), 2, 1e-4f);
        EXPECT_NEAR(p.velocity.Magnitude(), 6, 1e-4f);
        EXPECT_FLOAT_EQ(p.size, 1);
    }
}

TEST_F(ParticleSystemTest, GravityDragAndSpinMoveParticles) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.gravityModifier = 1;
        p.angularVelocity = 90;
        p.rateOverTime = 0;
        p.shape = ParticleShape::Box;
        p.boxSize = {0, 0};
    });
    ps->Emit(1);
    // One step of half a second: gravity adds -9.81 * 0.5 to the velocity, and the spin turns 90 *
    // 0.5 = 45 degrees.
    ps->Simulate(0.5f);
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
    EXPECT_NEAR(p.rotation, 45, 1e-4f);

    ParticleSystem* slowed = Make([](ParticleSystem& q) {
        q.drag = 1;
        q.startSpeed = 10;
        q.rateOverTime = 0;
    });
    slowed->Emit(1);
    // Each step of 0.05 s with drag 1 keeps 1 - 0.05 of the speed, about 5.99 left after ten. The
    // result depends on the step length, so the loop must match the exponent below.
    for (int i = 0; i < 10; ++i) slowed->Simulate(0.05f);
    EXPECT_NEAR(slowed->particles()[0].velocity.Magnitude(), 10 * std::pow(0.95f, 10), 1e-3f);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverLifetime) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.startLifetime = 2;
        p.startSize = 2;
        p.startColor = Color(1, 0.5f, 0, 1);
        p.colorOverLifetime = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
        // Keys are fractions of the lifetime, not seconds.
        p.sizeOverLifetime = {{0, 0}, {0.25f, 1}, {1, 0.5f}};
    });
    ps->Emit(1);
    // A reference to the live particle, so the later checks see it age as Simulate runs.
    const auto& p = ps->particles()[0];
    EXPECT_FLOAT_EQ(ps->CurrentSize(p), 0);
    ps->Simulate(0.25f);  // an eighth of its life
    // 0.125 is halfway to the key at 0.25, so the curve gives 0.5, times the start size of 2.
    EXPECT_NEAR(ps->CurrentSize(p), 1, 1e-5f);
    ps->Simulate(0.75f);  // half
    // At 0.5 the curve is a third of the way from the key at 0.25 to the one at 1: 1 - 0.5 / 3,
    // times 2, is about 1.67.
    EXPECT_NEAR(ps->CurrentSize(p), 2 * (1 - 0.5f * (0.25f / 0.75f)), 1e-5f);
    EXPECT_NEAR(ps->CurrentColor(p).a, 0.5f, 1e-5f);
    // The curve's green is 1, so the start colour's 0.5 comes through the multiplication
    // unchanged.
    EXPECT_NEAR(ps->CurrentColor(p).g, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, DisablingClearsAndEnablingPlaysAgain) {
    ParticleSystem* ps = Make([](ParticleSystem& p) { p.rateOverTime = 10; });
    rt.Advance(0.3, 0.1);
    ps->gameObject()->SetActive(false);
    EXPECT_FALSE(ps->IsAlive());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isEmitting());
    rt.Tick(0.1);
    // One particle, not four: neither the old particles nor the old emission time survive being
    // disabled.
    EXPECT_EQ(ps->particleCount(), 1);
}

}  // namespace
