#pragma once
// Directions and angles in degrees, counter-clockwise from world right.
#include "engine/core/Math.h"

namespace Utils {

class AngelUtil {
public:
    // The direction's angle in [0, 360): atan2(y, x) in degrees, plus 360 when negative.
    static float ToAngle(engine::Vector2 direction);
    // The unit vector at `angle` degrees.
    static engine::Vector2 ToDirection(float angle);
};

}  // namespace Utils
