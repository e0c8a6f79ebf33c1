#pragma once
// Shake: the value jumps between random offsets around its start value and comes back to it
// exactly at the end. The offsets are drawn from engine::Random when the shake starts, so a seeded
// run shakes the same way every time.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {
class Object;
}

namespace engine::detail {

class ShakeTween : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    Vector3 strength{1, 1, 0};  // largest offset on each axis
    int vibrato = 10;           // direction changes per second
    float randomness = 90;      // degrees: 0 swings back and forth on one line, 180 goes anywhere
    bool fadeOut = true;        // the offsets shrink to nothing over the duration

protected:
    void Begin() override;
    void Render(int loop, double local) override;

private:
    Vector3 base_{};
    std::vector<Vector3> points_;  // offsets at equal steps; the first and last are zero
};

// Starts a shake of the value behind getter and setter, bound to `owner`.
Tween StartShake(Object* owner, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                 float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut);

}  // namespace engine::detail
