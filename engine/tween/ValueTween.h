#pragma once
// A tween of one value read and written through a getter and a setter: floats, 2D and 3D
// vectors and colours. Every shortcut (move, scale, rotate, fade, colour) is one of these.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// Interpolation that lands exactly on `b` at t = 1 and on `a` at t = 0.
inline float LerpExact(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
inline Vector2 LerpExact(Vector2 a, Vector2 b, float t) {
    return {LerpExact(a.x, b.x, t), LerpExact(a.y, b.y, t)};
}
inline Vector3 LerpExact(Vector3 a, Vector3 b, float t) {
    return {LerpExact(a.x, b.x, t), LerpExact(a.y, b.y, t), LerpExact(a.z, b.z, t)};
}
inline Color LerpExact(Color a, Color b, float t) {
    return {LerpExact(a.r, b.r, t), LerpExact(a.g, b.g, t), LerpExact(a.b, b.b, t), LerpExact(a.a, b.a, t)};
}
inline Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color operator*(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

template <class V>
class ValueTween : public TweenCore {
public:
    std::function<V()> getter;
    std::function<void(const V&)> setter;
    V endValue{};
    bool relative = false;  // endValue is a change from the start value
    bool isFrom = false;    // play from endValue to the current value
    // Adjusts the captured ends (rotations take the shortest way here).
    std::function<void(V& from, V& to)> adjust;

    V From() const { return from_; }
    V To() const { return to_; }

    void SetRelative(bool value) override { relative = value; }
    void SetFrom(bool value) override { isFrom = value; }
    void ApplyFromNow() override {
        isFrom = true;
        if (captured_ || !LinksAlive()) return;
        EnsureCaptured();
        Render(0, 0);
    }

protected:
    void Begin() override {
        V current = getter ? getter() : V{};
        V given = relative ? current + endValue : endValue;
        from_ = isFrom ? given : current;
        to_ = isFrom ? current : given;
        if (adjust) adjust(from_, to_);
    }

    void Render(int loop, double local) override {
        double t = duration > 0 ? local / duration : 1.0;
        if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
        float e = EvaluateEase(ease, static_cast<float>(t));
        V value = LerpExact(from_, to_, e);
        if (loopType == LoopType::Incremental && loop > 0)
            value = value + (to_ - from_) * static_cast<float>(loop);
        if (setter) setter(value);
    }

private:
    V from_{}, to_{};
};

}  // namespace engine::detail
