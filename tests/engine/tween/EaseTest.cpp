// Easing curves: exact ends, known values in between, overshoot of Back and Elastic.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic,   Ease::InSine,   Ease::OutSine,   Ease::InOutSine,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        // Outside the range and NaN clamp to the ends.
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
        EXPECT_EQ(EvaluateEase(e, NAN), 0.0f);
        // Close to the end values just inside (Expo and Elastic keep a 2^-10 tail there).
        EXPECT_NEAR(EvaluateEase(e, 1e-5f), 0.0f, 3e-3f);
        EXPECT_NEAR(EvaluateEase(e, 1 - 1e-5f), 1.0f, 3e-3f);
    }
}

struct Known {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownValuesAtChosenTimes) {
    const Known table[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        // Back with overshoot 1.70158: 1 + 2.70158 * (-0.5)^3 + 1.70158 * 0.25
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        // Elastic with amplitude 1 and period 0.3: the phase shift is period / 4 = 0.075, so
        // t = 0.1 is a twelfth of a period past it: 2^-1 * sin(pi / 6) + 1.
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::OutElastic, 0.225f, 1.0f},
        {Ease::OutElastic, 0.4f, 1.03125f},
        {Ease::InElastic, 0.9f, -0.25f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Known& k : table) {
        SCOPED_TRACE(std::string(EaseName(k.ease)) + " at " + std::to_string(k.t));
        // Elastic curves use amplitude 1 here; the shared default parameter is the Back overshoot.
        float value = EvaluateEase(k.ease, k.t, 1.0f, 0.3f);
        if (k.ease == Ease::OutBack || k.ease == Ease::InBack || k.ease == Ease::InOutBack)
            value = EvaluateEase(k.ease, k.t);
        EXPECT_NEAR(value, k.expected, 2e-5f);
    }
}

TEST(Ease, BackOvershootsByAboutTenPercentAndMoreWithLargerOvershoot) {
    float peak = 0, peakLarge = 0, low = 0;
    for (int i = 0; i <= 1000; ++i) {
        float t = i / 1000.0f;
        peak = std::max(peak, EvaluateEase(Ease::OutBack, t));
        peakLarge = std::max(peakLarge, EvaluateEase(Ease::OutBack, t, 3.0f));
        low = std::min(low, EvaluateEase(Ease::InBack, t));
    }
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);  // the classic 10% overshoot
    EXPECT_NEAR(low, -0.0998f, 1e-3f);
    EXPECT_GT(peakLarge, peak + 0.1f);
}

TEST(Ease, ElasticAmplitudeAndPeriodShapeTheWave) {
    // Larger amplitude overshoots further; a shorter period crosses the end value more often.
    auto peak = [](float amplitude, float period) {
        float m = 0;
        for (int i = 0; i <= 2000; ++i)
            m = std::max(m, EvaluateEase(Ease::OutElastic, i / 2000.0f, amplitude, period));
        return m;
    };
    auto crossings = [](float period) {
        int n = 0;
        float prev = 0;
        for (int i = 1; i <= 2000; ++i) {
            float v = EvaluateEase(Ease::OutElastic, i / 2000.0f, 1.0f, period) - 1;
            if (i > 1 && (prev < 0) != (v < 0) && i < 2000) ++n;
            prev = v;
        }
        return n;
    };
    EXPECT_NEAR(peak(1.0f, 0.3f), 1.37f, 0.02f);
    EXPECT_GT(peak(2.0f, 0.3f), peak(1.0f, 0.3f) + 0.2f);
    EXPECT_FLOAT_EQ(peak(0.5f, 0.3f), peak(1.0f, 0.3f));  // below 1 counts as 1
    EXPECT_GT(crossings(0.1f), crossings(0.3f) + 4);
}

TEST(Ease, CustomCurveReplacesTheNamedOne) {
    EaseSettings def;
    def.ease = Ease::OutQuad;
    EXPECT_FLOAT_EQ(EvaluateEase(def, 0.5f), 0.75f);
    def.custom = [](float t) { return t * t * t; };
    EXPECT_FLOAT_EQ(EvaluateEase(def, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(EvaluateEase(def, 2.0f), 1.0f);  // time still clamps before the curve
}

TEST(Ease, NamesRoundTripAndTheDefaultIsOutQuad) {
    for (Ease e : kAll) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(e), parsed)) << EaseName(e);
        EXPECT_EQ(parsed, e);
    }
    Ease untouched = Ease::InBack;
    EXPECT_FALSE(ParseEase("OutWobble", untouched));
    EXPECT_EQ(untouched, Ease::InBack);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_EQ(EaseSettings{}.ease, Ease::OutQuad);
}

}  // namespace
