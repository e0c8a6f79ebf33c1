// Clocks and randomness.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/core/GameObject.h"

using namespace engine;

TEST(RandomTest, RangesAndSeeding) {
    Random::InitState(7);
    std::set<int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        ints.insert(v);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        lo = std::min(lo, Random::value());
        hi = std::max(hi, Random::value());
        Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f + 1e-5f);
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5}));
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its start";
    Random::InitState(7);
    uint32_t a = Random::NextU32();
    Random::InitState(7);
    EXPECT_EQ(Random::NextU32(), a);
}

TEST(RandomTest, PerlinNoiseStaysInUnitRangeAndIsSmooth) {
    for (float x = -5; x < 5; x += 0.137f)
        for (float y = -5; y < 5; y += 0.291f) {
            float n = Random::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_LT(std::fabs(Random::PerlinNoise(x + 0.001f, y) - n), 0.01f);
        }
}

TEST(WallClockTest, FixedClockLocalDateAndLocaleFreeText) {
    WallClock::SetFixed(1767225599, 8 * 60);  // 2025-12-31 23:59:59 UTC, at UTC+8
    LocalDateTime t = WallClock::Now();
    EXPECT_EQ(WallClock::Format(t), "2026-01-01 07:59:59");
    EXPECT_EQ(WallClock::NowUnixSeconds(), 1767225599);
    auto parsed = WallClock::Parse("2026-01-01 07:59:59");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(WallClock::FromLocal(*parsed), 1767225599);
    EXPECT_FALSE(WallClock::Parse("01/01/2026 07:59").has_value());
    EXPECT_FALSE(WallClock::Parse("2026-13-01 00:00:00").has_value());
    WallClock::AdvanceFixed(1);
    EXPECT_EQ(WallClock::Now().year, 2026);
    WallClock::Reset();
    EXPECT_GT(WallClock::NowUnixSeconds(), 1767225599);
}

namespace {
class FixedProbe : public Behaviour {
    TY_TYPE(FixedProbe)
public:
    float dt = -1, t = -1;
    void FixedUpdate() override {
        dt = Time::deltaTime();
        t = Time::time();
    }
};
}  // namespace
TY_REGISTER(FixedProbe) { type.Base<Behaviour>(); }

TEST(TimeTest, FixedStepValuesInsideFixedUpdate) {
    Runtime rt;
    auto* probe = GameObject::Create("p")->AddComponent<FixedProbe>();
    rt.Advance(0.1, 1.0 / 60);  // six frames of 1/60 s: five steps of 0.02 s
    EXPECT_FLOAT_EQ(probe->dt, 0.02f);
    EXPECT_NEAR(probe->t, 0.1, 1e-4);
    EXPECT_NEAR(Time::time(), 0.1, 1e-4);
    EXPECT_EQ(Time::frameCount(), 6u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
}
