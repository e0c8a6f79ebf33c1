// Physics step with N passive six-part ragdolls (six boxes, five limited hinges) falling onto the
// ground, through the engine's components and as the same bodies and joints in raw Box2D, in one
// run. Each measurement builds the scene, lets it run 10 steps, then times 100 steps of 0.02 s
// (falling and landing: every body awake). The closing table gives ms per step and the ratio.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include "bench/StepTiming.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

// Builds the same pile of ragdolls twice, once straight in Box2D and once as a cloned template of
// engine components, and times the steps of each. Both builders read kParts and Place, so sizes,
// masses, hinges and starting points agree and the times can be compared. The three benchmarks go
// from the bare Box2D step through the physics world's step to a whole Runtime frame. The reporter
// collects their times by benchmark name and N, and main divides the two engine times by the raw
// one.
constexpr float kStep = 0.02f;
constexpr int kWarmupSteps = 10;
constexpr int kTimedSteps = 100;
constexpr int kPerRow = 40;

struct Part {
    const char* name;
    b2Vec2 position;  // in the ragdoll's frame
    b2Vec2 size;
    float mass;
    b2Vec2 anchor;       // on the part, hinged to the torso
    float lower, upper;  // degrees
};

// The torso must stay first: both builders take the first entry as the body that the later ones
// are hinged to. An anchor is relative to its own part, so the head's (0, -0.25) at position (0,
// 0.75) lies at (0, 0.5), the middle of the torso's top edge.
const Part kParts[] = {
    {"Torso", {0, 0}, {0.6f, 1.0f}, 3.0f, {0, 0}, 0, 0},
    {"Head", {0, 0.75f}, {0.5f, 0.5f}, 1.0f, {0, -0.25f}, -30, 20},
    {"ArmL", {-0.4f, 0.1f}, {0.2f, 0.8f}, 0.5f, {0, 0.3f}, -100, 40},
    {"ArmR", {0.4f, 0.1f}, {0.2f, 0.8f}, 0.6f, {0, 0.3f}, -45, 90},
    {"LegL", {-0.16f, -0.9f}, {0.25f, 0.8f}, 1.2f, {0, 0.35f}, -70, 15},
    {"LegR", {0.16f, -0.9f}, {0.25f, 0.8f}, 1.1f, {0, 0.35f}, -10, 60},
};

// Fills rows of 40 from the left, each row 3.5 above the last: i = 41 is column 1 of row 1, at
// (-47.5, 6.5). A ragdoll is 1 wide and 2.3 high, so neighbours start without touching.
b2Vec2 Place(int i) {
    return {2.5f * static_cast<float>(i % kPerRow) - 50.0f, 3.0f + 3.5f * static_cast<float>(i / kPerRow)};
}

// ---------------------------------------------------------------------------------------------

void BuildRaw(b2World& world, int n) {
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundBox;
    // SetAsBox takes half sizes, so this is a 400 x 1 slab with its top at y = 0, the same as the
    // engine's ground.
    groundBox.SetAsBox(200, 0.5f, b2Vec2(0, -0.5f), 0);
    ground->CreateFixture(&groundBox, 0);
    for (int i = 0; i < n; ++i) {
        b2Vec2 at = Place(i);
        b2Body* torso = nullptr;
        for (const Part& p : kParts) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = at + p.position;
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(p.size.x * 0.5f, p.size.y * 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            // Box2D works out a body's mass from density times area, so the wanted mass is divided
            // by the area: the torso's 3 / (0.6 x 1.0) gives density 5.
            fd.density = p.mass / (p.size.x * p.size.y);
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
            if (!torso) {
                torso = body;
                continue;
            }
            b2RevoluteJointDef jd;
            jd.bodyA = torso;
            jd.bodyB = body;
            // The part's anchor goes through world space into the torso's frame, so both bodies
            // must already stand in their starting pose. For the head this gives (0, 0.5).
            jd.localAnchorA = torso->GetLocalPoint(body->GetWorldPoint(p.anchor));
            jd.localAnchorB = p.anchor;
            jd.enableLimit = true;
            // Box2D wants radians; the table holds degrees, which the engine's hinge is given as
            // they are.
            jd.lowerAngle = p.lower * b2_pi / 180;
            jd.upperAngle = p.upper * b2_pi / 180;
            world.CreateJoint(&jd);
        }
    }
}

