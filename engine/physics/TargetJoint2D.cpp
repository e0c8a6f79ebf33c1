/*
 * Drives a Box2D mouse joint that drags a point of the own body towards a world target. Target,
 * force and spring setters update the live joint directly, while a new anchor needs a rebuild.
 * CreateJoint and ApplySpring apply the same lower bounds to the stored values, so both give the
 * same spring.
 */
#include "engine/physics/TargetJoint2D.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

TY_REGISTER(TargetJoint2D) {
    type.Base<Joint2D>();
    type.Field("anchor", &TargetJoint2D::anchor_);
    type.Field("target", &TargetJoint2D::target_);
    type.Field("autoConfigureTarget", &TargetJoint2D::autoConfigureTarget_);
    type.Field("maxForce", &TargetJoint2D::maxForce_);
    type.Field("frequency", &TargetJoint2D::frequency_);
    type.Field("dampingRatio", &TargetJoint2D::dampingRatio_);
}

namespace {
// Keeps some stiffness at a frequency of 0 or less; frequency() still returns the value as set.
constexpr float kMinFrequency = 0.01f;
}

b2Joint* TargetJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* own) {
    Vector2 anchorWorld = transform()->TransformPoint(anchor_);
    if (autoConfigureTarget_) target_ = anchorWorld;
    b2MouseJointDef def;
    def.bodyA = connected;  // the world's ground
    def.bodyB = own;
    def.target = ToB2(anchorWorld);  // Box2D fixes the anchor on the body where the target starts
    def.maxForce = std::max(maxForce_, 0.0f);
    // Stiffness and damping scale with mass: 1 kg at 5 Hz with a damping ratio of 1 gives about
    // 987 and 63.
    b2LinearStiffness(def.stiffness, def.damping, std::max(frequency_, kMinFrequency),
                      std::max(dampingRatio_, 0.0f), connected, own);
    auto* joint = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
    // Moved only after creation, so the anchor stays where it was fixed and the body is pulled
    // from there to the target.
    joint->SetTarget(ToB2(target_));
    return joint;
}

void TargetJoint2D::ApplySpring() {
    auto* j = static_cast<b2MouseJoint*>(backend());
    if (!j) return;
    float stiffness, damping;
    b2LinearStiffness(stiffness, damping, std::max(frequency_, kMinFrequency), std::max(dampingRatio_, 0.0f),
                      j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    j->SetMaxForce(std::max(maxForce_, 0.0f));
}

void TargetJoint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    Rebuild();
}

void TargetJoint2D::SetTarget(Vector2 worldTarget) {
    target_ = worldTarget;
    if (auto* j = static_cast<b2MouseJoint*>(backend())) j->SetTarget(ToB2(worldTarget));
}

// Read only when a joint is made, where it makes the anchor's position replace target_.
void TargetJoint2D::SetAutoConfigureTarget(bool automatic) {
    autoConfigureTarget_ = automatic;
}

void TargetJoint2D::SetMaxForce(float force) {
    maxForce_ = std::max(force, 0.0f);
    ApplySpring();
}

void TargetJoint2D::SetFrequency(float hertz) {
    frequency_ = hertz;
    ApplySpring();
}

void TargetJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    ApplySpring();
}

}  // namespace engine
