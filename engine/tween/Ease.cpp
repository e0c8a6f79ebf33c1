/*
 * Turns normalised time into eased progress. For the named curves EvaluateEase settles both ends
 * itself, so Evaluate runs only for t strictly between 0 and 1 and its formulas need not be exact
 * at the ends. Evaluate holds one closed form per curve and leans on OutBounce and Elastic for the
 * piecewise and oscillating ones. The kNames table links enumerators to text and serves lookups in
 * both directions.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;

// Four parabolas that meet at 1. Since n = d * d, the first reaches 1 at t = 1/d; each later one
// is centred on its own piece and raised, so at t = 2/d the second gives 0.25 + 0.75 = 1.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Elastic: a decaying sine of the given amplitude and period; the phase shift makes the curve
// start from zero whatever the amplitude.
struct Elastic {
    double a, p, s;
    // A period of zero or less falls back to the default because Wave divides by it. An amplitude
    // below 1 is raised to 1, as asin(1 / a) has no value there; the quarter period is what
    // asin(1) would give.
    Elastic(double amplitude, double period) : a(amplitude), p(period > 0 ? period : kDefaultElasticPeriod) {
        if (a < 1) {
            a = 1;
            s = p / 4;
        } else {
            s = p / kTwoPi * std::asin(1 / a);
        }
    }
    double Wave(double u) const { return std::sin((u - s) * kTwoPi / p); }
};

double Evaluate(Ease ease, double t, double o, double period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(kTwoPi / 2 * t) - 1) / 2;
        case Ease::InExpo:
            // Tends to 2^-10, about 0.001, near t = 0, so the exact 0 comes from EvaluateEase.
            return std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InBack:
            return t * t * ((o + 1) * t - o);
        case Ease::OutBack: {
            double u = t - 1;
            return 1 + (o + 1) * u * u * u + o * u * u;
        }
        case Ease::InOutBack: {
            // Each half covers half the range, so the overshoot is enlarged to compensate: the
            // default 1.70158 becomes about 2.59, which dips about 0.2 and is halved to 0.1.
            double s = o * 1.525;
            double u = t * 2;
            if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5 * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InElastic: {
            Elastic e(o, period);
            double u = t - 1;
            return -(e.a * std::pow(2, 10 * u) * e.Wave(u));
        }
        case Ease::OutElastic: {
            Elastic e(o, period);
            return e.a * std::pow(2, -10 * t) * e.Wave(t) + 1;
        }
        case Ease::InOutElastic: {
            Elastic e(o, period);
            // u runs from -1 to 1. At u = 0 Wave gives -1/a, so both branches meet at 0.5 for any
            // amplitude.
            double u = t * 2 - 1;
            if (u < 0) return -0.5 * e.a * std::pow(2, 10 * u) * e.Wave(u);
            return 0.5 * e.a * std::pow(2, -10 * u) * e.Wave(u) + 1;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then behaves as linear.
    return t;
}

struct NamedEase {
    const char* name;
    Ease ease;
};
constexpr NamedEase kNames[] = {
    {"Linear", Ease::Linear},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

}  // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    return static_cast<float>(Evaluate(ease, t, overshootOrAmplitude, period));
}

// A custom curve receives time clamped to 0..1, with NaN as 0, but its result is returned
// unchanged, so it must itself give 0 and 1 at the ends.
float EvaluateEase(const EaseSettings& def, float t) {
    if (def.custom) {
        if (!(t > 0)) return def.custom(0);
        return def.custom(t >= 1 ? 1 : t);
    }
    return EvaluateEase(def.ease, t, def.overshootOrAmplitude, def.period);
}

const char* EaseName(Ease ease) {
    for (const auto& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

// The match is exact and case-sensitive. On failure `out` keeps its previous value.
bool ParseEase(const char* name, Ease& out) {
    if (!name) return false;
    for (const auto& n : kNames)
        if (std::strcmp(n.name, name) == 0) {
            out = n.ease;
            return true;
        }
    return false;
}

}  // namespace engine
