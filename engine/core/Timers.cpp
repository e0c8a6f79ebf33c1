#include "engine/core/Timers.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

TimerId Invoke(Object* owner, float delaySeconds, TimeClock clock, std::function<void()> fn) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt || !fn) return {};
    double now = clock == TimeClock::Game ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
    return rt->timers().Add(owner, now + std::max(0.0f, delaySeconds), clock, std::move(fn));
}

void CancelInvoke(TimerId id) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->timers().Cancel(id);
}

void CancelInvokes(const Object* owner) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->timers().CancelOwner(owner);
}

bool IsInvokePending(TimerId id) {
    Runtime* rt = Runtime::TryCurrent();
    return rt && rt->timers().IsPending(id);
}

TimerId TimerQueue::Add(Object* owner, double due, TimeClock clock, std::function<void()> fn) {
    Timer t{++nextId_, Ref<Object>(owner), owner != nullptr, due, clock, std::move(fn)};
    timers_.push_back(std::move(t));
    return TimerId{nextId_};
}

void TimerQueue::Cancel(TimerId id) {
    if (running_.count(id.value)) cancelledDuringRun_.insert(id.value);
    std::erase_if(timers_, [&](const Timer& t) { return t.id == id.value; });
}

void TimerQueue::CancelOwner(const Object* owner) {
    if (!owner) return;
    for (auto& [id, o] : runningOwners_)
        if (o == owner) cancelledDuringRun_.insert(id);
    std::erase_if(timers_, [&](const Timer& t) { return t.owned && t.owner.Target() == owner; });
}

bool TimerQueue::IsPending(TimerId id) const {
    if (running_.count(id.value) && !cancelledDuringRun_.count(id.value)) return true;
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id.value; });
}

void TimerQueue::Run(double gameTime, double realTime) {
    auto isDue = [&](const Timer& t) { return t.due <= (t.clock == TimeClock::Game ? gameTime : realTime); };
    // Most frames nothing is due and no owner died: a look over the calls, none of them moved.
    if (std::none_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return (t.owned && !t.owner) || isDue(t); }))
        return;
    // Calls made while running go to the next pass; due ones run in due order, then creation order.
    // The others stay where they are, closing up in order.
    std::vector<Timer> due;
    size_t kept = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.owned && !t.owner) continue;  // owner destroyed: the call dies with it
        if (isDue(t)) {
            due.push_back(std::move(t));
            continue;
        }
        if (kept != i) timers_[kept] = std::move(t);
        ++kept;
    }
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(kept), timers_.end());
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (auto& t : due) {
        running_.insert(t.id);
        if (t.owned) runningOwners_.emplace_back(t.id, t.owner.Target());
    }
    for (auto& t : due) {
        if (t.owned && !t.owner) continue;
        // A call cancelled by an earlier call in this pass must not run.
        if (cancelledDuringRun_.count(t.id)) continue;
        t.fn();
    }
    cancelledDuringRun_.clear();
    running_.clear();
    runningOwners_.clear();
}

}  // namespace engine
