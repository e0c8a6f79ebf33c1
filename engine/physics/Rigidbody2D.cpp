/*
 * Couples a component's settings to a Box2D body that exists from OnEnable to OnDisable. Most
 * setters store the value and also pass it to the body if there is one, so a change made while
 * disabled takes effect when CreateBody runs again. Colliders and joints are attached after the
 * body is made and let go before it is destroyed. Whatever makes Box2D recompute the mass must be
 * followed by ApplyMass, which restores the chosen mass and centre. Public angles are in degrees,
 * stored ones in radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Pose.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

// The fields are bound to the members and not to the setters, so CreateBody clamps the drags and
// ApplyMass clamps the mass once more.
TY_REGISTER(Rigidbody2D) {
    type.Base<Component>();
    type.Field("bodyType", &Rigidbody2D::bodyType_);
    type.EnumNames<RigidbodyType2D>("bodyType", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                 {"Kinematic", RigidbodyType2D::Kinematic},
                                                 {"Static", RigidbodyType2D::Static}});
    type.Field("simulated", &Rigidbody2D::simulated_);
    type.Field("useAutoMass", &Rigidbody2D::useAutoMass_);
    type.Field("mass", &Rigidbody2D::mass_);
    type.Field("linearDrag", &Rigidbody2D::linearDrag_);
    type.Field("angularDrag", &Rigidbody2D::angularDrag_);
    type.Field("gravityScale", &Rigidbody2D::gravityScale_);
    type.Field("collisionDetection", &Rigidbody2D::collisionDetection_);
    type.EnumNames<CollisionDetectionMode2D>("collisionDetection",
                                             {{"Discrete", CollisionDetectionMode2D::Discrete},
                                              {"Continuous", CollisionDetectionMode2D::Continuous}});
    type.Field("freezeRotation", &Rigidbody2D::freezeRotation_);
    type.Field("useFullKinematicContacts", &Rigidbody2D::useFullKinematicContacts_);
}

namespace {

b2BodyType BodyTypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Box2D replaces a mass of zero or less on a dynamic body with 1 kg, so very small masses are held
// just above zero.
constexpr float kMinMass = 1e-4f;

}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Rigidbody2D::OnEnable() {
    // Creates the world if this is the first user. The order below matters: colliders can only
    // join a body that exists, and joints that were waiting for a body are tried last.
    world_ = &PhysicsWorld::Get().impl();
    CreateBody();
    world_->AddBody(this, body_);
    AdoptColliders();
    world_->RetryPendingJoints();
}

void Rigidbody2D::OnDisable() {
    DestroyBody();
}

void Rigidbody2D::OnTransformChanged() {
    // There is no world before the first OnEnable, and then CreateBody will read the pose anyway.
    if (!world_) return;
    world_->transformsDirty = true;
    // The change came while the world itself was writing poses to transforms, for example to a
    // parent of this object; it is flagged apart from ordinary changes.
    if (world_->writingPoses) world_->nestedMoved = true;
}

void Rigidbody2D::CreateBody() {
    Pose2 pose = ReadPose(*transform());
    b2BodyDef def;
    def.type = BodyTypeOf(bodyType_);
    def.position = engine::ToB2(pose.position);
    def.angle = pose.angle;
    // The velocities saved by DestroyBody, or set while there was no body, are given back here, so
    // disabling and enabling does not stop the object.
    def.linearVelocity = engine::ToB2(velocity_);
    def.angularVelocity = angularVelocity_;
    def.linearDamping = std::max(linearDrag_, 0.0f);
    def.angularDamping = std::max(angularDrag_, 0.0f);
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = isBullet();
    def.enabled = simulated_;
    // The body carries the instance ID, not a pointer to this component.
    def.userData.pointer = GetInstanceID();
    body_ = world_->world.CreateBody(&def);
    frame_ = pose.frame;
    worldZ_ = pose.worldZ;
    followActive_ = false;
    RecordSync();
    // No fixture is attached to the new body yet, so a fixed mass takes the branch of ApplyMass
    // for bodies without shapes.
    ApplyMass();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // Raised for the whole teardown, since the calls below run code of colliders and joints while
    // the body is still there.
    releasing_ = true;
    ReleaseColliders();
    // A copy is walked, so that BodyLeaving is free to change joints_.
    std::vector<Joint2D*> joints = joints_;
    for (Joint2D* j : joints) j->BodyLeaving();
    // Must be read before the body is destroyed; CreateBody starts the next body with them.
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity();
    world_->RemoveBody(this);
    // The world's list holds a plain pointer to this component, so it has to be taken out. Pending
    // moves are dropped with it.
    if (moverListed_) PhysicsWorldImpl::Erase(world_->movers, this);
    moverListed_ = hasMovePosition_ = hasMoveRotation_ = false;
    world_->world.DestroyBody(body_);
    body_ = nullptr;
    releasing_ = false;
}

void Rigidbody2D::AdoptColliders() {
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(false)) {
        // Skips colliders that the world does not list, that are already here, or that belong to
        // another body, such as one on a child object. The rest are detached from where they were
        // and attached anew.
        if (!c->inWorldList_ || c->attached_ == this || c->FindBody() != this) continue;
        c->Detach(false);
        c->Attach();
    }
}

void Rigidbody2D::ReleaseColliders() {
    // A copy, because detaching and attaching may change colliders_ during the loop.
    std::vector<Collider2D*> list = colliders_;
    for (Collider2D* c : list) {
        c->Detach(false);
        // A collider that stays (only this body went) becomes static or joins the next body up.
        GameObject* go = c->gameObject();
        if (c->inWorldList_ && go->activeInHierarchy() && !c->IsDestroyRequested() &&
            !go->IsDestroyRequested())
            c->Attach();
    }
    colliders_.clear();
}

// ---------------------------------------------------------------------------------------------
// Mass

void Rigidbody2D::ApplyMass() {
    // Static and kinematic bodies have no mass in Box2D. SetBodyType calls this again when a body
    // becomes dynamic.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (useAutoMass_) {
        // Recomputes mass, centre and inertia from the fixtures' densities, which also discards a
        // custom centre; hence the step below.
        body_->ResetMassData();
        if (hasCustomCenter_) {
            b2MassData md;
            body_->GetMassData(&md);
            MoveCenter(md);
            body_->SetMassData(&md);
        }
        return;
    }
    // The colliders spread the mass (by their densities); the body weighs what it was given.
    float total = 0, inertia = 0;
    b2Vec2 moment = b2Vec2_zero;
    // The first pass counts solid fixtures. Triggers are counted in the second pass, and only if
    // the first found no mass, so a trigger on a solid body does not shift its centre.
    for (int pass = 0; pass < 2 && total <= 0; ++pass)
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor() != (pass == 1)) continue;
            b2MassData md;
            // A density of zero counts as 1, so that such a shape still has a say in the centre
            // and inertia. The total is scaled to the wanted mass later.
            f->GetShape()->ComputeMass(&md, f->GetDensity() > 0 ? f->GetDensity() : 1.0f);
            total += md.mass;
            moment += md.mass * md.center;
            inertia += md.I;
        }
    float mass = std::max(mass_, kMinMass);
    b2MassData out;
    out.mass = mass;
    if (total > 0) {
        b2Vec2 c = (1.0f / total) * moment;
        // Box2D gives inertia about the body origin, so the part due to the centre's distance is
        // taken off before scaling and put back after. A 1 by 1 box of density 1 at (2, 0) has
        // total 1 and inertia 4.167, leaving 0.167 about its centre. For a mass of 3 that becomes
        // 0.5, and out.I is 0.5 + 3 * 4 = 12.5.
        float centred = (inertia - total * b2Dot(c, c)) * (mass / total);
        // Box2D asserts that the inertia about the centre is positive, and rounding can take a
        // small shape far from the origin to zero or below.
        centred = std::max(centred, 1e-7f * mass);
        out.center = c;
        out.I = centred + mass * b2Dot(c, c);
        while (out.I - mass * b2Dot(c, c) <= 0) out.I = out.I * 1.001f + 1e-7f;  // float cancellation
    } else {
        out.center = b2Vec2_zero;
        // Without shapes there is nothing to derive an inertia from, so it simply grows with the
        // mass: 2 gives 0.2.
        out.I = 0.1f * mass;
    }
    if (hasCustomCenter_) MoveCenter(out);
    body_->SetMassData(&out);
}

// Keeps the inertia about the centre of mass and moves the centre to the one that was set.
void Rigidbody2D::MoveCenter(b2MassData& md) const {
    // With mass 2, centre (1, 0) and inertia 3, the inertia about the centre is 1. Moving the
    // centre to (0, 3) gives 1 + 2 * 9 = 19.
    const float centred = md.I - md.mass * b2Dot(md.center, md.center);
    md.center = engine::ToB2(customCenter_);
    md.I = centred + md.mass * b2Dot(md.center, md.center);
}

void Rigidbody2D::SetCenterOfMass(Vector2 local) {
    customCenter_ = local;
    // Stays set when the body is destroyed and made again, and ApplyMass puts the centre back
    // after each recalculation.
    hasCustomCenter_ = true;
    ApplyMass();
}

float Rigidbody2D::mass() const {
    // The body's value is asked first because mass_ is not updated while the mass comes from the
    // colliders.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    // Setting a mass by hand ends automatic mass; otherwise ApplyMass would overwrite it from the
    // densities.
    useAutoMass_ = false;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
    // Keeps the weight the body has now when automatic mass is switched off, so it does not jump
    // to an older mass_.
    if (!automatic && useAutoMass_ && body_ && body_->GetType() == b2_dynamicBody) mass_ = body_->GetMass();
    useAutoMass_ = automatic;
    ApplyMass();
}

float Rigidbody2D::inertia() const {
    return body_ ? body_->GetInertia() : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Settings

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!body_) return;
    // The world counts its kinematic bodies. The old type is taken off before the change and the
    // new one added after it, so the count is right for every pair of types.
    if (body_->GetType() == b2_kinematicBody) --world_->kinematicBodies;
    body_->SetType(BodyTypeOf(type));  // resets the mass and the contacts
    if (body_->GetType() == b2_kinematicBody) ++world_->kinematicBodies;
    followActive_ = false;
    ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    // Negative drag would speed the body up instead of slowing it down.
    linearDrag_ = std::max(drag, 0.0f);
    if (body_) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // A sleeping body is not simulated, so without this it would hang where it is until
        // something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    collisionDetection_ = mode;
    if (body_) body_->SetBullet(isBullet());
}

void Rigidbody2D::SetIsBullet(bool bullet) {
    SetCollisionDetectionMode(bullet ? CollisionDetectionMode2D::Continuous
                                     : CollisionDetectionMode2D::Discrete);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);  // resets the mass
    // Box2D recomputes the mass from the fixtures when the flag changes, so a fixed mass or custom
    // centre has to be applied again.
    ApplyMass();
}

// ---------------------------------------------------------------------------------------------
// Motion

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    // Kept for the time without a body, when velocity() returns it and the next CreateBody uses
    // it. While a body exists, the body's own value counts.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(engine::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Stored in radians per second as Box2D wants it; angularVelocity() converts back to degrees.
    angularVelocity_ = degreesPerSecond * kDeg2Rad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : ReadPose(*transform()).position;
}

float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : ReadPose(*transform()).angle) * kRad2Deg;
}

void Rigidbody2D::SetPosition(Vector2 p) {
    if (!body_) {
        Vector3 cur = transform()->position();
        // Without a body the transform is the only place for the position, and its z is kept
        // because physics works in two dimensions.
        transform()->SetPosition({p.x, p.y, cur.z});
        return;
    }
    // The body jumps at once with its angle unchanged. The transform is then written from it, so
    // both agree before the next step.
    Teleport(p, body_->GetAngle());
    PoseWriter writer;
    WriteBack(writer);
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!body_) {
        Vector3 e = transform()->eulerAngles();
        transform()->SetEulerAngles({e.x, e.y, degrees});
        return;
    }
    float a = body_->GetAngle();
    // The current position is passed back in, so only the angle changes.
    Teleport(FromB2(body_->GetPosition()), a + DeltaRadians(a, degrees * kDeg2Rad));
    PoseWriter writer;
    WriteBack(writer);
}

void Rigidbody2D::MovePosition(Vector2 p) {
    // Records a target for the world to drive towards instead of moving anything now. When
    // DriveWouldWake says no, the request is dropped, along with an earlier position target still
    // waiting.
    hasMovePosition_ = DriveWouldWake(true, p, 0);
    if (!hasMovePosition_) return;
    movePosition_ = p;
    ListMover();
}

void Rigidbody2D::MoveRotation(float degrees) {
    // Kept apart from the position target, so a body can have both pending while it is listed
    // once.
    hasMoveRotation_ = DriveWouldWake(false, {}, degrees * kDeg2Rad);
    if (!hasMoveRotation_) return;
    moveRotation_ = degrees * kDeg2Rad;
    ListMover();
}

void Rigidbody2D::ListMover() {
    // The flag keeps a body from being listed twice when it gets several requests before a step.
    if (body_ && !moverListed_) {
        world_->movers.push_back(this);
        moverListed_ = true;
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    // An impulse changes the velocity at once, a force acts over the next step. On a mass of 2, an
    // impulse of 6 adds 3 units per second, while a force of 6 over a 0.02 s step adds 0.06. The
    // last argument wakes a sleeping body.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
    else
        body_->ApplyForceToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
    // Only the direction is turned into world space; the force still acts at the centre of mass
    // and causes no spin.
    if (body_) AddForce(FromB2(body_->GetWorldVector(engine::ToB2(localForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode) {
    if (!body_) return;
    // A position away from the centre of mass also turns the body.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPosition), true);
    else
        body_->ApplyForce(engine::ToB2(force), engine::ToB2(worldPosition), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

// ---------------------------------------------------------------------------------------------
// Frames and queries

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : ReadPose(*transform()).position;
}

Vector2 Rigidbody2D::centerOfMass() const {
    return body_ ? FromB2(body_->GetLocalCenter()) : Vector2{};
}

namespace {
b2Transform FrameOf(const b2Body* body, const Transform& t) {
    // Without a body the frame is read from the transform, so the conversions below also work
    // while the component is disabled.
    if (body) return body->GetTransform();
    Pose2 pose = ReadPose(t);
    return b2Transform(engine::ToB2(pose.position), b2Rot(pose.angle));
}
}  // namespace

Vector2 Rigidbody2D::GetPoint(Vector2 worldPoint) const {
    // The inverse transform, from world to body space. For a body at (5, 0) turned by 90 degrees,
    // the world point (5, 2) becomes (2, 0).
    return FromB2(b2MulT(FrameOf(body_, *transform()), engine::ToB2(worldPoint)));
}

Vector2 Rigidbody2D::GetRelativePoint(Vector2 localPoint) const {
    return FromB2(b2Mul(FrameOf(body_, *transform()), engine::ToB2(localPoint)));
}

Vector2 Rigidbody2D::GetVector(Vector2 worldVector) const {
    // Uses the rotation alone, since a direction must not be shifted by the body's position.
    return FromB2(b2MulT(FrameOf(body_, *transform()).q, engine::ToB2(worldVector)));
}

Vector2 Rigidbody2D::GetRelativeVector(Vector2 localVector) const {
    return FromB2(b2Mul(FrameOf(body_, *transform()).q, engine::ToB2(localVector)));
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    // Includes the spin about the centre of mass. With velocity (1, 0) and 2 radians per second, a
    // point 3 units to the right of the centre moves at (1, 6).
    return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(engine::ToB2(worldPoint))) : Vector2{};
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

bool Rigidbody2D::IsTouching(const Collider2D* collider) const {
    // A body touches whatever one of its attached colliders touches, so the search stops at the
    // first hit; without colliders the answer is false.
    for (const Collider2D* c : colliders_)
        if (c->IsTouching(collider)) return true;
    return false;
}

bool Rigidbody2D::IsTouchingLayers(int layerMask) const {
    for (const Collider2D* c : colliders_)
        if (c->IsTouchingLayers(layerMask)) return true;
    return false;
}

int Rigidbody2D::GetAttachedColliders(std::vector<Collider2D*>& out) const {
    // Appends to the caller's list, so the returned count covers this body's colliders and may be
    // less than out.size().
    out.insert(out.end(), colliders_.begin(), colliders_.end());
    return static_cast<int>(colliders_.size());
}

int Rigidbody2D::GetContacts(const ContactFilter2D& filter, std::vector<ContactPoint2D>& out) const {
    int n = 0;
    // Adds up the counts of the attached colliders, which all write into the same list.
    for (const Collider2D* c : colliders_) n += c->GetContacts(filter, out);
    return n;
}

}  // namespace engine
