#pragma once
// A character's balance tuning: the world angles its body and legs are turned towards, and how
// strongly. Strengths start low after a reset and climb towards their maxima, so a character that
// lands or is let go straightens up smoothly instead of snapping upright.
#include "engine/core/TypeRegistry.h"

namespace Gameplay::Roles {

struct Balance_Settings {
    TY_TYPE(Balance_Settings)
public:
    float bodyTargetAngle = 0;
    float leftLegTargetAngle = 3;
    float rightLegTargetAngle = -3;
    float initBodyBalanceForce = 8;
    float initLegBalanceForce = 5;
    float maxBodyBalanceForce = 100;
    float maxLegBalanceForce = 160;
    float balanceRate = 0.005f;  // share of the gap to the maximum closed per physics step
};

}  // namespace Gameplay::Roles
