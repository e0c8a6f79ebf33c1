/*
 * Registers the particle value types' fields and evaluates the over-lifetime curves. Both public
 * evaluators deal with an empty curve themselves and pass the rest to one shared template, which
 * finds the keys around a time and blends them.
 */
#include "engine/render/fx/ParticleTypes.h"

namespace engine {

TY_REGISTER(FloatRange) {
    type.Field("min", &FloatRange::min);
    type.Field("max", &FloatRange::max);
}

TY_REGISTER(ColorRange) {
    type.Field("min", &ColorRange::min);
    type.Field("max", &ColorRange::max);
}

TY_REGISTER(ColorKey) {
    type.Field("time", &ColorKey::time);
    type.Field("color", &ColorKey::color);
}

TY_REGISTER(FloatKey) {
    type.Field("time", &FloatKey::time);
    type.Field("value", &FloatKey::value);
}

TY_REGISTER(ParticleBurst) {
    type.Field("time", &ParticleBurst::time);
    type.Field("minCount", &ParticleBurst::minCount);
    type.Field("maxCount", &ParticleBurst::maxCount);
    type.Field("cycles", &ParticleBurst::cycles);
    type.Field("interval", &ParticleBurst::interval);
}

namespace {

float Mix(float a, float b, float t) {
    return a * (1 - t) + b * t;
}

// Linear between the keys around t; the first and last keys hold beyond their times. Keys are
// expected in time order.
template <class Key, class Get, class Blend>
auto Evaluate(const std::vector<Key>& keys, float t, Get get, Blend blend) {
    // The caller must have ruled out an empty list, since front() needs a key.
    if (t <= keys.front().time) return get(keys.front());
    // The first key at or after t ends the span. Two keys at the same time make a step: t exactly
    // there gets the first one's value, and later times start from the second.
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // Between keys at 0.2 and 0.6, t = 0.3 gives u = 0.25.
            float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return blend(get(keys[i - 1]), get(keys[i]), u);
        }
    return get(keys.back());
}

}  // namespace

Color EvaluateColorKeys(const std::vector<ColorKey>& keys, float t) {
    // White leaves the start colour unchanged when multiplied in, as 1 does for sizes.
    if (keys.empty()) return Color::White();
    return Evaluate(
        keys, t, [](const ColorKey& k) { return k.color; },
        [](Color a, Color b, float u) {
            return Color{Mix(a.r, b.r, u), Mix(a.g, b.g, u), Mix(a.b, b.b, u), Mix(a.a, b.a, u)};
        });
}

float EvaluateFloatKeys(const std::vector<FloatKey>& keys, float t) {
    if (keys.empty()) return 1;
    return Evaluate(
        keys, t, [](const FloatKey& k) { return k.value; },
        [](float a, float b, float u) { return Mix(a, b, u); });
}

}  // namespace engine
