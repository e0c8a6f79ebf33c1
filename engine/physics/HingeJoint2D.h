#pragma once
// A hinge: the own body turns about the anchor relative to the connected body (or the world), with
// an optional motor and angle limits. Motor and limits can change on a live joint.
#include "engine/physics/Joint2D.h"

namespace engine {

class HingeJoint2D : public AnchoredJoint2D {
    TY_TYPE(HingeJoint2D)
public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(const JointMotor2D& motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(const JointAngleLimits2D& limits);

    // Angle of the own body relative to the connected one, from the rest pose (degrees).
    float jointAngle() const;
    float jointSpeed() const;      // degrees per second
    float referenceAngle() const;  // degrees
    float GetMotorTorque(float timeStep) const;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own) override;

private:
    void ApplyMotorAndLimits();

    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
};

}  // namespace engine
