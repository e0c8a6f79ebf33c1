// Clocks and randomness.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"

using namespace engine;

TEST(RandomTest, RangesAndSeeding) {
    Random::InitState(7);
    std::set<int> ints;
    // Each starts at the far end of the 0 to 1 range, so that real draws pull lo down and hi up.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        // The integer range leaves out its upper end, so 3 to 6 can give 3, 4 or 5; the float
        // range below may reach its upper end.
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
    // With 20000 draws behind each bound, an even spread misses the outer thousandth with a chance
    // of about 0.999^20000, or 2 in a billion.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its start";
    // Seeding again with the same number must restart the sequence, whatever was drawn in between.
    Random::InitState(7);
    uint32_t a = Random::NextU32();
    Random::InitState(7);
    EXPECT_EQ(Random::NextU32(), a);
}

TEST(RandomTest, PerlinNoiseStaysInUnitRangeAndIsSmooth) {
    // The uneven steps sample many fractional positions on both sides of zero, so negative
    // coordinates are covered too.
    for (float x = -5; x < 5; x += 0.137f)
        for (float y = -5; y < 5; y += 0.291f) {
            float n = Random::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            // Moving x by 0.001 may change the noise by less than 0.01, which rules out jumps
            // between neighbouring samples.
            ASSERT_LT(std::fabs(Random::PerlinNoise(x + 0.001f, y) - n), 0.01f);
        }
}

TEST(WallClockTest, FixedClockLocalDateAndLocaleFreeText) {
    WallClock::SetFixed(1767225599, 8 * 60);  // 2025-12-31 23:59:59 UTC, at UTC+8
    LocalDateTime t = WallClock::Now();
    // Eight hours on top of 23:59:59 cross midnight and the year, so a date taken from UTC would
    // still show 2025.
    EXPECT_EQ(WallClock::Format(t), "2026-01-01 07:59:59");
    EXPECT_EQ(WallClock::NowUnixSeconds(), 1767225599);
    auto parsed = WallClock::Parse("2026-01-01 07:59:59");
    ASSERT_TRUE(parsed.has_value());
    // The way back takes the offset off again: 07:59:59 less eight hours is 23:59:59 UTC on the
    // day before.
    EXPECT_EQ(WallClock::FromLocal(*parsed), 1767225599);
    EXPECT_FALSE(WallClock::Parse("01/01/2026 07:59").has_value());
    // The layout is right here but month 13 is out of range, so Parse has to check values as well
    // as shape.
    EXPECT_FALSE(WallClock::Parse("2026-13-01 00:00:00").has_value());
    WallClock::AdvanceFixed(1);
    EXPECT_EQ(WallClock::Now().year, 2026);
    WallClock::Reset();
    // Back on the real clock, this needs a machine whose date is past the end of 2025.
    EXPECT_GT(WallClock::NowUnixSeconds(), 1767225599);
}

namespace {
class FixedProbe : public Behaviour {
    TY_TYPE(FixedProbe)
public:
    // No step can produce -1, so a value left at -1 means FixedUpdate never ran.
    float dt = -1, t = -1;
    void FixedUpdate() override {
        dt = Time::deltaTime();
        t = Time::time();
    }
};
}  // namespace
TY_REGISTER(FixedProbe) {
    type.Base<Behaviour>();
}

