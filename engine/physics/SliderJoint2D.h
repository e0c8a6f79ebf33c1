#pragma once
// A slider: the own body slides along a line through the anchor, at `angle` degrees in the joint
// object's own space, without turning relative to the connected body; optional limits and motor.
#include "engine/physics/Joint2D.h"

namespace engine {

class SliderJoint2D : public AnchoredJoint2D {
    TY_TYPE(SliderJoint2D)
public:
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }  // units per second, newtons
    void SetMotor(const JointMotor2D& motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointTranslationLimits2D limits() const { return limits_; }
    void SetLimits(const JointTranslationLimits2D& limits);

    float jointTranslation() const;
    float jointSpeed() const;
    float GetMotorForce(float timeStep) const;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own) override;

private:
    void ApplyMotorAndLimits();

    float angle_ = 0;
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointTranslationLimits2D limits_;
};

}  // namespace engine
