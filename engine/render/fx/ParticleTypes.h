#pragma once
// The value types of particle systems: ranges picked at random per particle, curves over a
// particle's life, bursts, emitter shapes, and the small random generator each system owns.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// A value picked uniformly between min and max for each particle (equal ends: a constant).
struct FloatRange {
    TY_TYPE(FloatRange)
public:
    float min = 1;
    float max = 1;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads naturally
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// A colour picked between two colours for each particle.
struct ColorRange {
    TY_TYPE(ColorRange)
public:
    Color min = Color::White();
    Color max = Color::White();
    ColorRange() = default;
    ColorRange(Color value) : min(value), max(value) {}  // NOLINT
    ColorRange(Color a, Color b) : min(a), max(b) {}
};

// Keys of a curve over a particle's life (time 0 = birth, 1 = death), joined linearly. An empty
// curve leaves the start value alone.
struct ColorKey {
    TY_TYPE(ColorKey)
public:
    float time = 0;
    Color color = Color::White();
};

struct FloatKey {
    TY_TYPE(FloatKey)
public:
    float time = 0;
    float value = 1;
};

Color EvaluateColorKeys(const std::vector<ColorKey>& keys, float t);
float EvaluateFloatKeys(const std::vector<FloatKey>& keys, float t);

// A number of particles at once at `time` into each cycle of the system, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    TY_TYPE(ParticleBurst)
public:
    float time = 0;
    int minCount = 10;
    int maxCount = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleShape {
    Circle,  // from inside a circle of `radius` (its rim with emitFromEdge), outwards
    Cone,    // from a base 2 * radius wide, along local up, spreading to coneAngle at the edges
    Box,     // from inside boxSize, along local up
};

enum class ParticleSpace {
    Local,  // particles move with the emitter
    World,  // once emitted, particles stay where the world put them
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// xorshift64*: small, fast and the same everywhere; seeded from engine::Random on Play so that a
// seeded run repeats its effects without drawing on the game's random stream per particle.
class ParticleRandom {
public:
    void Seed(uint64_t seed) { state_ = seed ? seed : 0x9E3779B97F4A7C15ull; }
    uint32_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<uint32_t>((state_ * 2685821657736338717ull) >> 32);
    }
    float Value() { return Next() / 4294967295.0f; }  // [0, 1]
    float Range(float a, float b) { return a + (b - a) * Value(); }
    float Range(const FloatRange& r) { return Range(r.min, r.max); }
    int Range(int lo, int hiInclusive) {
        if (hiInclusive <= lo) return lo;
        return lo + static_cast<int>(Next() % static_cast<uint32_t>(hiInclusive - lo + 1));
    }

private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine
