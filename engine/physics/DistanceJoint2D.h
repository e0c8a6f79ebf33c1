#pragma once
// Keeps the two anchors `distance` apart, or at most that far with maxDistanceOnly (a rope).
#include "engine/physics/Joint2D.h"

namespace engine {

class DistanceJoint2D : public AnchoredJoint2D {
    TY_TYPE(DistanceJoint2D)
public:
    DistanceJoint2D() : AnchoredJoint2D(false) {}
    float distance() const { return distance_; }
    void SetDistance(float distance);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool automatic);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool maxOnly);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own) override;

private:
    void ApplyLengths();

    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
