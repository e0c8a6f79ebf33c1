#pragma once
// The AI tuning that comes with each character template: how its arms swing while it walks or
// fights, and how it hops towards its target once its legs are gone.
#include "engine/core/TypeRegistry.h"

namespace Gameplay::Roles {

struct AI_Hand_Swing_Settings {
    TY_TYPE(AI_Hand_Swing_Settings)
public:
    float swingAngle = 25;     // amplitude of the arm swing, degrees
    float swingSpeed = 15;     // arm turning strength (× physics step, clamped to 1)
    float swingFrequency = 7;  // advance of the swing timer, radians per second
    float phaseOffset = 1;     // right arm against the left, in multiples of π (1 = opposite)
};

struct AI_Leg_Break_Settings {
    TY_TYPE(AI_Leg_Break_Settings)
public:
    float bounceInterval = 1;         // seconds between two hops
    float bounceHorizontalForce = 4;  // sideways impulse, towards the target
    float bounceVerticalForce = 5;    // upward impulse
};

}  // namespace Gameplay::Roles
