#pragma once
// Pulls the anchor point of the own body towards a world target, like a spring with a force limit
// (dragging things with a finger). The target, force limit and spring can change on a live joint.
#include "engine/physics/Joint2D.h"

namespace engine {

class TargetJoint2D : public Joint2D {
    TY_TYPE(TargetJoint2D)
public:
    // In the joint object's own space.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    Vector2 target() const { return target_; }
    void SetTarget(Vector2 worldTarget);
    // When set, the target starts where the anchor is as the joint is made.
    bool autoConfigureTarget() const { return autoConfigureTarget_; }
    void SetAutoConfigureTarget(bool automatic);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float force);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own) override;

private:
    void ApplySpring();

    Vector2 anchor_{};
    Vector2 target_{};
    bool autoConfigureTarget_ = true;
    float maxForce_ = 1000;
    float frequency_ = 5;
    float dampingRatio_ = 1;
};

}  // namespace engine
