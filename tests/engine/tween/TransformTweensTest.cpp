// Transform shortcuts: which property each drives, shortest-way rotations, punches and shakes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Shortcuts are started on new transforms and their properties are sampled at known times. Plain
// moves, scales and turns use linear easing, so the value halfway through is the mean of start and
// end. Punches and shakes are instead sampled frame by frame and checked for bounds, shape and an
// exact return to the start. The random ones are seeded first to make the samples repeatable.
class TransformTweensTest : public ::testing::Test {
protected:
    // The parent's offset and scale make world and local values differ: local (1, 1, 0) becomes
    // world (10 + 2 * 1, 2 * 1, 0) = (12, 2, 0). A shortcut that drove the wrong space would miss
    // its expected values.
    Transform* Make() {
        Transform* parent = GameObject::Create("parent")->transform();
        parent->SetPosition({10, 0, 0});
        parent->SetLocalScale({2, 2, 1});
        Transform* t = GameObject::Create("t", parent)->transform();
        t->SetLocalPosition({1, 1, 0});
        return t;
    }
    Runtime rt;
};

// One row of the table: start makes a tween of 1 s, read fetches the property it should drive, and
// half and end are the values expected at 0.5 s and after the finish. All three axes are compared,
// so a shortcut that disturbs another axis fails too.
struct ShortcutCase {
    const char* name;
    std::function<Tween(Transform*)> start;
    std::function<Vector3(Transform*)> read;
    Vector3 half;
    Vector3 end;
};

TEST_F(TransformTweensTest, EachShortcutDrivesItsOwnProperty) {
    // For example, DOMove starts at world (12, 2, 0) and ends at (20, 4, 0), so half is (16, 3,
    // 0). DOMoveX takes x from 12 to 0 and must leave y at 2.
    const ShortcutCase cases[] = {
        {"DOMove",
         [](Transform* t) {
             return DOMove(t, {20, 4, 0}, 1);
         },
         [](Transform* t) { return t->position(); },
         {16, 3, 0},
         {20, 4, 0}},
        {"DOMoveX",
         [](Transform* t) { return DOMoveX(t, 0, 1); },
         [](Transform* t) { return t->position(); },
         {6, 2, 0},
         {0, 2, 0}},
        {"DOMoveY",
         [](Transform* t) { return DOMoveY(t, 0, 1); },
         [](Transform* t) { return t->position(); },
         {12, 1, 0},
         {12, 0, 0}},
        {"DOLocalMove",
         [](Transform* t) {
             return DOLocalMove(t, {3, -1, 0}, 1);
         },
         [](Transform* t) { return t->localPosition(); },
         {2, 0, 0},
         {3, -1, 0}},
        {"DOLocalMoveX",
         [](Transform* t) { return DOLocalMoveX(t, 5, 1); },
         [](Transform* t) { return t->localPosition(); },
         {3, 1, 0},
         {5, 1, 0}},
        {"DOLocalMoveY",
         [](Transform* t) { return DOLocalMoveY(t, 5, 1); },
         [](Transform* t) { return t->localPosition(); },
         {1, 3, 0},
         {1, 5, 0}},
        {"DOScale uniform",
         [](Transform* t) { return DOScale(t, 3, 1); },
         [](Transform* t) { return t->localScale(); },
         {2, 2, 2},
         {3, 3, 3}},
        {"DOScale vector",
         [](Transform* t) {
             // Going from 1 to -1 passes through 0 at the midpoint, so a mirrored scale is
             // interpolated like other numbers.
             return DOScale(t, Vector3{-1, 2, 1}, 1);
         },
         [](Transform* t) { return t->localScale(); },
         {0, 1.5f, 1},
         {-1, 2, 1}},
        {"DOScaleX",
         [](Transform* t) { return DOScaleX(t, 0, 1); },
         [](Transform* t) { return t->localScale(); },
         {0.5f, 1, 1},
         {0, 1, 1}},
        {"DOScaleY",
         [](Transform* t) { return DOScaleY(t, 2, 1); },
         [](Transform* t) { return t->localScale(); },
         {1, 1.5f, 1},
         {1, 2, 1}},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = Make();
        c.start(t).SetEase(Ease::Linear);
        rt.Advance(0.5, 0.05);
        Vector3 half = c.read(t);
        EXPECT_NEAR(half.x, c.half.x, 1e-4f);
        EXPECT_NEAR(half.y, c.half.y, 1e-4f);
        EXPECT_NEAR(half.z, c.half.z, 1e-4f);
        // Brings the total to 1.1 s, beyond the 1 s duration, so the end value is in place.
        rt.Advance(0.6, 0.05);
        Vector3 end = c.read(t);
        EXPECT_NEAR(end.x, c.end.x, 1e-5f);
        EXPECT_NEAR(end.y, c.end.y, 1e-5f);
        EXPECT_NEAR(end.z, c.end.z, 1e-5f);
    }
}

