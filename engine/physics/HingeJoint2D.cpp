/*
 * Turns motor and limit settings in degrees into a Box2D revolute joint and keeps a live joint in
 * step with them. A setter stores its value and pushes the whole motor and limit state; without a
 * live joint the values wait for CreateJoint. Angles, speeds and torque are multiplied by the
 * mirror sign on the way in and again on the way out, so callers keep working in the unmirrored
 * sense.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>

#include "engine/physics/internal/WorldImpl.h"

namespace engine {

TY_REGISTER(HingeJoint2D) {
    type.Base<AnchoredJoint2D>();
    type.Field("useMotor", &HingeJoint2D::useMotor_);
    type.Field("motor", &HingeJoint2D::motor_);
    type.Field("useLimits", &HingeJoint2D::useLimits_);
    type.Field("limits", &HingeJoint2D::limits_);
}

namespace {
// Limits in Box2D's sense (radians, lower first) for the current mirroring.
void MirroredLimits(const JointAngleLimits2D& l, float sign, float& lower, float& upper) {
    // The ends may be given in either order. Mirroring negates and swaps them so that lower stays
    // below upper: -10 to 45 degrees becomes -45 to 10 under sign -1.
    float lo = std::min(l.min, l.max) * kDeg2Rad, hi = std::max(l.min, l.max) * kDeg2Rad;
    lower = sign > 0 ? lo : -hi;
    upper = sign > 0 ? hi : -lo;
}
}  // namespace

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* own) {
    b2RevoluteJointDef def;
    FillAnchoredDef(def, def.localAnchorA, def.localAnchorB, connected, own);
    def.referenceAngle = ReferenceAngle(connected, own);
    float sign = MirrorSign();
    def.enableLimit = useLimits_;
    MirroredLimits(limits_, sign, def.lowerAngle, def.upperAngle);
    def.enableMotor = useMotor_;
    def.motorSpeed = sign * motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = std::max(motor_.maxMotorTorque, 0.0f);
    return world.CreateJoint(&def);
}

void HingeJoint2D::ApplyMotorAndLimits() {
    auto* j = static_cast<b2RevoluteJoint*>(backend());
    if (!j) return;
    float sign = MirrorSign();
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(sign * motor_.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(std::max(motor_.maxMotorTorque, 0.0f));
    float lower, upper;
    MirroredLimits(limits_, sign, lower, upper);
    j->SetLimits(lower, upper);
    j->EnableLimit(useLimits_);
    // Body B is the own body; it has to be awake for the solver to act on the new motor and
    // limits.
    j->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyMotorAndLimits();
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor) {
    motor_ = motor;
    ApplyMotorAndLimits();
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplyMotorAndLimits();
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& limits) {
    limits_ = limits;
    ApplyMotorAndLimits();
}

float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(backend());
    return j ? MirrorSign() * j->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(backend());
    return j ? MirrorSign() * j->GetJointSpeed() * kRad2Deg : 0.0f;
}

float HingeJoint2D::referenceAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(backend());
    return j ? MirrorSign() * j->GetReferenceAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::GetMotorTorque(float timeStep) const {
    auto* j = static_cast<b2RevoluteJoint*>(backend());
    // Box2D multiplies its stored impulse by the inverse time step to get a torque; a step of zero
    // or less gives 0 instead of a division.
    return j && timeStep > 0 ? MirrorSign() * j->GetMotorTorque(1.0f / timeStep) : 0.0f;
}

}  // namespace engine
