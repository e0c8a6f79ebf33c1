/*
 * Builds the general-purpose tweens and forwards the global operations to the current runner. The
 * typed Make overloads meet in one template that wraps the getter and setter in a value tween,
 * while sequences and delayed calls launch their own cores with linear ease. Launching only queues
 * a tween, so settings and callbacks assigned right after it are in place before the runner's next
 * Update.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenFactory.h"

namespace engine {

namespace {
template <class V>
Tween MakeValue(Object* owner, std::function<V()> g, std::function<void(V)> s, V to, float d) {
    return detail::LaunchValue<V>(
        owner, std::move(g),
        [s = std::move(s)](const V& v) {
            // The wrapper itself is never empty, so an empty `s` has to be caught here; calling it
            // would throw std::bad_function_call.
            if (s) s(v);
        },
        to, d);
}
}  // namespace

Tween Tweens::Make(Object* o, std::function<float()> g, std::function<void(float)> s, float to, float d) {
    return MakeValue<float>(o, std::move(g), std::move(s), to, d);
}
Tween Tweens::Make(Object* o, std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 to,
                   float d) {
    return MakeValue<Vector2>(o, std::move(g), std::move(s), to, d);
}
Tween Tweens::Make(Object* o, std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 to,
                   float d) {
    return MakeValue<Vector3>(o, std::move(g), std::move(s), to, d);
}
Tween Tweens::Make(Object* o, std::function<Color()> g, std::function<void(Color)> s, Color to, float d) {
    return MakeValue<Color>(o, std::move(g), std::move(s), to, d);
}

Tween Tweens::Float(Object* owner, float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns the fixed `from`, so the start value does not depend on when the tween
    // captures it.
    return MakeValue<float>(
        owner, [from] { return from; }, std::move(onValue), to, duration);
}

Sequence Tweens::NewSequence(Object* owner) {
    return Sequence(detail::LaunchLinear(std::make_shared<detail::SequenceCore>(), owner, 0));
}

namespace {
// A tween with nothing to show: it only waits and then completes.
class WaitCore final : public detail::TweenCore {
protected:
    void Render(int, double) override {}
};
}  // namespace

Tween Tweens::DelayedCall(Object* owner, float delay, TimeClock clock, std::function<void()> fn) {
    // The wait is the tween's duration, not its `delay` field. A zero or negative wait becomes
    // duration 0 and completes on the first tick that plays it.
    auto core = detail::LaunchLinear(std::make_shared<WaitCore>(), owner, delay);
    // Setting the clock after launch is fine because StartClocks has recorded both times.
    core->unscaled = clock == TimeClock::Realtime;
    core->onComplete = std::move(fn);
    return Tween(core);
}

int Tweens::Kill(const Object* target, bool complete) {
    return TweenRunner::Current().Kill(target, complete);
}
void Tweens::KillAll(bool complete) {
    TweenRunner::Current().KillAll(complete);
}
bool Tweens::IsTweening(const Object* target) {
    return TweenRunner::Current().IsTweening(target);
}
size_t Tweens::ActiveCount() {
    return TweenRunner::Current().ActiveCount();
}
void Tweens::SetDefaultEase(Ease ease) {
    // Launch copies this value into each new tween, so tweens already made keep their ease.
    TweenRunner::Current().defaultEase = ease;
}
Ease Tweens::DefaultEase() {
    return TweenRunner::Current().defaultEase;
}

}  // namespace engine
