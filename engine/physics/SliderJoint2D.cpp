/*
 * Builds a Box2D prismatic joint from the stored settings and keeps the live joint in step with
 * them. The motor and limit setters store their value and push the whole set to the joint, while a
 * new angle goes through a rebuild. Without a live joint those motor and limit changes are only
 * stored, for CreateJoint to pick up, and the readers return 0.
 */
#include "engine/physics/SliderJoint2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

TY_REGISTER(SliderJoint2D) {
    type.Base<AnchoredJoint2D>();
    type.Field("angle", &SliderJoint2D::angle_);
    type.Field("useMotor", &SliderJoint2D::useMotor_);
    type.Field("motor", &SliderJoint2D::motor_);
    type.Field("useLimits", &SliderJoint2D::useLimits_);
    type.Field("limits", &SliderJoint2D::limits_);
}

b2Joint* SliderJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* own) {
    b2PrismaticJointDef def;
    FillAnchoredDef(def, def.localAnchorA, def.localAnchorB, connected, own);
    // The axis turns, scales and mirrors with the joint's object.
    Vector2 axis =
        transform()->TransformVector(Vector3{std::cos(angle_ * kDeg2Rad), std::sin(angle_ * kDeg2Rad), 0});
    // A zero scale can shrink the axis to nothing, so world x stands in. An angle of 45 under a
    // scale of (2, 1) gives (1.41, 0.71), normalised to (0.89, 0.45).
    b2Vec2 worldAxis = axis.SqrMagnitude() > 1e-12f ? ToB2(axis.Normalized()) : b2Vec2(1, 0);
    // Kept in the connected body's frame, so the line turns with that body afterwards.
    def.localAxisA = connected->GetLocalVector(worldAxis);
    def.localAxisA.Normalize();
    def.referenceAngle = ReferenceAngle(connected, own);
    def.enableLimit = useLimits_;
    // Box2D expects lower <= upper, so a min of 3 and a max of 1 become 1 and 3.
    def.lowerTranslation = std::min(limits_.min, limits_.max);
    def.upperTranslation = std::max(limits_.min, limits_.max);
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed;
    def.maxMotorForce = std::max(motor_.maxMotorTorque, 0.0f);
    return world.CreateJoint(&def);
}

void SliderJoint2D::ApplyMotorAndLimits() {
    auto* j = static_cast<b2PrismaticJoint*>(backend());
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed);
    j->SetMaxMotorForce(std::max(motor_.maxMotorTorque, 0.0f));
    j->SetLimits(std::min(limits_.min, limits_.max), std::max(limits_.min, limits_.max));
    j->EnableLimit(useLimits_);
    j->GetBodyB()->SetAwake(true);
}

void SliderJoint2D::SetAngle(float degrees) {
    angle_ = degrees;
    // Box2D has no setter for a live joint's axis.
    Rebuild();
}

void SliderJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyMotorAndLimits();
}

void SliderJoint2D::SetMotor(const JointMotor2D& motor) {
    motor_ = motor;
    ApplyMotorAndLimits();
}

void SliderJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplyMotorAndLimits();
}

void SliderJoint2D::SetLimits(const JointTranslationLimits2D& limits) {
    limits_ = limits;
    ApplyMotorAndLimits();
}

float SliderJoint2D::jointTranslation() const {
    auto* j = static_cast<b2PrismaticJoint*>(backend());
    return j ? j->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::jointSpeed() const {
    auto* j = static_cast<b2PrismaticJoint*>(backend());
    return j ? j->GetJointSpeed() : 0.0f;
}

// Box2D takes the inverse step: 0.02 s is passed as 50. A step of zero or less gives 0.
float SliderJoint2D::GetMotorForce(float timeStep) const {
    auto* j = static_cast<b2PrismaticJoint*>(backend());
    return j && timeStep > 0 ? j->GetMotorForce(1.0f / timeStep) : 0.0f;
}

}  // namespace engine
