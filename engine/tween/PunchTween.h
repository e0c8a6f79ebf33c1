#pragma once
// Punch: the value springs towards start + punch and swings back and forth around its start
// value, dying away to exactly the start value at the end (a button press, a hit flinch).
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

class PunchTween : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    Vector3 punch{};
    int vibrato = 10;      // half swings per second (at least one)
    float elasticity = 1;  // 0: never passes the start value backwards; 1: swings as far back

protected:
    void Begin() override;
    void Render(int loop, double local) override;

private:
    Vector3 base_{};
    int halfSwings_ = 1;
};

}  // namespace engine::detail
