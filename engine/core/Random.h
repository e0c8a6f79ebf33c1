#pragma once
// Seedable randomness. Range(float a, float b) includes both ends; Range(int a, int b) excludes b.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static float value();  // [0, 1], both ends included
    static float Range(float a, float b);
    static int Range(int a, int b);
    static Vector2 insideUnitCircle();
    static Vector2 onUnitCircle();
    static uint32_t NextU32();
    // Smooth 2D noise in [0, 1].
    static float PerlinNoise(float x, float y);
};

}  // namespace engine
