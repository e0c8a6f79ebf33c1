#pragma once
// One-shot delayed calls bound to an owner: a call whose owner was destroyed never runs. Each
// call states its clock: game time (pauses with the time scale) or real time.
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

enum class TimeClock { Game, Realtime };

struct TimerId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// owner may be null for a call that belongs to nobody.
TimerId Invoke(Object* owner, float delaySeconds, TimeClock clock, std::function<void()> fn);
void CancelInvoke(TimerId id);
void CancelInvokes(const Object* owner);
bool IsInvokePending(TimerId id);

class TimerQueue {
public:
    TimerId Add(Object* owner, double due, TimeClock clock, std::function<void()> fn);
    void Cancel(TimerId id);
    void CancelOwner(const Object* owner);
    bool IsPending(TimerId id) const;
    // Runs every call that is due at these clocks, in due order.
    void Run(double gameTime, double realTime);
    size_t PendingCount() const { return timers_.size(); }

private:
    struct Timer {
        uint64_t id;
        Ref<Object> owner;
        bool owned;
        double due;
        TimeClock clock;
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
    std::unordered_set<uint64_t> cancelledDuringRun_;
    std::unordered_set<uint64_t> running_;  // ids of the due calls of the current pass
    std::vector<std::pair<uint64_t, const Object*>> runningOwners_;
    uint64_t nextId_ = 0;
};

}  // namespace engine
