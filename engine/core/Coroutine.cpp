/*
 * Runs coroutines from the frame loop on behalf of their owning behaviours. Each entry holds root,
 * the outermost frame, and leaf, the innermost one, whose wait decides when the entry goes on.
 * Awaiters write that wait into the promise, and Run resumes the leaves that are ready in the
 * given phase. Awaiting a child moves leaf down, and the child's end moves it back up. Finished
 * entries stay listed until Compact removes them.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

CoroutineEntry* CoroutineScheduler::running = nullptr;

// --- the coroutine object -------------------------------------------------------------------

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) {
    // The child runs now, inside the parent's resumption; its waits become the entry's waits.
    CoroutineEntry* e = parent.promise().entry;
    parent.promise().wait = WaitKind::Child;
    handle_.promise().parent = parent;
    handle_.promise().entry = e;
    // From here the scheduler tests and resumes the child, while the parent stays suspended until
    // the child's final suspension hands control back.
    if (e) e->leaf = handle_;
    return handle_;
}

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        auto parent = Handle::from_address(p.parent.address());
        parent.promise().wait = WaitKind::None;
        if (p.entry) p.entry->leaf = parent;
        return parent;  // the child frame is destroyed by the parent's temporary
    }
    // The frame stays suspended at its end; Resume sees this flag and has Kill destroy it.
    if (p.entry) p.entry->finished = true;
    return std::noop_coroutine();
}

// Swallowing the exception lets the coroutine reach its final suspension as if it had returned, so
// an awaiting parent carries on after the log entry.
void Coroutine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& ex) {
        Log::Error(std::string("coroutine threw: ") + ex.what());
    } catch (...) {
        Log::Error("coroutine threw an unknown exception");
    }
}

// --- awaiters ------------------------------------------------------------------------------

bool detail::WaitAwaiter::await_ready() const {
    // A condition that already holds continues without suspending, so no frame is lost.
    if (kind == WaitKind::Until) return predicate && predicate();
    return false;
}

void detail::WaitAwaiter::await_suspend(Coroutine::Handle h) const {
    auto& p = h.promise();
    p.wait = kind;
    p.predicate = predicate;
    switch (kind) {
        // A deadline, not a countdown: 0.5 seconds asked for at time 2.0 is over in the first
        // Update pass at 2.5 or later.
        case WaitKind::Seconds: p.until = Time::timeAsDouble() + seconds; break;
        case WaitKind::SecondsRealtime: p.until = Time::unscaledTimeAsDouble() + seconds; break;
        case WaitKind::FixedUpdate: p.since = Time::State().fixedStepCount; break;
        default: p.since = Time::State().tickId; break;
    }
}

detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> op) {
    // The lambda shares ownership, so the operation lives as long as the wait; a null one counts
    // as done.
    return WaitUntil([op] { return !op || op->isDone; });
}

// --- scheduler -----------------------------------------------------------------------------

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

uint64_t CoroutineScheduler::Start(Behaviour* owner, Coroutine routine) {
    Coroutine::Handle h = routine.Release();
    if (!h) return 0;
    auto entry = std::make_unique<CoroutineEntry>();
    entry->id = ++nextId_;
    entry->owner = owner;
    entry->root = h;
    entry->leaf = h;
    h.promise().entry = entry.get();
    CoroutineEntry* e = entry.get();
    entries_.push_back(std::move(entry));
    uint64_t id = e->id;
    Resume(*e);  // runs to its first suspension now
    return id;
}

void CoroutineScheduler::Resume(CoroutineEntry& e) {
    // Resumes can nest, since a running coroutine may start another, so the outer entry is put
    // back afterwards.
    CoroutineEntry* previous = running;
    running = &e;
    e.leaf.promise().wait = WaitKind::None;
    e.leaf.resume();
    running = previous;
    // This must follow the restore of running, or Kill would only mark the entry again instead of
    // destroying its frame.
    if (e.finished || e.stopRequested) Kill(e);
}

void CoroutineScheduler::Kill(CoroutineEntry& e) {
    if (running == &e) {
        e.stopRequested = true;  // destroyed once it suspends
        return;
    }
    if (e.root) {
        e.root.destroy();  // destroys nested frames too (they are temporaries of their parents)
        e.root = {};
        e.leaf = {};
    }
    e.finished = true;
}

void CoroutineScheduler::Stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && !e->finished) Kill(*e);
}

void CoroutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& e : entries_) {
        if (e->finished) continue;
        Object* target = e->owner.Target();
        // Once the target is gone there is no pointer to compare, so the owner is matched by its
        // instance id.
        if (target == owner || (!target && e->owner.Id() == (owner ? owner->GetInstanceID() : 0))) Kill(*e);
    }
}

bool CoroutineScheduler::Ready(CoroutineEntry& e, Phase phase, uint64_t frame, uint64_t fixedStep) {
    auto& p = e.leaf.promise();
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return phase == Phase::Update && p.since < frame;
        case WaitKind::Seconds: return phase == Phase::Update && Time::timeAsDouble() >= p.until;
        case WaitKind::SecondsRealtime: return phase == Phase::Update && Time::unscaledTimeAsDouble() >= p.until;
        case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
        // The strict comparison holds a wait back within the step that made it: since 7 is not
        // ready at step 7 but is at step 8.
        case WaitKind::FixedUpdate: return phase == Phase::FixedStep && p.since < fixedStep;
        case WaitKind::Until: return phase == Phase::Update && p.predicate && p.predicate();
        case WaitKind::Child: return false;
    }
    return false;
}

void CoroutineScheduler::Run(Phase phase, uint64_t frame, uint64_t fixedStep) {
    // Coroutines started during this pass wait for the next one (index loop: entries may grow).
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        // The reference outlives growth of the list, because entries are held by pointer and only
        // the pointers move.
        CoroutineEntry& e = *entries_[i];
        if (e.finished) continue;
        // Tested before Ready, so that an Until predicate is not called for an owner that is gone.
        if (!e.owner) {  // owner destroyed
            Kill(e);
            continue;
        }
        if (Ready(e, phase, frame, fixedStep)) Resume(e);
    }
    Compact();
}

void CoroutineScheduler::Compact() {
    // Erasing while a coroutine runs could free its entry and shift the indices of an outer Run,
    // so the cleanup waits for a later pass.
    if (running) return;
    std::erase_if(entries_, [](auto& e) { return e->finished; });
}

size_t CoroutineScheduler::RunningCount() const {
    // Counts by flag, as the list can still hold finished entries.
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished; }));
}

}  // namespace engine
