#pragma once
// C++20 coroutines owned by a behaviour, in the style of the frame loop:
//
//   engine::Coroutine Door::OpenSlowly(float seconds) {
//       co_await engine::WaitForSeconds(seconds);
//       co_await engine::NextFrame();
//       co_await Swing();              // a nested coroutine runs to its end first
//   }
//   StartCoroutine(OpenSlowly(2));
//
// Write coroutines as member functions or free functions taking their state as parameters:
// a lambda coroutine's captures live in the lambda object, not in the coroutine frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class AsyncOperation;

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedUpdate, Until, Child };

class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        uint64_t since = 0;  // frame or fixed-step number when the wait began
        std::function<bool()> predicate;
        std::coroutine_handle<> parent;
        struct CoroutineEntry* entry = nullptr;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Coroutine& operator=(Coroutine&& o) noexcept;
    ~Coroutine();
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a coroutine inside another runs it to its end before the outer one goes on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Awaitables. Each sets the wait condition of the coroutine that awaits it.
namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const;
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// Game time; pauses with the time scale.
inline detail::WaitAwaiter WaitForSeconds(float s) { return {WaitKind::Seconds, s, {}}; }
inline detail::WaitAwaiter WaitForSecondsRealtime(float s) { return {WaitKind::SecondsRealtime, s, {}}; }
inline detail::WaitAwaiter WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline detail::WaitAwaiter WaitForFixedUpdate() { return {WaitKind::FixedUpdate, 0, {}}; }
// Resumes once the predicate holds (checked after Update each frame; at once if it holds now).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> p) { return {WaitKind::Until, 0, std::move(p)}; }
inline detail::WaitAwaiter WaitWhile(std::function<bool()> p) {
    return {WaitKind::Until, 0, [p = std::move(p)] { return !p(); }};
}
detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> op);

struct CoroutineEntry {
    uint64_t id = 0;
    Ref<Behaviour> owner;
    Coroutine::Handle root;
    Coroutine::Handle leaf;  // innermost running coroutine: its wait condition counts
    bool finished = false;
    bool stopRequested = false;
};

class CoroutineScheduler {
public:
    enum class Phase { Update, FixedStep, EndOfFrame };
    ~CoroutineScheduler();
    uint64_t Start(Behaviour* owner, Coroutine routine);
    void Stop(uint64_t id);
    void StopAll(const Behaviour* owner);
    void Run(Phase phase, uint64_t frame, uint64_t fixedStep);
    size_t RunningCount() const;
    // Which entry is being resumed right now (awaiters read it).
    static CoroutineEntry* running;

private:
    bool Ready(CoroutineEntry& e, Phase phase, uint64_t frame, uint64_t fixedStep);
    void Resume(CoroutineEntry& e);
    void Kill(CoroutineEntry& e);
    void Compact();
    std::vector<std::unique_ptr<CoroutineEntry>> entries_;
    uint64_t nextId_ = 0;
};

}  // namespace engine
