/*
 * Shakes a value by moving through a list of random offsets drawn up once. Begin() stores the
 * start value and fills points_, then Render() turns the eased progress into a place between two
 * neighbouring points and writes start value plus offset. StartShake() fills in the settings
 * before it launches the tween, because launching gives the core away.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/TweenFactory.h"
#include "engine/tween/ValueTween.h"

namespace engine::detail {

void ShakeTween::Begin() {
    base_ = getter ? getter() : Vector3{};
    // At least 2 steps, so there is one offset between the two zero ends. With vibrato 10 and 0.5
    // s there are 5 steps and 6 points, and fadeOut scales the four offsets by 0.8, 0.6, 0.4 and
    // 0.2.
    int steps = std::max(2, static_cast<int>(std::lround(vibrato * static_cast<double>(duration))));
    float spread = std::clamp(randomness, 0.0f, 180.0f);
    points_.assign(1, Vector3{});
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < steps; ++i) {
        float size = fadeOut ? static_cast<float>(steps - i) / steps : 1.0f;
        float rad = angle * kDeg2Rad;
        float zSign = (i % 2) ? 1.0f : -1.0f;
        points_.push_back(
            Vector3{std::cos(rad) * strength.x, std::sin(rad) * strength.y, zSign * strength.z} * size);
        // Turn roughly around for the next jump, so the shake stays centred on the start.
        angle += 180.0f + Random::Range(-spread, spread);
    }
    points_.push_back(Vector3{});
}

void ShakeTween::Render(int /*loop*/, double local) {
    if (!setter) return;
    double t = duration > 0 ? local / duration : 1.0;
    float e = EvaluateEase(ease, static_cast<float>(t));
    // Writes the stored start value itself, so the end carries no rounding from an added offset.
    if (e >= 1 || points_.size() < 2) {
        setter(base_);
        return;
    }
    float segments = static_cast<float>(points_.size() - 1);
    float at = std::clamp(e, 0.0f, 1.0f) * segments;
    // Capped so that i + 1 is still a valid index. With 6 points, progress 0.5 gives at = 2.5,
    // halfway between points 2 and 3.
    size_t i = std::min(static_cast<size_t>(at), points_.size() - 2);
    setter(base_ + LerpExact(points_[i], points_[i + 1], at - static_cast<float>(i)));
}

Tween StartShake(Object* owner, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                 float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto core = std::make_shared<ShakeTween>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->strength = strength;
    core->vibrato = vibrato;
    core->randomness = randomness;
    core->fadeOut = fadeOut;
    return Tween(LaunchLinear(std::move(core), owner, duration));
}

}  // namespace engine::detail
