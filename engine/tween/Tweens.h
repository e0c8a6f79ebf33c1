#pragma once
// The tween module: everything it offers, in one include.
//   Tween, Sequence          handles (Tween.h, Sequence.h)
//   Ease                     curves, default OutQuad (Ease.h)
//   DOMove, DOScale, ...     transform shortcuts (TransformTweens.h)
//   DOFade, DOColor, ...     sprite, flip-book, tile map and camera shortcuts (RenderTweens.h)
//   Tweens::To, ...          generic tweens on any value, delayed calls, sequences, kill by target
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Timers.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

class Tweens {
public:
    // A tween of any float, Vector2, Vector3 or Color read by `getter` and written by `setter`,
    // bound to `owner` (null: bound to nothing). Other modules add their shortcuts with it:
    //   Tweens::To(sprite, [s] { return s->color.a; }, [s](float a) { s->color.a = a; }, 0.0f, 0.3f)
    template <class V>
    static Tween To(Object* owner, std::type_identity_t<std::function<V()>> getter,
                    std::type_identity_t<std::function<void(V)>> setter, V endValue, float duration) {
        static_assert(std::is_same_v<V, float> || std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
                          std::is_same_v<V, Color>,
                      "tweens animate float, Vector2, Vector3 or Color");
        return Make(owner, std::move(getter), std::move(setter), endValue, duration);
    }
    // Calls `onValue` with a float going from `from` to `to`.
    static Tween Float(Object* owner, float from, float to, float duration,
                       std::function<void(float)> onValue);

    static Sequence NewSequence(Object* owner = nullptr);

    // Calls `fn` after `delay` seconds on the given clock, unless `owner` was destroyed. Unlike
    // engine::Invoke it gives a tween handle: kill it, wait for it, or put it in a sequence.
    static Tween DelayedCall(Object* owner, float delay, TimeClock clock, std::function<void()> fn);

    // Kills the tweens bound to `target` (or to a component of it when it is a game object),
    // including sequences that animate it; returns how many. Call it when pooling an object.
    static int Kill(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static size_t ActiveCount();

    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

private:
    static Tween Make(Object* owner, std::function<float()> g, std::function<void(float)> s, float to,
                      float d);
    static Tween Make(Object* owner, std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 to,
                      float d);
    static Tween Make(Object* owner, std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 to,
                      float d);
    static Tween Make(Object* owner, std::function<Color()> g, std::function<void(Color)> s, Color to,
                      float d);
};

}  // namespace engine