// Angles are in degrees. The half field is the raw z at the midpoint, which tells the direction of
// the turn; the end angle alone could not, since both ways round finish facing the same way.
struct RotateCase {
    float from;
    float to;
    RotateMode mode;
    float half;
};

TEST_F(TransformTweensTest, LocalZRotationTakesTheShortestWayUnlessAskedNotTo) {
    // Fast from 350 to 10 turns +20, towards 370, so the midpoint is 360. Fast from 0 to 270 turns
    // -90, so it is -45. FastBeyond360 uses the numbers as given: 0 to 720 passes 360, and 90 to
    // -90 passes 0.
    const RotateCase cases[] = {
        {350, 10, RotateMode::Fast, 360},        {10, 350, RotateMode::Fast, 0},
        {0, 270, RotateMode::Fast, -45},         {0, 720, RotateMode::FastBeyond360, 360},
        {90, -90, RotateMode::FastBeyond360, 0},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Transform* t = GameObject::Create("r")->transform();
        t->SetLocalEulerAngles({0, 0, c.from});
        DOLocalRotateZ(t, c.to, 1, c.mode).SetEase(Ease::Linear);
        rt.Advance(0.5, 0.05);
        EXPECT_NEAR(t->localEulerAngles().z, c.half, 1e-3f);
        rt.Advance(0.6, 0.05);
        // Compared as a difference of angles because a shortest turn may stop on an equivalent
        // number, such as 370 for a target of 10.
        EXPECT_NEAR(Mathf::DeltaAngle(t->localEulerAngles().z, c.to), 0, 1e-3f);
    }
}

TEST_F(TransformTweensTest, EulerRotationKeepsTheOtherAxesAndTurnsAboutX) {
    Transform* t = GameObject::Create("r")->transform();
    t->SetLocalEulerAngles({0, 0, 30});
    // A half turn is equally long both ways; the check below expects the positive one, passing 90.
    // Giving z its current 30 as the target must keep it still.
    DOLocalRotate(t, Vector3{180, 0, 30}, 1).SetEase(Ease::Linear);
    rt.Advance(0.5, 0.05);
    EXPECT_NEAR(t->localEulerAngles().x, 90, 1e-3f);
    EXPECT_NEAR(t->localEulerAngles().z, 30, 1e-3f);

    Transform* w = GameObject::Create("w")->transform();
    // This object has no parent, so its world and local rotation agree.
    DORotateZ(w, 90, 1).SetEase(Ease::Linear);
    rt.Advance(1.1, 0.05);
    EXPECT_NEAR(w->eulerAngles().z, 90, 1e-3f);
}

