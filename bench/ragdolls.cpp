// N balancing characters from the shipped template (Roles/PlayerBlue) standing on the ground,
// through the whole game stack (a Runtime frame with one fixed step: roles' landing and balance,
// physics, callbacks, updates), against raw Box2D with the same bodies, shapes, masses, joints,
// self-collision filtering and balance drive, in one run. Each measurement builds the scene, lets
// the characters land and start balancing (150 steps), then times 100 steps of 0.02 s. The closing
// table gives ms per step and the ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/StepTiming.h"
#include "engine/content/Content.h"
#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Roles/RoleTurning.h"

namespace {

using namespace engine;
using Gameplay::Roles::Role;
using Gameplay::Roles::RoleBodyPart;

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;
constexpr int kTimedSteps = 100;
constexpr const char* kTemplate = "Roles/PlayerBlue";

Vector2 Place(int i) {
    return {1.3f * static_cast<float>(i) - 130.0f, 0.2f};
}

// ---------------------------------------------------------------------------------------------
// The rig as read from the template, for the raw world.

struct RawPart {
    Vector2 position;  // from the role's root
    float mass = 1, linearDrag = 0, angularDrag = 0, friction = 0.4f;
    bool circle = false;
    float radius = 0;      // circle
    Vector2 size, offset;  // vertical capsule
    bool hinged = false;
    Vector2 anchor;
    float lower = 0, upper = 0;
    int balance = -1;  // 0 body, 1 left leg, 2 right leg
};

std::vector<RawPart> ReadRig(const GameObject* proto) {
    const Role* role = proto->GetComponent<Role>();
    const Ref<RoleBodyPart>* parts[] = {&role->bodyPart,      &role->headPart,    &role->leftHandPart,
                                        &role->rightHandPart, &role->leftLegPart, &role->rightLegPart};
    std::vector<RawPart> rig;
    for (int i = 0; i < 6; ++i) {
        const GameObject* go = (*parts[i])->gameObject();
        RawPart p;
        Vector3 at = go->transform()->localPosition();
        p.position = {at.x, at.y};
        const auto* rb = go->GetComponent<Rigidbody2D>();
        p.mass = rb->mass();
        p.linearDrag = rb->linearDrag();
        p.angularDrag = rb->angularDrag();
        if (const auto* c = go->GetComponent<CircleCollider2D>()) {
            p.circle = true;
            p.radius = c->radius();
            p.friction = c->friction();
        } else if (const auto* k = go->GetComponent<CapsuleCollider2D>()) {
            p.size = k->size();
            p.offset = k->offset();
            p.friction = k->friction();
        }
        if (const auto* h = go->GetComponent<HingeJoint2D>()) {
            p.hinged = true;
            p.anchor = h->anchor();
            p.lower = h->limits().min;
            p.upper = h->limits().max;
        }
        p.balance = i == 0 ? 0 : i == 4 ? 1 : i == 5 ? 2 : -1;
        rig.push_back(p);
    }
    return rig;
}

// One balancing character in raw Box2D: the role's strengths, targets and one-step rotation drive.
struct RawRole {
    b2Body* bodies[3] = {};  // body, left leg, right leg
    float force[3] = {8, 5, 5};
    float max[3] = {100, 160, 160};
    float saved[3] = {}, drive[3] = {};
};

void AddShapes(b2Body* body, const RawPart& p, int16_t group) {
    b2FixtureDef fd;
    fd.friction = p.friction;
    fd.density = 1;
    fd.filter.groupIndex = group;  // parts of one character never touch each other
    if (p.circle) {
        b2CircleShape c;
        c.m_radius = p.radius;
        fd.shape = &c;
        body->CreateFixture(&fd);
    } else {
        float r = p.size.x * 0.5f, half = p.size.y * 0.5f - r;
        for (float s : {1.0f, -1.0f}) {
            b2CircleShape c;
            c.m_radius = r;
            c.m_p.Set(p.offset.x, p.offset.y + s * half);
            fd.shape = &c;
            body->CreateFixture(&fd);
        }
        b2PolygonShape box;
        box.SetAsBox(r, half, b2Vec2(p.offset.x, p.offset.y), 0);
        fd.shape = &box;
        body->CreateFixture(&fd);
    }
    // The given mass, spread as the shapes say.
    b2MassData md;
    body->GetMassData(&md);
    float k = p.mass / md.mass;
    md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * k + p.mass * b2Dot(md.center, md.center);
    md.mass = p.mass;
    body->SetMassData(&md);
}

std::vector<RawRole> BuildRaw(b2World& world, const std::vector<RawPart>& rig, int n) {
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundBox;
    groundBox.SetAsBox(200, 0.5f, b2Vec2(0, -1.5f), 0);
    ground->CreateFixture(&groundBox, 0);
    std::vector<RawRole> roles(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Vector2 at = Place(i);
        b2Body* torso = nullptr;
        for (const RawPart& p : rig) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(at.x + p.position.x, at.y + p.position.y);
            def.linearDamping = p.linearDrag;
            def.angularDamping = p.angularDrag;
            b2Body* body = world.CreateBody(&def);
            AddShapes(body, p, static_cast<int16_t>(-(i + 1)));
            if (p.balance >= 0) roles[static_cast<size_t>(i)].bodies[p.balance] = body;
            if (!torso) {
                torso = body;
                continue;
            }
            b2RevoluteJointDef jd;
            jd.bodyA = torso;
            jd.bodyB = body;
            b2Vec2 anchor = body->GetWorldPoint(b2Vec2(p.anchor.x, p.anchor.y));
            jd.localAnchorA = torso->GetLocalPoint(anchor);
            jd.localAnchorB.Set(p.anchor.x, p.anchor.y);
            jd.enableLimit = true;
            jd.lowerAngle = p.lower * b2_pi / 180;
            jd.upperAngle = p.upper * b2_pi / 180;
            world.CreateJoint(&jd);
        }
    }
    return roles;
}

