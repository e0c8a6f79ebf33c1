/*
 * Builds a Box2D weld from the stored frequency and damping ratio. The setters clamp negatives to
 * 0 and rebuild a live joint, because stiffness and damping are worked out only while the
 * definition is filled.
 */
#include "engine/physics/FixedJoint2D.h"

#include <algorithm>

#include "engine/physics/internal/WorldImpl.h"

namespace engine {

TY_REGISTER(FixedJoint2D) {
    type.Base<AnchoredJoint2D>();
    type.Field("frequency", &FixedJoint2D::frequency_);
    type.Field("dampingRatio", &FixedJoint2D::dampingRatio_);
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* own) {
    b2WeldJointDef def;
    FillAnchoredDef(def, def.localAnchorA, def.localAnchorB, connected, own);
    def.referenceAngle = ReferenceAngle(connected, own);
    // Hertz and damping ratio become stiffness scaled by the two bodies' rotational inertia, so
    // both bodies are needed here.
    if (frequency_ > 0)
        b2AngularStiffness(def.stiffness, def.damping, frequency_, std::max(dampingRatio_, 0.0f), connected,
                           own);
    else
        def.stiffness = def.damping = 0;  // rigid
    return world.CreateJoint(&def);
}

void FixedJoint2D::SetFrequency(float hertz) {
    frequency_ = std::max(hertz, 0.0f);
    Rebuild();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(ratio, 0.0f);
    Rebuild();
}

}  // namespace engine
