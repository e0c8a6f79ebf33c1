#pragma once
// A spring between the two anchors, pulling them towards `distance` apart. Frequency (Hz) and
// damping ratio set its stiffness; a frequency of 0 makes it rigid.
#include "engine/physics/Joint2D.h"

namespace engine {

class SpringJoint2D : public AnchoredJoint2D {
    TY_TYPE(SpringJoint2D)
public:
    SpringJoint2D() : AnchoredJoint2D(false) {}
    float distance() const { return distance_; }
    void SetDistance(float distance);
    // When set, the distance is the anchors' distance as the joint is made.
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool automatic);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own) override;

private:
    void ApplySpring();

    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    float frequency_ = 1;
    float dampingRatio_ = 0;
};

}  // namespace engine
