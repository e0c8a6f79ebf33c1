/*
 * Runs the life cycle of the Box2D joint behind a joint component and works out its anchors and
 * rest angle. Enabling tries to create the joint at once and otherwise queues the component in the
 * world's pendingJoints. While joint_ is set, the component is also listed in the world's joints
 * and in the joints_ of the bodies it ties, and teardown must undo all of these links together.
 * Changes to a live joint's shape go through Rebuild, which destroys it and takes the creation
 * path again.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

TY_REGISTER(JointMotor2D) {
    type.Field("motorSpeed", &JointMotor2D::motorSpeed);
    type.Field("maxMotorTorque", &JointMotor2D::maxMotorTorque);
}

TY_REGISTER(JointAngleLimits2D) {
    type.Field("min", &JointAngleLimits2D::min);
    type.Field("max", &JointAngleLimits2D::max);
}

TY_REGISTER(JointTranslationLimits2D) {
    type.Field("min", &JointTranslationLimits2D::min);
    type.Field("max", &JointTranslationLimits2D::max);
}

TY_REGISTER(Joint2D) {
    type.Base<Behaviour>();
    type.Field("connectedBody", &Joint2D::connectedBody_);
    type.Field("enableCollision", &Joint2D::enableCollision_);
    type.Field("breakForce", &Joint2D::breakForce_);
    type.Field("breakTorque", &Joint2D::breakTorque_);
}

TY_REGISTER(AnchoredJoint2D) {
    type.Base<Joint2D>();
    type.Field("anchor", &AnchoredJoint2D::anchor_);
    type.Field("connectedAnchor", &AnchoredJoint2D::connectedAnchor_);
    type.Field("autoConfigureConnectedAnchor", &AnchoredJoint2D::autoConfigureConnectedAnchor_);
}

Joint2D::~Joint2D() = default;

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::OnEnable() {
    world_ = &PhysicsWorld::Get().impl();
    CreateOrWait();
}

void Joint2D::OnDisable() {
    if (!world_) return;
    DestroyJoint();
    if (pending_) {
        PhysicsWorldImpl::Erase(world_->pendingJoints, this);
        pending_ = false;
    }
}

bool Joint2D::TryCreate() {
    // A queued joint may already have been made directly through SetConnectedBody, so trying it
    // again has to be harmless.
    if (joint_) return true;
    if (broken_ || !world_) return false;
    // Anchors are measured on the bodies: bring them to where their transforms are first.
    if (world_->transformsDirty && !world_->stepping) world_->SyncTransforms(false, world_->lastDt);
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    // Both bodies must exist in Box2D and not be on their way out; until then CreateOrWait keeps
    // the joint queued.
    if (!own || !own->body_ || own->releasing_) return false;
    Rigidbody2D* connected = nullptr;
    b2Body* a = nullptr;
    if (connectsToWorld()) {
        a = world_->Ground();
    } else {
        connected = connectedBody_.Get();  // empty once destroyed: the joint then stays off
        if (!connected || !connected->body_ || connected->releasing_) return false;
        a = connected->body_;
    }
    // Box2D asserts that a joint's two bodies differ, so this has to be caught before the
    // definition reaches it.
    if (a == own->body_) {
        Log::Error(std::string(GetType() ? GetType()->name : "Joint2D") + " on '" + GetName() +
                   "': connected to its own body");
        return false;
    }
    b2Joint* j = CreateJoint(world_->world, a, own->body_);
    if (!j) return false;
    j->GetUserData().pointer = GetInstanceID();
    // A new constraint has work to do: Box2D would leave sleeping bodies where they are.
    own->body_->SetAwake(true);
    a->SetAwake(true);
    // joint_ has to be set before ListBreakable, which counts a joint as breakable only while it
    // exists.
    joint_ = j;
    bodyA_ = connected;
    bodyB_ = own;
    own->joints_.push_back(this);
    if (connected) connected->joints_.push_back(this);
    world_->joints.push_back(this);
    ListBreakable();
    return true;
}

void Joint2D::CreateOrWait() {
    if (!TryCreate()) WaitForBodies();
}

void Joint2D::WaitForBodies() {
    if (pending_) return;
    pending_ = true;
    world_->pendingJoints.push_back(this);
}

void Joint2D::DestroyJoint() {
    if (!joint_) return;
    world_->world.DestroyJoint(joint_);
    // Box2D calls its destruction listener only for joints that go down with a body, not for an
    // explicit DestroyJoint, so the links are cleared by hand.
    JointDestroyedByBox2D();
}

void Joint2D::JointDestroyedByBox2D() {
    // Cleared first so that ListBreakable below takes the joint off the breakable list; the body
    // pointers go last because they are needed for unlinking.
    joint_ = nullptr;
    if (bodyA_) PhysicsWorldImpl::Erase(bodyA_->joints_, this);
    if (bodyB_) PhysicsWorldImpl::Erase(bodyB_->joints_, this);
    PhysicsWorldImpl::Erase(world_->joints, this);
    ListBreakable();
    bodyA_ = bodyB_ = nullptr;
}

void Joint2D::ListBreakable() {
    // One finite limit is enough: force 50 with infinite torque is listed, while the infinite
    // defaults keep a joint off the list.
    bool breakable = joint_ && world_ && (std::isfinite(breakForce_) || std::isfinite(breakTorque_));
    if (breakable == breakableListed_) return;
    breakableListed_ = breakable;
    if (breakable)
        world_->breakableJoints.push_back(this);
    else
        PhysicsWorldImpl::Erase(world_->breakableJoints, this);
}

void Joint2D::BodyLeaving() {
    DestroyJoint();
    // A joint that is still enabled is queued so it can return with the body; one that is
    // disabled, being destroyed or broken is not.
    if (IsActiveAndEnabled() && !IsDestroyRequested() && !broken_) WaitForBodies();
}

void Joint2D::Rebuild() {
    if (!joint_) return;  // a waiting joint is made with the new values
    DestroyJoint();
    CreateOrWait();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // The rest angle was measured against the previous body and means nothing for the new one.
    hasReference_ = false;
    // Unlike Rebuild, this goes on without a live joint, since the new body may make possible a
    // joint that could not be made before.
    if (!world_ || !IsActiveAndEnabled()) return;
    DestroyJoint();
    CreateOrWait();
}

void Joint2D::SetEnableCollision(bool enable) {
    if (enable == enableCollision_) return;
    enableCollision_ = enable;
    Rebuild();
}

Vector2 Joint2D::reactionForce() const {
    return joint_ ? FromB2(joint_->GetReactionForce(1.0f / world_->lastDt)) : Vector2{};
}

float Joint2D::reactionTorque() const {
    return joint_ ? joint_->GetReactionTorque(1.0f / world_->lastDt) : 0.0f;
}

float Joint2D::MirrorSign() const {
    // A negative determinant means an odd number of flips: scale (-1, 1) gives -1, while (-1, -1)
    // is only a half turn and gives 1.
    return transform()->localToWorldMatrix().Determinant2() < 0 ? -1.0f : 1.0f;
}

float Joint2D::ReferenceAngle(const b2Body* connected, const b2Body* own) {
    float sign = MirrorSign();
    if (!hasReference_) {
        // Measured once and stored unmirrored, so later rebuilds keep the first rest pose even if
        // the bodies have turned. An angle of 0.2 taken unmirrored comes back as -0.2 once the
        // object is mirrored.
        referenceLocal_ = sign * (own->GetAngle() - connected->GetAngle());
        hasReference_ = true;
    }
    return sign * referenceLocal_;
}

// ---------------------------------------------------------------------------------------------

void AnchoredJoint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    Rebuild();
}

void AnchoredJoint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    Rebuild();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor_ = automatic;
    Rebuild();
}

Vector2 AnchoredJoint2D::AnchorWorld() const {
    return transform()->TransformPoint(anchor_);
}

Vector2 AnchoredJoint2D::ConnectedAnchorWorld() {
    Rigidbody2D* rb = connectedBody();
    // Automatic placement overwrites connectedAnchor_ whenever the joint is made, including a
    // value set by hand.
    if (autoConfigureConnectedAnchor_) {
        Vector2 w = AnchorWorld();
        if (!rb) {
            connectedAnchor_ = w;
        } else {
            // A transform scaled flat cannot be inverted; the old local anchor is then kept,
            // though the world point is still returned.
            if (std::fabs(rb->transform()->localToWorldMatrix().Determinant2()) > 1e-12f)
                connectedAnchor_ = rb->transform()->InverseTransformPoint(w);
        }
        return w;
    }
    return rb ? Vector2(rb->transform()->TransformPoint(connectedAnchor_)) : connectedAnchor_;
}

AnchoredJoint2D::WorldAnchors AnchoredJoint2D::FillAnchoredDef(b2JointDef& def, b2Vec2& localA,
                                                               b2Vec2& localB, b2Body* connected,
                                                               b2Body* own) {
    def.bodyA = connected;
    def.bodyB = own;
    def.collideConnected = enableCollision();
    WorldAnchors world{ConnectedAnchorWorld(), AnchorWorld()};
    // Box2D bodies carry no scale, so going through world space is what bakes the transforms'
    // scale into the local anchors.
    localA = connected->GetLocalPoint(ToB2(world.connected));
    localB = own->GetLocalPoint(ToB2(world.own));
    return world;
}

}  // namespace engine
