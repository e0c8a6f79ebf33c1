/*
 * Holds two anchors at a set distance, or within it when maxDistanceOnly_ is on. CreateJoint
 * builds the Box2D joint from the stored fields, and the setters pass changes to a live one
 * through ApplyLengths.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <algorithm>

#include "engine/physics/internal/WorldImpl.h"

namespace engine {

TY_REGISTER(DistanceJoint2D) {
    type.Base<AnchoredJoint2D>();
    type.Field("distance", &DistanceJoint2D::distance_);
    type.Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance_);
    type.Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly_);
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* own) {
    b2DistanceJointDef def;
    WorldAnchors anchors = FillAnchoredDef(def, def.localAnchorA, def.localAnchorB, connected, own);
    // The measured distance replaces the stored one, so distance() later reports the real spacing.
    if (autoConfigureDistance_) distance_ = (ToB2(anchors.own) - ToB2(anchors.connected)).Length();
    // A length of 0 is raised to Box2D's slop.
    def.length = std::max(distance_, b2_linearSlop);
    def.maxLength = def.length;
    def.minLength = maxDistanceOnly_ ? 0.0f : def.length;
    def.stiffness = def.damping = 0;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::ApplyLengths() {
    auto* j = static_cast<b2DistanceJoint*>(backend());
    // Without a live joint the stored values simply wait for CreateJoint.
    if (!j) return;
    float length = std::max(distance_, b2_linearSlop);
    j->SetLength(length);
    j->SetMaxLength(length);
    j->SetMinLength(maxDistanceOnly_ ? 0.0f : length);
    j->GetBodyB()->SetAwake(true);
}

void DistanceJoint2D::SetDistance(float distance) {
    distance_ = std::max(distance, 0.0f);
    // Otherwise the next CreateJoint would measure over the value just set.
    autoConfigureDistance_ = false;
    ApplyLengths();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool automatic) {
    // A live joint is left alone; the flag is read at creation.
    autoConfigureDistance_ = automatic;
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
    maxDistanceOnly_ = maxOnly;
    ApplyLengths();
}

}  // namespace engine
