/*
 * Plays child tweens and callbacks along one timeline by cutting each forward move into steps at
 * the moments where something starts, ends or fires. Items are collected before the start, and
 * each change recomputes duration from End(). Once running, Render() lists the stops between
 * shown_ and the new time and hands them to StepTo() one by one. A new loop rewinds the children
 * and sets shown_ back to -1, so the whole timeline is passed again.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::detail {

bool SequenceCore::CanAdd(const char* what) const {
    if (HasStarted() || !IsActive()) {
        Log::Warning(std::string("Sequence: cannot add ") + what + " after the sequence started");
        return false;
    }
    return true;
}

bool SequenceCore::AddChild(const std::shared_ptr<TweenCore>& child, double at) {
    if (!child || !CanAdd("a tween")) return false;
    if (child.get() == this || child->nested || child->HasStarted() || !child->IsActive()) {
        Log::Warning("Sequence: a tween can join one sequence only, before it starts");
        return false;
    }
    // Contains() searches nested sequences at every depth, so indirect cycles are refused too. In
    // a cycle LinksAlive() would recurse without end and the shared pointers would keep each other
    // alive.
    if (auto* seq = dynamic_cast<SequenceCore*>(child.get()); seq && seq->Contains(this)) {
        Log::Warning("Sequence: cannot nest a sequence inside itself");
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("Sequence: a tween inside a sequence cannot loop forever; it plays once");
        child->loops = 1;
    }
    // Marks the child as taken: a later AddChild() refuses it, and Tween::Restart() will not
    // restart it alone.
    child->nested = true;
    children_.push_back({child, std::max(0.0, at)});
    lastInsert = std::max(0.0, at);
    duration = static_cast<float>(End());
    return true;
}

bool SequenceCore::AddCallback(std::function<void()> fn, double at) {
    if (!CanAdd("a callback")) return false;
    callbacks_.push_back({std::move(fn), std::max(0.0, at)});
    lastInsert = std::max(0.0, at);
    duration = static_cast<float>(End());
    return true;
}

void SequenceCore::Shift(double seconds) {
    if (!CanAdd("an item") || seconds <= 0) return;
    for (auto& c : children_) c.start += seconds;
    for (auto& cb : callbacks_) cb.time += seconds;
    // Intervals are not items, so their end must move as well. A trailing interval that ended at
    // 1.0 ends at 1.5 after a shift of 0.5.
    minEnd_ += seconds;
    duration = static_cast<float>(End());
}

void SequenceCore::Extend(double endTime) {
    if (!CanAdd("an interval")) return;
    minEnd_ = std::max(minEnd_, endTime);
    duration = static_cast<float>(End());
}

double SequenceCore::End() const {
    double end = minEnd_;
    for (const auto& c : children_) end = std::max(end, c.start + c.tween->FullDuration());
    for (const auto& cb : callbacks_) end = std::max(end, cb.time);
    return end;
}

bool SequenceCore::LinksAlive() const {
    if (!TweenCore::LinksAlive()) return false;
    // A killed child no longer ties the sequence to its target, but one that has completed still
    // does.
    for (const auto& c : children_)
        if (!c.tween->IsKilled() && !c.tween->LinksAlive()) return false;
    return true;
}

bool SequenceCore::References(const Object* target) const {
    if (TweenCore::References(target)) return true;
    return std::any_of(children_.begin(), children_.end(),
                       [&](const Child& c) { return c.tween->References(target); });
}

bool SequenceCore::Contains(const TweenCore* tween) const {
    for (const auto& c : children_) {
        if (c.tween.get() == tween) return true;
        if (auto* seq = dynamic_cast<const SequenceCore*>(c.tween.get()); seq && seq->Contains(tween))
            return true;
    }
    return false;
}

void SequenceCore::Begin() {
    // Children may have changed their delay or loops after they were added.
    duration = static_cast<float>(End());
}

void SequenceCore::Render(int /*loop*/, double local) {
    double prev = shown_;
    // The timeline moves forward only; going back takes RewindChildren(), which resets shown_.
    if (local < prev) return;
    std::vector<double> stops;
    auto consider = [&](double t) {
        if (t > prev + kTimeEpsilon && t < local - kTimeEpsilon) stops.push_back(t);
    };
    // Example: shown_ is 0.1, local is 0.5, a tween ends at 0.3 and a callback and a second tween
    // sit at 0.3. The stops are 0.3 and 0.5: the first step completes the tween, fires the
    // callback and begins the second tween at 0, and the next step moves it to 0.2.
    for (const auto& c : children_) {
        consider(c.start);
        consider(c.start + c.tween->FullDuration());
    }
    for (const auto& cb : callbacks_) consider(cb.time);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    stops.push_back(local);
    for (double at : stops) {
        StepTo(prev, at);
        // A callback or a completion may have killed the sequence, and then the remaining stops
        // must not play.
        if (!IsActive()) return;
        prev = at;
    }
}

// One step of the timeline from `prev` to `at`: running children move first (their completions
// fire), then the callbacks due in this step, then the children that begin here, so a callback
// placed before a tween can set up what that tween starts from.
void SequenceCore::StepTo(double prev, double at) {
    shown_ = at;
    for (size_t i = 0; i < children_.size(); ++i) {
        Child c = children_[i];
        if (c.start <= prev + kTimeEpsilon && c.tween->IsActive()) c.tween->GoTo(at - c.start);
        if (!IsActive()) return;
    }
    for (size_t i = 0; i < callbacks_.size(); ++i) {
        double t = callbacks_[i].time;
        // The window excludes prev and includes at, with the same tolerance on both ends. A
        // callback on a stop therefore fires in the step that reaches it and not again in the
        // next.
        if (t > prev + kTimeEpsilon && t <= at + kTimeEpsilon) {
            auto fn = callbacks_[i].fn;
            if (!Fire(fn) || !IsActive()) return;
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        Child c = children_[i];
        if (c.start > prev + kTimeEpsilon && c.start <= at + kTimeEpsilon && c.tween->IsActive())
            c.tween->GoTo(std::max(0.0, at - c.start));
        if (!IsActive()) return;
    }
}

void SequenceCore::OnLoopStart(int /*loop*/) {
    RewindChildren();
}

void SequenceCore::RewindChildren() {
    // Last to first, so where two children drive the same value, the earlier one is rewound after
    // the later and has the last word.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) it->tween->Rewind();
    // Must lie before 0: with 0 here, items placed at time 0 would count as already passed in
    // StepTo().
    shown_ = -1;
}

}  // namespace engine::detail