void StepRaw(b2World& world, std::vector<RawRole>& roles) {
    for (RawRole& r : roles)
        for (int k = 0; k < 3; ++k) {
            r.force[k] += (r.max[k] - r.force[k]) * 0.005f;
            b2Body* b = r.bodies[k];
            float a = b->GetAngle() * 180 / b2_pi;
            float t = std::clamp(kStep * r.force[k], 0.0f, 1.0f);
            float target = t * Gameplay::Roles::ShortestAngle(a, 0) * b2_pi / 180 / kStep;
            r.saved[k] = b->GetAngularVelocity();
            r.drive[k] = target;
            b->SetAngularVelocity((1 + kStep * b->GetAngularDamping()) * target);
        }
    world.Step(kStep, 8, 3);
    for (RawRole& r : roles)
        for (int k = 0; k < 3; ++k)
            r.bodies[k]->SetAngularVelocity(r.saved[k] + r.bodies[k]->GetAngularVelocity() - r.drive[k]);
}

// ---------------------------------------------------------------------------------------------

GameObject* Template() {
    content::InstallLoaders();
    return Templates::Find(kTemplate);
}

void BM_Raw(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Log::SetConsoleEnabled(false);
    std::vector<RawPart> rig;
    {
        Runtime rt;
        rig = ReadRig(Template());
    }
    for (auto _ : state) {
        b2World world(b2Vec2(0, -9.81f));
        std::vector<RawRole> roles = BuildRaw(world, rig, n);
        state.SetIterationTime(
            bench::SecondsPerStep(kSettleSteps, kTimedSteps, [&] { StepRaw(world, roles); }));
    }
}

// A whole frame of the Runtime with one fixed step.
void BM_Game(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        Runtime rt;
        GameObject* proto = Template();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -1.5f, 0});
        ground->AddComponent<BoxCollider2D>()->SetSize({400, 1});
        for (int i = 0; i < n; ++i) {
            Vector2 at = Place(i);
            Instantiate(proto, Vector3{at.x, at.y, 0}, Quaternion::Identity())
                ->GetComponent<Role>()
                ->OnSpawn();
        }
        state.SetIterationTime(bench::SecondsPerStep(kSettleSteps, kTimedSteps, [&] { rt.Tick(kStep); }));
        Gameplay::Roles::RoleManager::Instance().ClearAll();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {50, 100, 200}) b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_Raw)->Apply(Sizes);
BENCHMARK(BM_Game)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::StepTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%6s %14s %14s %8s\n", "N", "raw ms/step", "game ms/step", "ratio");
    for (auto& [n, raw] : reporter.ms["BM_Raw"]) {
        double game = reporter.ms["BM_Game"].count(n) ? reporter.ms["BM_Game"][n] : 0;
        std::printf("%6d %14.3f %14.3f %8.3f\n", n, raw, game, raw > 0 ? game / raw : 0);
    }
    benchmark::Shutdown();
    return 0;
}
