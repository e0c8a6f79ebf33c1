/*
 * Holds the list of playing tweens and ticks each of them once per Update. Finished, killed and
 * nested tweens stay in the list until the sweep at the end of Update, so the queries and kills
 * filter them out themselves. Callbacks can add tweens at nearly any point, and the loops that run
 * them are built to survive a growing list.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenRunner& TweenRunner::Current() {
    return Runtime::Current().GetOrCreateSubsystem<TweenRunner>();
}

void TweenRunner::Add(const std::shared_ptr<detail::TweenCore>& tween) {
    // The `queued` flag keeps a tween from being listed twice, which would tick it twice per
    // frame.
    if (!tween || tween->queued || tween->nested) return;
    tween->queued = true;
    tween->StartClocks();
    tweens_.push_back(tween);
}

void TweenRunner::Update() {
    const TimeState& s = Time::State();
    // Tweens made by callbacks during this pass wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The index and the copied pointer stay valid when a callback adds a tween and the vector
        // reallocates.
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (!t->nested) t->Tick(s.time, s.unscaledTime);
    }
    auto done = [](const std::shared_ptr<detail::TweenCore>& t) {
        bool drop = t->nested || !t->IsActive();
        // Clearing the flag lets the same tween be added again later.
        if (drop) t->queued = false;
        return drop;
    };
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), done), tweens_.end());
}

int TweenRunner::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    // Matches are collected first because Kill may run callbacks that change `tweens_`.
    std::vector<std::shared_ptr<detail::TweenCore>> hits;
    for (const auto& t : tweens_)
        if (!t->nested && t->IsActive() && t->References(target)) hits.push_back(t);
    for (const auto& t : hits) t->Kill(complete);
    return static_cast<int>(hits.size());
}

void TweenRunner::KillAll(bool complete) {
    std::vector<std::shared_ptr<detail::TweenCore>> all;
    for (const auto& t : tweens_)
        if (!t->nested && t->IsActive()) all.push_back(t);
    for (const auto& t : all) t->Kill(complete);
}

bool TweenRunner::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->nested && t->IsActive() && t->References(target); });
}

size_t TweenRunner::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& t) { return !t->nested && t->IsActive(); }));
}

}  // namespace engine
