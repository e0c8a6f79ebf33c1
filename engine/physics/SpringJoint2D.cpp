/*
 * Builds a Box2D distance joint that acts as a spring when the frequency is above 0 and as a rigid
 * rod otherwise. The setters for distance, frequency and damping raise negative values to 0, then
 * call ApplySpring, which tunes a live spring in place and rebuilds in the other cases. The
 * joint's own length limits tell which kind is live.
 */
#include "engine/physics/SpringJoint2D.h"

#include <algorithm>

#include "engine/physics/internal/WorldImpl.h"

namespace engine {

TY_REGISTER(SpringJoint2D) {
    type.Base<AnchoredJoint2D>();
    type.Field("distance", &SpringJoint2D::distance_);
    type.Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_);
    type.Field("frequency", &SpringJoint2D::frequency_);
    type.Field("dampingRatio", &SpringJoint2D::dampingRatio_);
}

namespace {
constexpr float kFarAway = 1e6f;
}

b2Joint* SpringJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* own) {
    b2DistanceJointDef def;
    WorldAnchors anchors = FillAnchoredDef(def, def.localAnchorA, def.localAnchorB, connected, own);
    // Written back, so distance() reports the measured value.
    if (autoConfigureDistance_) distance_ = (ToB2(anchors.own) - ToB2(anchors.connected)).Length();
    def.length = std::max(distance_, b2_linearSlop);
    if (frequency_ > 0) {
        // Wide limits leave the spring free, and min < max is how ApplySpring recognises a springy
        // joint.
        def.minLength = 0;
        def.maxLength = kFarAway;
        b2LinearStiffness(def.stiffness, def.damping, frequency_, std::max(dampingRatio_, 0.0f), connected,
                          own);
    } else {
        def.minLength = def.maxLength = def.length;  // rigid
        def.stiffness = def.damping = 0;
    }
    return world.CreateJoint(&def);
}

void SpringJoint2D::ApplySpring() {
    auto* j = static_cast<b2DistanceJoint*>(backend());
    if (!j) return;
    // A rigid joint has equal limits, so each change to it falls through to the rebuild.
    if (frequency_ > 0 && j->GetMinLength() < j->GetMaxLength()) {
        float stiffness, damping;
        b2LinearStiffness(stiffness, damping, frequency_, std::max(dampingRatio_, 0.0f), j->GetBodyA(),
                          j->GetBodyB());
        j->SetLength(std::max(distance_, b2_linearSlop));
        j->SetStiffness(stiffness);
        j->SetDamping(damping);
        j->GetBodyB()->SetAwake(true);
        return;
    }
    Rebuild();  // switching between rigid and springy changes the limits
}

void SpringJoint2D::SetDistance(float distance) {
    distance_ = std::max(distance, 0.0f);
    // Cleared before ApplySpring, as a rebuild would otherwise measure the anchors and overwrite
    // the new distance.
    autoConfigureDistance_ = false;
    ApplySpring();
}

// Leaves a live joint alone; the flag is read when a joint is next made.
void SpringJoint2D::SetAutoConfigureDistance(bool automatic) {
    autoConfigureDistance_ = automatic;
}

void SpringJoint2D::SetFrequency(float hertz) {
    frequency_ = std::max(hertz, 0.0f);
    ApplySpring();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(ratio, 0.0f);
    ApplySpring();
}

}  // namespace engine