TEST_F(TransformTweensTest, PunchScaleSwingsBothWaysAndSettlesExactlyOnTheStart) {
    Transform* t = GameObject::Create("p")->transform();
    t->SetLocalScale({1, 1, 1});
    // With a strength of 0.5 on a scale of 1, the peak may not pass 1.5. The 25 frames of 0.02 s
    // below cover the whole 0.5 s, so the last one must restore the start exactly.
    DOPunchScale(t, Vector3{0.5f, 0.5f, 0}, 0.5f, 10, 1);
    float high = 1, low = 1;
    for (int i = 0; i < 25; ++i) {
        rt.Tick(0.02);
        high = std::max(high, t->localScale().x);
        low = std::min(low, t->localScale().x);
    }
    EXPECT_GT(high, 1.35f);
    EXPECT_LE(high, 1.5f);
    EXPECT_LT(low, 0.9f);
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));

    // Without elasticity it never dips below the start.
    Transform* u = GameObject::Create("q")->transform();
    DOPunchScale(u, Vector3{0.5f, 0.5f, 0}, 0.5f, 10, 0);
    float lowU = 1;
    for (int i = 0; i < 25; ++i) {
        rt.Tick(0.02);
        lowU = std::min(lowU, u->localScale().x);
    }
    EXPECT_GE(lowU, 1.0f);
}

// Plays one seeded shake of 1 s and returns the local position after each of its 50 frames, so the
// last sample is the finished state. The seed is set just before the shake is made, which lets
// runs with equal arguments be compared sample by sample.
std::vector<Vector3> ShakeSamples(Runtime& rt, uint64_t seed, float randomness, bool fadeOut) {
    Random::InitState(seed);
    Transform* t = GameObject::Create("s")->transform();
    t->SetLocalPosition({5, 5, 0});
    DOShakePosition(t, 1, Vector3{0.3f, 0.2f, 0}, 20, randomness, fadeOut);
    std::vector<Vector3> out;
    for (int i = 0; i < 50; ++i) {
        rt.Tick(0.02);
        out.push_back(t->localPosition());
    }
    return out;
}

TEST_F(TransformTweensTest, ShakeStaysWithinStrengthEndsOnTheStartAndRepeatsWithASeed) {
    // The two runs with seed 7 happen at different times on the same clock, so their equality also
    // shows that a shake doesn't depend on when it starts.
    std::vector<Vector3> a = ShakeSamples(rt, 7, 90, true);
    std::vector<Vector3> b = ShakeSamples(rt, 7, 90, true);
    std::vector<Vector3> c = ShakeSamples(rt, 8, 90, true);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float largest = 0;
    for (const Vector3& p : a) {
        // The small slack covers rounding from adding an offset to 5 and taking it off again.
        EXPECT_LE(std::fabs(p.x - 5), 0.3f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - 5), 0.2f + 1e-5f);
        EXPECT_EQ(p.z, 0);
        largest = std::max(largest, std::fabs(p.x - 5));
    }
    // Guards against a shake that passes the bounds by hardly moving.
    EXPECT_GT(largest, 0.1f);
    EXPECT_EQ(a.back(), (Vector3{5, 5, 0}));
    // Fading out: the last quarter moves less than the first.
    auto spread = [&](size_t from, size_t to) {
        float m = 0;
        for (size_t i = from; i < to; ++i) m = std::max(m, Vector3::Distance(a[i], {5, 5, 0}));
        return m;
    };
    // Compares the largest distance in the last 12 samples with that in the first 12, as single
    // samples may be near the centre at either end.
    EXPECT_LT(spread(38, 50), spread(0, 12));
}

TEST_F(TransformTweensTest, ShakeWithoutRandomnessSwingsOnOneLine) {
    std::vector<Vector3> s = ShakeSamples(rt, 3, 0, false);
    // Every offset lies on the line through the start along the first offset's direction.
    Vector3 dir = s[2] - Vector3{5, 5, 0};
    for (const Vector3& p : s) {
        Vector3 o = p - Vector3{5, 5, 0};
        // Dividing by the strengths puts both axes on one scale; the cross product of two parallel
        // vectors is then 0. For o = (0.15, 0.1) and dir = (0.3, 0.2) it is 0.5 * 1 - 0.5 * 1 = 0.
        // A swing to the opposite side or a zero offset passes as well.
        float cross = (o.x / 0.3f) * (dir.y / 0.2f) - (o.y / 0.2f) * (dir.x / 0.3f);
        EXPECT_NEAR(cross, 0, 1e-3f);
    }
}

}  // namespace
