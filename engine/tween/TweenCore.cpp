/*
 * Moves one tween along its timeline and fires its callbacks on the way. Tick turns the two clocks
 * into a time step and passes the new position to GoTo, which waits out the delay, captures the
 * start value once, and then renders loop by loop up to that position. Killing with completion
 * takes the same path, so skipped loops still report their steps. User callbacks go through Fire,
 * which checks the bound objects first, and since a callback may kill or rewind the tween, its
 * state is tested again after each one.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::detail {

bool IsDying(const Object* obj) {
    if (!obj || obj->IsDestroyRequested()) return true;
    const GameObject* go = dynamic_cast<const GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<const Component*>(obj)) go = c->gameObject();
    // A destroy request on an ancestor counts for everything below it, so the walk goes up to the
    // root.
    for (; go; go = go->ParentObject())
        if (go->IsDestroyRequested()) return true;
    return false;
}

void TweenCore::StartClocks() {
    const TimeState& s = Time::State();
    lastGame_ = s.time;
    lastReal_ = s.unscaledTime;
}

void TweenCore::Tick(double gameNow, double realNow) {
    double dt = unscaled ? realNow - lastReal_ : gameNow - lastGame_;
    // Both clocks are stored even while paused, so resuming or switching `unscaled` does not count
    // the time that passed meanwhile.
    lastGame_ = gameNow;
    lastReal_ = realNow;
    if (!IsActive() || paused) return;
    if (!LinksAlive()) {
        killed_ = true;
        return;
    }
    GoTo(elapsed_ + std::max(0.0, dt));
}

double TweenCore::FullDuration() const {
    if (loops < 0 && duration > 0) return INFINITY;
    return delay + static_cast<double>(duration) * std::max(1, loops);
}

bool TweenCore::LinksAlive() const {
    for (const auto& link : links)
        if (IsDying(link.Target())) return false;
    return true;
}

bool TweenCore::References(const Object* target) const {
    if (!target) return false;
    for (const auto& link : links) {
        const Object* o = link.Target();
        if (o == target) return true;
        if (auto* c = dynamic_cast<const Component*>(o); c && c->gameObject() == target) return true;
    }
    return false;
}

bool TweenCore::Fire(const std::function<void()>& fn) {
    if (!LinksAlive()) {
        killed_ = true;
        return false;
    }
    if (fn) {
        auto call = fn;  // the callback may replace itself while it runs
        call();
    }
    return !killed_;
}

void TweenCore::EnsureCaptured() {
    if (captured_) return;
    captured_ = true;
    Begin();
}

void TweenCore::GoTo(double position) {
    if (!IsActive()) return;
    elapsed_ = std::max(elapsed_, position);
    if (elapsed_ + kTimeEpsilon < delay) return;  // still waiting
    EnsureCaptured();
    if (!startFired_) {
        startFired_ = true;
        if (!Fire(onStart) || !IsActive()) return;
    }
    const double d = duration;
    // Here -1 means no last loop.
    const int total =
        finishAtLoop_ >= 0 ? finishAtLoop_ + 1 : (d <= 0 ? 1 : (loops < 0 ? -1 : std::max(1, loops)));
    const double p = std::max(0.0, elapsed_ - delay);
    int target = loop_;
    double local = 0;
    bool finish = false;
    if (d <= 0) {
        finish = true;
    } else if (total > 0 && p + kTimeEpsilon >= d * total) {
        target = total - 1;
        local = d;
        finish = true;
    } else {
        // With a duration of 0.5, three loops and no delay, a jump to 1.2 gives floor(2.4) = 2, so
        // the target is loop 2 at local time 0.2, after loops 0 and 1 are shown at their ends.
        double q = std::floor((p + kTimeEpsilon) / d);
        target = static_cast<int>(std::min(q, static_cast<double>(INT_MAX - 1)));
        local = std::clamp(p - target * d, 0.0, d);
    }
    while (loop_ < target) {
        Render(loop_, d);
        if (!IsActive() || !Fire(onStepComplete) || !IsActive()) return;
        ++loop_;
        OnLoopStart(loop_);
        if (!IsActive()) return;
    }
    Render(loop_, local);
    if (!IsActive() || !Fire(onUpdate) || !IsActive() || !finish) return;
    complete_ = true;
    // Rewind clears `complete_`, which is how a restart inside the step callback is noticed;
    // onComplete is then skipped.
    if (!Fire(onStepComplete) || !complete_) return;  // a callback may have restarted it
    Fire(onComplete);
}

void TweenCore::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && LinksAlive()) {
        finishAtLoop_ = loops < 0 ? loop_ : std::max(1, loops) - 1;
        // A delay of 1, a duration of 2 and three loops give 1 + 2 * 3 = 7.
        GoTo(delay + static_cast<double>(std::max(0.0f, duration)) * (finishAtLoop_ + 1));
    }
    killed_ = true;
}

void TweenCore::Rewind() {
    if (killed_) return;
    // Without a captured start value there is nothing to show. The start flag stays set, so
    // onStart does not fire again.
    if (captured_) ShowStart();
    elapsed_ = 0;
    loop_ = 0;
    complete_ = false;
    finishAtLoop_ = -1;
}

}  // namespace engine::detail
