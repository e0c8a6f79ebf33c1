#include "engine/physics/internal/WorldImpl.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/Pose.h"
#include "engine/physics/internal/Shapes.h"

namespace engine {

void JointGoodbye::SayGoodbye(b2Joint* joint) {
    // Only as a safety net: joints are destroyed before their bodies.
    for (Joint2D* j : world_.joints)
        if (j->joint_ == joint) {
            j->JointDestroyedByBox2D();
            return;
        }
}

PhysicsWorldImpl::PhysicsWorldImpl()
    : settings(PhysicsSettings::Current()), world(ToB2(settings.gravity)), contacts(*this), goodbye(*this) {
    world.SetContactListener(&contacts);
    world.SetContactFilter(&contacts);
    world.SetDestructionListener(&goodbye);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    world.SetContactListener(nullptr);
    world.SetContactFilter(nullptr);
    world.SetDestructionListener(nullptr);
}

b2Body* PhysicsWorldImpl::Ground() {
    if (!ground) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground = world.CreateBody(&def);
    }
    return ground;
}

bool PhysicsWorldImpl::ShouldCollide(const b2Fixture* a, const b2Fixture* b) const {
    uint32_t ida = ColliderIdOf(a), idb = ColliderIdOf(b);
    if (!ida || !idb) return false;
    if (!settings.LayersCollide(LayerOf(a), LayerOf(b))) return false;
    if (uint32_t group = GroupOf(a); group && group == GroupOf(b)) return false;
    return !Ignored(ida, idb);
}

uint32_t PhysicsWorldImpl::GroupOf(const b2Fixture* f) const {
    if constexpr (kGroupInUserData) {
        return static_cast<uint32_t>(
            static_cast<uint64_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer) >> 32);
    } else {
        const Collider2D* c = FindCollider(ColliderIdOf(f));
        return c ? c->collisionGroup_ : 0;
    }
}

void PhysicsWorldImpl::RetryPendingJoints() {
    if (pendingJoints.empty()) return;
    std::vector<Joint2D*> waiting = pendingJoints;
    for (Joint2D* j : waiting)
        if (j->TryCreate()) {
            j->pending_ = false;
            Erase(pendingJoints, j);
        }
}

void PhysicsWorldImpl::AddBody(Rigidbody2D* b, b2Body* backend) {
    bodies.push_back(b);
    transforms.push_back(b->transform());
    backends.push_back(backend);
    awakeBefore.push_back(1);
    if (backend->GetType() == b2_kinematicBody) ++kinematicBodies;
}

void PhysicsWorldImpl::RemoveBody(Rigidbody2D* b) {
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i] == b) {
            if (backends[i]->GetType() == b2_kinematicBody) --kinematicBodies;
            bodies.erase(bodies.begin() + static_cast<long>(i));
            transforms.erase(transforms.begin() + static_cast<long>(i));
            backends.erase(backends.begin() + static_cast<long>(i));
            awakeBefore.erase(awakeBefore.begin() + static_cast<long>(i));
            return;
        }
}

void PhysicsWorldImpl::SyncTransforms(bool forStep, float dt) {
    // Transforms changed by code tell their bodies (OnTransformChanged sets the flag); followers
    // are watched until their parent stops. Otherwise nothing moved but the bodies themselves.
    if (!transformsDirty && !anyFollowing) return;
    transformsDirty = false;  // first: joints remade on the way may ask for a sync themselves
    bool following = false;
    for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody2D* b = bodies[i];
        if (b->transform()->worldVersion() != b->syncedVersion_) {
            b->PushTransform(forStep, dt);
        } else if (forStep && b->followActive_) {
            // The parent stopped: so does the body.
            b->body_->SetLinearVelocity(b2Vec2_zero);
            b->body_->SetAngularVelocity(0);
            b->followActive_ = false;
        }
        following = following || b->followActive_;
    }
    anyFollowing = following;
    for (size_t i = 0; i < polledColliders.size(); ++i) {
        Collider2D* c = polledColliders[i];
        if (c->transform()->worldVersion() != c->syncedVersion_) c->PollTransform();
    }
}

void PhysicsWorldImpl::Step(float dt) {
    if (stepping || dt <= 0) return;
    stepping = true;
    lastDt = dt;
    PreStep(dt);
    auto start = std::chrono::steady_clock::now();
    world.Step(dt, settings.velocityIterations, settings.positionIterations);
    backendSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PostStep(dt);
    ++steps;
    stepping = false;
    contacts.Dispatch();
}

void PhysicsWorldImpl::PreStep(float dt) {
    SyncTransforms(true, dt);
    RetryPendingJoints();
    for (size_t i = 0; i < movers.size(); ++i) movers[i]->BeginDrive(dt);
    if (!effectors.empty()) {
        std::vector<AreaEffector2D*> list = effectors;
        for (AreaEffector2D* e : list) e->Apply(dt);
    }
}

void PhysicsWorldImpl::PostStep(float dt) {
    for (Rigidbody2D* b : movers) b->EndDrive();
    movers.clear();
    WriteBackPoses();
    UpdateKinematicContacts();
    BreakJoints(dt);
}

