#pragma once
// Helpers that make a tween core with the runner's defaults and start playing it. For the tween
// module and the modules that add shortcuts for their own components.
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTween.h"

namespace engine::detail {

// Sets the duration, the binding and the default ease, then hands the tween to the runner.
template <class Core>
std::shared_ptr<Core> Launch(std::shared_ptr<Core> core, Object* owner, float duration) {
    TweenRunner& runner = TweenRunner::Current();
    core->duration = duration > 0 ? duration : 0;
    core->ease.ease = runner.defaultEase;
    if (owner) core->links.emplace_back(owner);
    runner.Add(core);
    return core;
}

// Launch for tweens that shape their own timing (shakes, punches, sequences, waits): linear unless
// an ease is set afterwards.
template <class Core>
std::shared_ptr<Core> LaunchLinear(std::shared_ptr<Core> core, Object* owner, float duration) {
    Launch(core, owner, duration)->ease.ease = Ease::Linear;
    return core;
}

template <class V, class Get, class Set>
Tween LaunchValue(Object* owner, Get&& getter, Set&& setter, V endValue, float duration) {
    auto core = std::make_shared<ValueTween<V>>();
    core->getter = std::forward<Get>(getter);
    core->setter = std::forward<Set>(setter);
    core->endValue = endValue;
    return Tween(Launch(std::move(core), owner, duration));
}

}  // namespace engine::detail
