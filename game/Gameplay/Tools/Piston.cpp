/*
 * Drives a slider joint by rewriting its limits and motor together. Awake makes sure a joint
 * exists, Start gives it its first settings and enables both features, and each Trigger flips the
 * state that ApplyState translates into new settings.
 */
#include "game/Gameplay/Tools/Piston.h"

#include "engine/core/GameObject.h"

namespace Gameplay::Tools {

TY_REGISTER(Piston) {
    type.Base<Tool>();
    type.Field("pistonJoint", &Piston::pistonJoint);
    type.Field("maxTravel", &Piston::maxTravel);
    type.Field("motorSpeed", &Piston::motorSpeed);
    type.Field("maxMotorForce", &Piston::maxMotorForce);
}

void Piston::Awake() {
    Tool::Awake();
    if (!pistonJoint) pistonJoint = GetComponent<engine::SliderJoint2D>();
    if (!pistonJoint) pistonJoint = gameObject()->AddComponent<engine::SliderJoint2D>();
}

namespace {
void Set(engine::SliderJoint2D* joint, float upper, float speed, float force) {
    engine::JointTranslationLimits2D limits;
    limits.min = 0;
    limits.max = upper;
    joint->SetLimits(limits);
    engine::JointMotor2D motor;
    motor.motorSpeed = speed;
    motor.maxMotorTorque = force;
    joint->SetMotor(motor);
}
}  // namespace

void Piston::Start() {
    engine::SliderJoint2D* joint = pistonJoint.Get();
    if (!joint) return;
    // Speed 0 with the full motor force makes the motor resist movement instead of driving it,
    // while the range from 0 to maxTravel is open.
    Set(joint, maxTravel, 0, maxMotorForce);
    joint->SetUseLimits(true);
    joint->SetUseMotor(true);
}

void Piston::Trigger() {
    Tool::Trigger();
    isTriggered = !isTriggered;
    ApplyState();
}

void Piston::ApplyState() {
    engine::SliderJoint2D* joint = pistonJoint.Get();
    if (!joint) return;
    if (isTriggered)
        Set(joint, maxTravel, motorSpeed, maxMotorForce);
    else
        Set(joint, 0, 0, 0);
}

}  // namespace Gameplay::Tools