// The root only groups the parts and has no body itself. The parts are its children, so one
// Instantiate call places the whole ragdoll.
GameObject* RagdollTemplate() {
    GameObject* root = GameObject::CreatePrototype("Ragdoll");
    Rigidbody2D* torso = nullptr;
    for (const Part& p : kParts) {
        GameObject* part = GameObject::CreatePrototype(p.name);
        part->transform()->SetParent(root->transform(), false);
        part->transform()->SetLocalPosition({p.position.x, p.position.y, 0});
        auto* rb = part->AddComponent<Rigidbody2D>();
        rb->SetMass(p.mass);
        part->AddComponent<BoxCollider2D>()->SetSize({p.size.x, p.size.y});
        if (!torso) {
            torso = rb;
            continue;
        }
        auto* hinge = part->AddComponent<HingeJoint2D>();
        // This reference stays inside the template; each clone's hinge has to end up on the
        // clone's own torso, or all the ragdolls would hang on the prototype.
        hinge->SetConnectedBody(torso);
        hinge->SetAnchor({p.anchor.x, p.anchor.y});
        hinge->SetLimits({p.lower, p.upper});
        hinge->SetUseLimits(true);
    }
    return root;
}

void BuildEngine(int n) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({400, 1});
    GameObject* proto = RagdollTemplate();
    for (int i = 0; i < n; ++i) {
        b2Vec2 at = Place(i);
        Instantiate(proto, Vector3{at.x, at.y, 0}, Quaternion::Identity());
    }
}

void BM_Raw(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A new world for each iteration makes every measurement start from the same drop.
        // Building it costs no measured time, since only the time handed to SetIterationTime
        // counts.
        b2World world(b2Vec2(0, -9.81f));
        BuildRaw(world, n);
        state.SetIterationTime(
            bench::SecondsPerStep(kWarmupSteps, kTimedSteps, [&] { world.Step(kStep, 8, 3); }));
    }
}

// The physics subsystem's step: transforms in, Box2D, poses out, callbacks.
void BM_Engine(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        Runtime rt;
        BuildEngine(n);
        // Stepping the physics world directly leaves out the rest of the frame, which
        // BM_EngineFrame adds by calling Tick.
        PhysicsWorld& world = PhysicsWorld::Get();
        state.SetIterationTime(bench::SecondsPerStep(kWarmupSteps, kTimedSteps, [&] { world.Step(kStep); }));
    }
}

// A whole frame of the Runtime with one fixed step (every component's update hooks included).
void BM_EngineFrame(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        Runtime rt;
        BuildEngine(n);
        state.SetIterationTime(bench::SecondsPerStep(kWarmupSteps, kTimedSteps, [&] { rt.Tick(kStep); }));
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {50, 100, 200, 400}) b->Arg(n);
    // Five iterations mean five freshly built scenes for each N, and the reported time is their
    // mean.
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_Raw)->Apply(Sizes);
BENCHMARK(BM_Engine)->Apply(Sizes);
BENCHMARK(BM_EngineFrame)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::StepTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%6s %14s %14s %8s %14s %8s\n", "N", "raw ms/step", "engine ms/step", "ratio",
                "frame ms/step", "ratio");
    // The raw results decide the rows, so a run that filters out BM_Raw prints only the heading. A
    // size without an engine result shows 0 for its time and ratio.
    for (auto& [n, raw] : reporter.ms["BM_Raw"]) {
        double engine = reporter.ms["BM_Engine"].count(n) ? reporter.ms["BM_Engine"][n] : 0;
        double frame = reporter.ms["BM_EngineFrame"].count(n) ? reporter.ms["BM_EngineFrame"][n] : 0;
        std::printf("%6d %14.3f %14.3f %8.3f %14.3f %8.3f\n", n, raw, engine, raw > 0 ? engine / raw : 0,
                    frame, raw > 0 ? frame / raw : 0);
    }
    benchmark::Shutdown();
    return 0;
}
