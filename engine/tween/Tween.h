#pragma once
// Tween: a handle to a running animation of some value over time (a move, a fade, a sequence,
// a delayed call). Handles are cheap to copy; an empty handle ignores every call. Settings chain:
//
//   engine::DOScale(button, 1.2f, 0.15f).SetEase(engine::Ease::OutBack).OnComplete([] { ... });
//
// A tween starts by itself on the next frame of its clock (after its delay), reads its start
// value then, and is dropped by the runner once it completes or is killed. Every tween is bound
// to its target object (and to any object passed to BindTo): when one of them is destroyed, the
// tween dies silently and none of its callbacks run again.
#include <functional>
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Timers.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // --- settings (before the tween starts) ---
    Tween& SetEase(Ease ease);
    // Back: overshoot (default 1.70158). Elastic: amplitude (below 1 counts as 1).
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    // Elastic: amplitude and period (a fraction of the duration, default 0.3).
    Tween& SetEase(Ease ease, float amplitude, float period);
    // A custom curve from normalised time to progress.
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // loops: how many times to play (-1: until killed). The delay applies once, before the first.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on real time, so it keeps going at time scale 0 (pause menus, adverts).
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetUpdate(TimeClock clock) { return SetUpdate(clock == TimeClock::Realtime); }
    // The end value is a change from the start value.
    Tween& SetRelative(bool relative = true);
    // Plays from the given end value back to the current value; the target jumps to the given
    // value now.
    Tween& From();
    // Also dies with `owner` (the behaviour that started it, say).
    Tween& BindTo(Object* owner);

    // --- callbacks; none runs once a bound object is destroyed ---
    Tween& OnStart(std::function<void()> fn);         // after the delay, before the first update
    Tween& OnUpdate(std::function<void()> fn);        // after every update
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop
    Tween& OnComplete(std::function<void()> fn);      // once, at the end of the last loop

    // --- control ---
    // Stops the tween. With complete, it first jumps to its end value and runs its remaining
    // callbacks (a sequence runs the callbacks it has not passed yet, in order).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Plays again from the start value (also after it completed).
    void Restart();

    // --- state ---
    bool IsValid() const { return core_ != nullptr; }
    // Not yet completed nor killed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds since the tween was made on its clock, delay included.
    float Elapsed() const;
    // Duration of one loop, or of all of them with the delay.
    float Duration(bool includeLoopsAndDelay = false) const;
    int CompletedLoops() const;

    // co_await tween.WaitForCompletion(): resumes once the tween completed or was killed.
    detail::WaitAwaiter WaitForCompletion() const;

    detail::TweenCore* core() const { return core_.get(); }
    const std::shared_ptr<detail::TweenCore>& shared() const { return core_; }
    bool operator==(const Tween& o) const { return core_ == o.core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
