#include "game/Utils/AngelUtil.h"

#include <cmath>

namespace Utils {

float AngelUtil::ToAngle(engine::Vector2 direction) {
    // The factors are the game's own rounded constants, kept so that angles match to the last bit.
    float angle = std::atan2(direction.y, direction.x) * 57.29578f;
    if (angle < 0) angle += 360.0f;
    return angle;
}

engine::Vector2 AngelUtil::ToDirection(float angle) {
    float radians = angle * 0.017453292f;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace Utils
