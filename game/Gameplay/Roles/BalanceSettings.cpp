/*
 * Registers the balance tuning with the type registry and holds no logic of its own; a string is
 * paired by hand with its member, so a new setting needs its own line here to be registered.
 */
#include "game/Gameplay/Roles/BalanceSettings.h"

namespace Gameplay::Roles {

TY_REGISTER(Balance_Settings) {
    type.Field("bodyTargetAngle", &Balance_Settings::bodyTargetAngle);
    type.Field("leftLegTargetAngle", &Balance_Settings::leftLegTargetAngle);
    type.Field("rightLegTargetAngle", &Balance_Settings::rightLegTargetAngle);
    type.Field("initBodyBalanceForce", &Balance_Settings::initBodyBalanceForce);
    type.Field("initLegBalanceForce", &Balance_Settings::initLegBalanceForce);
    type.Field("maxBodyBalanceForce", &Balance_Settings::maxBodyBalanceForce);
    type.Field("maxLegBalanceForce", &Balance_Settings::maxLegBalanceForce);
    type.Field("balanceRate", &Balance_Settings::balanceRate);
}

}  // namespace Gameplay::Roles
