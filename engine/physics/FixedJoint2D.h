#pragma once
// Welds the own body to the connected body (or the world) in their relative pose at creation.
// A frequency above 0 makes the weld's angle springy.
#include "engine/physics/Joint2D.h"

namespace engine {

class FixedJoint2D : public AnchoredJoint2D {
    TY_TYPE(FixedJoint2D)
public:
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own) override;

private:
    float frequency_ = 0;
    float dampingRatio_ = 0;
};

}  // namespace engine
