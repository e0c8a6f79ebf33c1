#pragma once
// Easing curves: map the normalised time of a tween (0..1) to its progress (0 at the start, 1 at
// the end; Back and Elastic overshoot in between). Every curve returns exactly 0 at t <= 0 and
// exactly 1 at t >= 1, so a finished tween lands on its end value.
//
// The default ease of new tweens is OutQuad (fast start, gentle stop), the usual choice for UI
// and feedback motion; sequences run their timeline linearly. See TweenRunner::SetDefaultEase.
#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far Back eases pull past their ends (about 10% of the change).
inline constexpr float kDefaultOvershoot = 1.70158f;
// Elastic eases: oscillation period as a fraction of the duration.
inline constexpr float kDefaultElasticPeriod = 0.3f;

// The parameters of one curve. `overshootOrAmplitude` is the overshoot of Back eases and the
// amplitude of Elastic ones (below 1 counts as 1); `period` is used by Elastic eases only.
struct EaseSettings {
    Ease ease = kDefaultEase;
    float overshootOrAmplitude = kDefaultOvershoot;
    float period = kDefaultElasticPeriod;
    std::function<float(float)> custom;  // when set, replaces the named curve
};

// Progress at normalised time t.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                   float period = kDefaultElasticPeriod);
float EvaluateEase(const EaseSettings& def, float t);

// "OutBack" for an ease, and back (false for an unknown name).
const char* EaseName(Ease ease);
bool ParseEase(const char* name, Ease& out);

}  // namespace engine
