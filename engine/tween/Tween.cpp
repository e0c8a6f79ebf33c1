/*
 * Forwards the calls on a tween handle to the core that its copies share, so a setting made
 * through one copy holds for all of them. Setters store values for the core to use when it plays,
 * while Kill(), Restart() and From() act at once. An empty handle ignores settings and reports
 * neutral values.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease.ease = ease;
        // Drops a curve set earlier, so the latest SetEase() call decides. Overshoot and period
        // keep their earlier values.
        core_->ease.custom = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    if (core_) {
        SetEase(ease);
        core_->ease.overshootOrAmplitude = overshootOrAmplitude;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (core_) {
        SetEase(ease, amplitude);
        core_->ease.period = period;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (core_) core_->ease.custom = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count becomes -1 (endless) and 0 becomes 1, so -3 gives -1 and 3 stays 3.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->SetRelative(relative);
    return *this;
}

Tween& Tween::From() {
    if (core_) core_->ApplyFromNow();
    return *this;
}

Tween& Tween::BindTo(Object* owner) {
    // Adds to the links already there; earlier bindings stay in force.
    if (core_ && owner) core_->links.emplace_back(owner);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

void Tween::Pause() {
    if (core_) core_->paused = true;
}

void Tween::Play() {
    if (core_) core_->paused = false;
}

void Tween::Restart() {
    // A killed tween cannot be brought back, but a completed one can.
    if (!core_ || core_->IsKilled()) return;
    if (core_->nested) {
        Log::Warning("Tween: a tween inside a sequence follows its sequence and cannot restart alone");
        return;
    }
    core_->Rewind();
    core_->paused = false;
    // A tween the runner has dropped must be handed to it again, while one still queued must not
    // be added twice. Without a runtime there is no runner to ask.
    if (!core_->queued && Runtime::TryCurrent()) TweenRunner::Current().Add(core_);
}

bool Tween::IsActive() const {
    return core_ && core_->IsActive();
}
bool Tween::IsPlaying() const {
    return IsActive() && !core_->paused;
}
bool Tween::IsComplete() const {
    return core_ && core_->IsComplete();
}
float Tween::Elapsed() const {
    return core_ ? static_cast<float>(core_->Elapsed()) : 0.0f;
}

float Tween::Duration(bool includeLoopsAndDelay) const {
    if (!core_) return 0;
    return includeLoopsAndDelay ? static_cast<float>(core_->FullDuration()) : core_->duration;
}

int Tween::CompletedLoops() const {
    return core_ ? core_->CompletedLoops() : 0;
}

detail::WaitAwaiter Tween::WaitForCompletion() const {
    std::shared_ptr<detail::TweenCore> core = core_;
    // The lambda holds its own share of the core, so the wait outlives the handle. An empty handle
    // meets the condition from the outset, and a paused tween keeps the caller waiting.
    return WaitUntil([core] { return !core || !core->IsActive(); });
}

}  // namespace engine