TEST(TimeTest, FixedStepValuesInsideFixedUpdate) {
    Runtime rt;
    auto* probe = GameObject::Create("p")->AddComponent<FixedProbe>();
    rt.Advance(0.1, 1.0 / 60);  // six frames of 1/60 s: five steps of 0.02 s
    EXPECT_FLOAT_EQ(probe->dt, 0.02f);
    // The probe keeps what the last step saw: 5 * 0.02 = 0.1. Its deltaTime was the fixed step,
    // while the same call after the frame gives 1/60.
    EXPECT_NEAR(probe->t, 0.1, 1e-4);
    EXPECT_NEAR(Time::time(), 0.1, 1e-4);
    EXPECT_EQ(Time::frameCount(), 6u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
}

namespace {
// Counts the fixed steps it sees.
class StepCounter : public Behaviour {
    TY_TYPE(StepCounter)
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};
}  // namespace
TY_REGISTER(StepCounter) {
    type.Base<Behaviour>();
}

TEST(TimeTest, NamedScaleFactorsComposeAndEachLiftsOnlyItsOwn) {
    Runtime rt;
    struct Case {
        const char* what;
        std::function<void()> change;
        float scale;
    } cases[] = {
        {"base 0.5", [] { Time::SetTimeScale(0.5f); }, 0.5f},
        {"a factor multiplies the base", [] { Time::SetScaleFactor("slow", 0.5f); }, 0.25f},
        {"a second factor pauses", [] { Time::SetScaleFactor("pause", 0); }, 0},
        {"lifting the first keeps the pause", [] { Time::SetScaleFactor("slow", 1); }, 0},
        {"lifting the pause brings the base back", [] { Time::SetScaleFactor("pause", 1); }, 0.5f},
        {"a negative factor counts as 0", [] { Time::SetScaleFactor("odd", -2); }, 0},
        {"lifting the last factor and the base",
         [] {
             Time::SetScaleFactor("odd", 1);
             Time::SetTimeScale(1);
         },
         1},
    };
    // The rows share one clock and must run in this order, each building on the last: 0.5, then
    // 0.5 * 0.5 = 0.25, then 0.25 * 0 = 0. Lifting "slow" leaves 0.5 * 0 = 0, and lifting "pause"
    // leaves 0.5.
    for (const Case& c : cases) {
        c.change();
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scale) << c.what;
    }
    EXPECT_FLOAT_EQ(Time::ScaleFactor("never set"), 1);
    EXPECT_FLOAT_EQ(Time::ScaleFactor("pause"), 1) << "a factor of 1 is no factor";
}

TEST(TimeTest, ARequestedStepRunsExactlyOneFixedStepWhileStopped) {
    Runtime rt;
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    rt.Advance(0.1, 1.0 / 60);
    // Time has already run for 0.1 s, so the checks below compare against these readings and not
    // against zero.
    const int before = counter->steps;
    const double fixedBefore = rt.time().fixedTime, timeBefore = rt.time().time;
    Time::SetScaleFactor("pause", 0);
    rt.Advance(0.5, 1.0 / 60);
    EXPECT_EQ(counter->steps, before) << "nothing steps at scale 0";

    Time::RequestFixedStep();
    rt.Tick(1.0 / 60);
    EXPECT_EQ(counter->steps, before + 1);
    EXPECT_NEAR(rt.time().fixedTime - fixedBefore, 0.02, 1e-9);
    EXPECT_NEAR(rt.time().time - timeBefore, 0.02, 1e-9) << "the frame's game time is the step";
    EXPECT_FLOAT_EQ(rt.time().deltaTime, 0.02f);
    rt.Advance(0.5, 1.0 / 60);
    EXPECT_EQ(counter->steps, before + 1) << "one request, one step";

    // Requests add up instead of merging, but each frame takes just one. The third tick shows that
    // none is left over: one step from before plus these two makes before + 3.
    Time::RequestFixedStep();
    Time::RequestFixedStep();
    rt.Tick(1.0 / 60);
    rt.Tick(1.0 / 60);
    rt.Tick(1.0 / 60);
    EXPECT_EQ(counter->steps, before + 3) << "two requests: one step in each of the next two frames";

    Time::SetScaleFactor("pause", 1);
    Time::RequestFixedStep();  // while time runs: dropped
    const int running = counter->steps;
    // The single step is the ordinary one due after 0.02 s; had the request counted as well, there
    // would be two.
    rt.Tick(0.02);
    EXPECT_EQ(counter->steps, running + 1);
    Time::SetScaleFactor("pause", 0);
    rt.Tick(0.02);
    EXPECT_EQ(counter->steps, running + 1) << "a request made while running is not kept for later";
}
