#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void PunchTween::Begin() {
    base_ = getter ? getter() : Vector3{};
    halfSwings_ = std::max(1, static_cast<int>(std::lround(vibrato * static_cast<double>(duration))));
}

void PunchTween::Render(int /*loop*/, double local) {
    if (!setter) return;
    double t = duration > 0 ? local / duration : 1.0;
    double e = EvaluateEase(ease, static_cast<float>(t));
    if (e >= 1) {
        setter(base_);
        return;
    }
    // A sine of `halfSwings_` lobes under a linearly shrinking envelope; backward lobes are
    // scaled by the elasticity.
    double wave = std::sin(3.141592653589793 * halfSwings_ * e);
    if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    float k = static_cast<float>(wave * (1 - e));
    setter(base_ + punch * k);
}

}  // namespace engine::detail
