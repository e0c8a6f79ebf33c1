/*
 * Registers the fields of the two AI settings structs by name with the type system, and holds no
 * behaviour of its own.
 */
#include "game/Gameplay/Roles/AISettings.h"

namespace Gameplay::Roles {

// Neither settings type names a base, since they are plain values and not components.
TY_REGISTER(AI_Hand_Swing_Settings) {
    type.Field("swingAngle", &AI_Hand_Swing_Settings::swingAngle);
    type.Field("swingSpeed", &AI_Hand_Swing_Settings::swingSpeed);
    type.Field("swingFrequency", &AI_Hand_Swing_Settings::swingFrequency);
    type.Field("phaseOffset", &AI_Hand_Swing_Settings::phaseOffset);
}

TY_REGISTER(AI_Leg_Break_Settings) {
    type.Field("bounceInterval", &AI_Leg_Break_Settings::bounceInterval);
    type.Field("bounceHorizontalForce", &AI_Leg_Break_Settings::bounceHorizontalForce);
    type.Field("bounceVerticalForce", &AI_Leg_Break_Settings::bounceVerticalForce);
}

}  // namespace Gameplay::Roles