void PhysicsWorldImpl::WriteBackPoses() {
    PoseWriter writer;
    written.clear();
    // A body under another body hears its transform change when that one is written (see
    // Rigidbody2D::OnTransformChanged); only then can a pose written here be stale.
    writingPoses = true;
    nestedMoved = false;
    // `awakeBefore` holds who was awake after the last step: enough to find the bodies that fell
    // asleep in this one, since a body woken since then has to stay awake for half a second
    // before Box2D lets it sleep, and is awake now. The walk goes through the flat arrays in order
    // and opens a body only if it is awake or just fell asleep. Writing a pose notifies no
    // component of the body's own object (the children's transform hooks only flag a sync).
    for (size_t i = 0; i < backends.size(); ++i) {
        bool awake = backends[i]->IsAwake();
        if (!awakeBefore[i] && !awake) continue;
        Rigidbody2D* b = bodies[i];
        b->awakeBeforeStep_ = awakeBefore[i] != 0;
        awakeBefore[i] = awake ? 1 : 0;
        b->NoteStepEnd();
        if (!b->ShouldWriteBack()) continue;
        Transform* t = transforms[i];
        b->WriteBack(writer, *t);
        written.push_back({b, t, t->worldVersion()});
    }
    writingPoses = false;
    if (!nestedMoved) return;
    // A body whose ancestor is a body written after it moved with that ancestor: write it again.
    for (int pass = 0; pass < 4; ++pass) {
        bool again = false;
        for (WrittenPose& w : written)
            if (w.transform->worldVersion() != w.version && w.body->body_) {
                w.body->WriteBack(writer, *w.transform);
                w.version = w.transform->worldVersion();
                again = true;
            }
        if (!again) break;
    }
}

namespace {

bool JointedWithoutCollision(const b2Body* a, const b2Body* b) {
    for (const b2JointEdge* je = a->GetJointList(); je; je = je->next)
        if (je->other == b && !je->joint->GetCollideConnected()) return true;
    return false;
}

// Fixtures of static and kinematic bodies overlapping a kinematic fixture's box.
class KinematicQuery : public b2QueryCallback {
public:
    KinematicQuery(PhysicsWorldImpl& w, b2Fixture* f, std::vector<ManualTouch>& out)
        : world_(w), f_(f), out_(out) {}
    bool ReportFixture(b2Fixture* g) override {
        b2Body* a = f_->GetBody();
        b2Body* b = g->GetBody();
        if (b == a || b->GetType() == b2_dynamicBody || !b->IsEnabled()) return true;
        if (!world_.ShouldCollide(f_, g) || JointedWithoutCollision(a, b)) return true;
        ManualTouch t;
        t.trigger = f_->IsSensor() || g->IsSensor();
        if (t.trigger) {
            if (!FixturesOverlap(f_, g)) return true;
            t.fa = f_;
            t.fb = g;
        } else {
            bool swapped = false;
            if (!CollideFixtures(f_, g, t.manifold, swapped)) return true;
            t.fa = swapped ? g : f_;
            t.fb = swapped ? f_ : g;
        }
        uint32_t ida = ColliderIdOf(f_), idb = ColliderIdOf(g);
        t.key = PairKey(ida, idb);
        t.a = std::min(ida, idb);
        t.b = std::max(ida, idb);
        out_.push_back(t);
        return true;
    }

private:
    PhysicsWorldImpl& world_;
    b2Fixture* f_;
    std::vector<ManualTouch>& out_;
};

}  // namespace

void PhysicsWorldImpl::UpdateKinematicContacts() {
    std::vector<ManualTouch> touches;
    if (kinematicBodies == 0) {  // nothing to test; touches found before end
        contacts.SetManualTouches(touches);
        return;
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (backends[i]->GetType() != b2_kinematicBody) continue;
        Rigidbody2D* rb = bodies[i];
        if (rb->bodyType_ != RigidbodyType2D::Kinematic || !rb->simulated_ || !rb->useFullKinematicContacts_)
            continue;
        for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
            if (!ColliderIdOf(f)) continue;
            KinematicQuery query(*this, f, touches);
            world.QueryAABB(&query, f->GetAABB(0));
        }
    }
    std::stable_sort(touches.begin(), touches.end(),
                     [](const auto& x, const auto& y) { return x.key < y.key; });
    touches.erase(std::unique(touches.begin(), touches.end(),
                              [](const auto& x, const auto& y) { return x.key == y.key; }),
                  touches.end());
    contacts.SetManualTouches(touches);
}

void PhysicsWorldImpl::BreakJoints(float dt) {
    if (breakableJoints.empty()) return;
    std::vector<Joint2D*> list = breakableJoints;
    for (Joint2D* j : list) {
        if (!j->joint_) continue;
        bool forceLimited = std::isfinite(j->breakForce_), torqueLimited = std::isfinite(j->breakTorque_);
        if (!forceLimited && !torqueLimited) continue;
        float force = j->joint_->GetReactionForce(1.0f / dt).Length();
        float torque = std::fabs(j->joint_->GetReactionTorque(1.0f / dt));
        if ((forceLimited && force > j->breakForce_) || (torqueLimited && torque > j->breakTorque_)) {
            j->broken_ = true;
            j->DestroyJoint();
            Object::Destroy(j);
        }
    }
}

}  // namespace engine
