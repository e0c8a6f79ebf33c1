/*
 * Owns the scenes, objects and subsystems of a running engine and drives them frame by frame.
 * Activation wakes components and puts them in a live list, in one hook list per update phase and
 * in a queue for Start; Tick then runs the fixed steps, updates, timers, late updates and
 * rendering in a set order. Callbacks may add, disable or destroy things at nearly any point, so
 * lists are changed lazily: entries are flagged or nulled and tidied when no walk is running.
 * Destruction is queued and flushed at fixed points, with callbacks finished before game objects
 * are freed.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/AssetRef.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime()
    : coroutines_(std::make_unique<CoroutineScheduler>()), timers_(std::make_unique<TimerQueue>()) {
    // Runtimes nest: the destructor puts the previous one back, so they have to be destroyed in
    // the reverse order of their creation.
    previous_ = g_current;
    g_current = this;
    activeScene = NewScene("Main");
}

Runtime::~Runtime() {
    // Changes the rules for what follows: prototypes may be destroyed, the OnDestroying pass is
    // skipped, and objects below a requested ancestor are no longer passed over.
    tearingDown_ = true;
    // Live objects first, with their callbacks, while the subsystems still exist.
    std::vector<Ref<Object>> roots;
    // Copied into Refs first, because destroying a root removes it from the scene's own list.
    for (auto& scene : scenes)
        for (GameObject* r : scene->roots()) roots.emplace_back(r);
    DestroyBatch(roots);
    // Handles the destroy requests that the callbacks of the batch above have made.
    FlushDestroyed();
    // Not earlier: disabling and destroying components calls StopAll on the coroutine scheduler.
    coroutines_.reset();
    timers_.reset();
    // Prototypes never woke: they go without callbacks.
    Templates::Clear();
    objects_.clear();
    while (!subsystems_.empty()) subsystems_.pop_back();
    subsystemIndex_.clear();
    Assets::ClearCache();
    // Last, so that code run by the tear-down above still finds this runtime through TryCurrent.
    g_current = previous_;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no engine Runtime exists");
    return *g_current;
}

Runtime* Runtime::TryCurrent() {
    return g_current;
}

Scene* Runtime::NewScene(const std::string& name) {
    scenes.push_back(std::make_unique<Scene>(name));
    return scenes.back().get();
}

void Runtime::AddSubsystem(std::type_index id, std::unique_ptr<Subsystem> s) {
    // The raw pointer is taken before the move below empties s. It stays valid through the sort,
    // which moves the owning pointers and not the subsystems.
    subsystemIndex_[id] = s.get();
    subsystems_.push_back(std::move(s));
    // Being stable, the sort keeps subsystems of equal Order in the order they were added.
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// A subsystem made during a phase (a tween started from a physics callback makes the tween
// runner) joins from the next phase on: the list is walked as it was when the phase began.
template <class F>
void Runtime::ForEachSubsystem(F&& fn) {
    // Subsystems are never removed while the runtime runs, so the pointers stay valid.
    const size_t count = subsystems_.size();
    // Up to 16 subsystems fit on the stack, which spares an allocation in each phase of each
    // frame.
    Subsystem* list[16];
    std::vector<Subsystem*> more;
    Subsystem** at = list;
    if (count > std::size(list)) {
        more.resize(count);
        at = more.data();
    }
    // The pointers are copied because a callback that adds a subsystem can reallocate and reorder
    // subsystems_ in the middle of the loop.
    for (size_t i = 0; i < count; ++i) at[i] = subsystems_[i].get();
    for (size_t i = 0; i < count; ++i) fn(*at[i]);
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* Runtime::NewObject(const std::string& name, bool prototype) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name = name;
    go->prototype_ = prototype;
    go->sequence_ = NextSequence();
    // Records the slot the object is about to take, so that ReleaseObjects can find it without a
    // search.
    go->storageIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    go->AddComponentOfType(TypeRegistry::Get<Transform>());
    return go;
}

std::vector<GameObject*> Runtime::AllObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->prototype_) out.push_back(o.get());
    // Storage order is not creation order, since ReleaseObjects fills a gap with the last object;
    // the sort restores it.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->sequence_ < b->sequence_; });
    return out;
}

void Runtime::AddRoot(Scene* scene, GameObject* go) {
    // A null scene means the active one.
    if (!scene) scene = activeScene;
    go->scene_ = scene;
    scene->roots_.push_back(go);
}

void Runtime::RemoveRoot(GameObject* go) {
    if (!go->scene_) return;
    auto& roots = go->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    go->scene_ = nullptr;
}

void Runtime::OnComponentAdded(Component* c) {
    c->sequence_ = NextSequence();
    GameObject* go = c->gameObject();
    // An object that has not been active yet wakes its components later, in Activate. The sequence
    // number above is given in either case, so update order follows the order of adding and not of
    // waking.
    if (go->IsPrototype() || !go->everActive_ || !go->activeInHierarchy()) return;
    // Set before the call, so that an activation triggered from inside Awake does not run it a
    // second time.
    c->awoken_ = true;
    c->Awake();
    // Checked again because Awake may have disabled the component or deactivated its object.
    if (c->IsEnabledSelf() && go->activeInHierarchy()) EnableComponent(c);
}

void Runtime::Activate(GameObject* root) {
    if (root->IsPrototype() || !root->activeInHierarchy()) return;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // Looked up when the object is popped, not when it was pushed: callbacks run in between
        // may have deactivated or destroyed it.
        if (!go->activeInHierarchy() || go->IsDestroyRequested()) continue;
        go->everActive_ = true;
        // By index, because Awake or OnEnable may add components and reallocate the vector; those
        // added are visited too.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->IsEnabledSelf() && go->activeInHierarchy()) EnableComponent(c);
        }
        const auto& kids = go->transform()->children();
        // Pushed in reverse so that the first child is popped first. Parents wake before their
        // children, and siblings in order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
}

void Runtime::Deactivate(GameObject* root) {
    // Children first, like destruction.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        order.push_back(go);
        for (Transform* c : go->transform()->children()) stack.push_back(c->gameObject());
    }
    // The list was gathered parents first with the last child leading, so reading it backwards
    // gives children before parents and siblings in order.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* go = *it;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            DisableComponent(c);
            // Coroutines stop with their object's deactivation (not with `enabled`).
            if (auto* b = dynamic_cast<Behaviour*>(c)) coroutines_->StopAll(b);
        }
    }
}

namespace {
// Update order: by execution order, then by creation.
bool UpdatesBefore(int orderA, uint64_t sequenceA, int orderB, uint64_t sequenceB) {
    if (orderA != orderB) return orderA < orderB;
    return sequenceA < sequenceB;
}
}  // namespace

void Runtime::EnableComponent(Component* c) {
    // Makes repeated calls harmless: OnEnable runs once until a matching OnDisable, and not at all
    // for a component that is being released.
    if (c->enableNotified_ || c->releasing_) return;
    c->enableNotified_ = true;
    c->inLiveList_ = true;
    // A component disabled since the last SortLive is still in live_, so enabling it again must
    // not add a second entry.
    if (!c->inLiveVector_) {
        live_.push_back(c);
        c->inLiveVector_ = true;
    }
    liveDirty_ = true;
    if (!c->hooksPaused_) ListHooks(c, false);
    // Start runs once in a component's life, and the queue holds it at most once even if it is
    // toggled before its turn.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.emplace_back(c);
    }
    // Called after the bookkeeping, so that a component which disables itself in OnEnable gets a
    // proper OnDisable.
    c->OnEnable();
}

void Runtime::DisableComponent(Component* c) {
    // Balances EnableComponent: a component that was not told of enabling is not told of disabling
    // either.
    if (!c->enableNotified_) return;
    c->enableNotified_ = false;
    c->inLiveList_ = false;
    liveDirty_ = true;
    // The entries stay where they are, since a walk may be running over these lists by index; Tidy
    // takes them out later and Walk skips them until then.
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_})
        if (c->hookListed_ & list->bit) list->stale = true;
    c->OnDisable();
}

void Runtime::ListHooks(Component* c, bool inOrder) {
    // Without type information the component is assumed to implement all the hooks.
    uint32_t hooks = c->type_ ? c->type_->hooks : kHookAll;
    HookList* lists[] = {&fixedUpdates_, &updates_, &lateUpdates_};
    const uint32_t bits[] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
    for (int i = 0; i < 3; ++i) {
        if (!(hooks & bits[i])) continue;
        if (inOrder)
            ListInOrder(*lists[i], c);
        else
            List(*lists[i], c);
    }
}

// A paused component stays in the lists until the next tidy (like a disabled one) and is skipped
// by the walks meanwhile.
void Runtime::PauseHooks(Component* c) {
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_})
        if (c->hookListed_ & list->bit) list->stale = true;
}

void Runtime::ResumeHooks(Component* c) {
    // A disabled component is not listed here; EnableComponent lists it when it is enabled again.
    if (c->enableNotified_ && !c->releasing_) ListHooks(c, true);
}

// Back in its place by update order, so that no sort is needed; during a walk the lists only
// grow, and the entry joins at the end to be sorted at the next tidy.
void Runtime::ListInOrder(HookList& list, Component* c) {
    if (c->hookListed_ & list.bit) return;  // still listed from before the pause
    if (walking_) {
        List(list, c);
        return;
    }
    // The search below needs a sorted list and dereferences each entry it meets, so nulls and
    // misplaced entries must go first.
    Tidy(list);
    int oc = c->type_ ? c->type_->executionOrder : 0;
    // With equal execution orders and sequences 3 and 9 in the list, a component of sequence 5
    // goes between them.
    auto at = std::upper_bound(list.items.begin(), list.items.end(), c,
                               [oc](const Component* x, const Component* y) {
                                   int oy = y->type_ ? y->type_->executionOrder : 0;
                                   return UpdatesBefore(oc, x->sequence_, oy, y->sequence_);
                               });
    list.items.insert(at, c);
    c->hookListed_ |= list.bit;
}

// Most components join in creation order, at the end: the list stays sorted without a sort.
void Runtime::List(HookList& list, Component* c) {
    if (c->hookListed_ & list.bit) return;  // still listed from before it was disabled
    // Comparing with the last entry is enough: if the list was sorted and the newcomer does not
    // belong before its end, it stays sorted.
    if (!list.items.empty() && !list.unsorted) {
        const Component* last = list.items.back();
        // A nulled entry has no order to compare with, so the list is marked for sorting; Tidy
        // drops the nulls before it sorts.
        if (!last) {
            list.unsorted = true;
        } else {
            int oc = c->type_ ? c->type_->executionOrder : 0;
            int ol = last->type_ ? last->type_->executionOrder : 0;
            if (UpdatesBefore(oc, c->sequence_, ol, last->sequence_)) list.unsorted = true;
        }
    }
    list.items.push_back(c);
    c->hookListed_ |= list.bit;
}

void Runtime::Unlist(Component* c) {
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        if (!(c->hookListed_ & list->bit)) continue;
        // Replaced by null rather than erased, so that the positions a running walk relies on do
        // not shift.
        std::replace(list->items.begin(), list->items.end(), c, static_cast<Component*>(nullptr));
        list->stale = true;
    }
    c->hookListed_ = 0;
}

void Runtime::UnlistReleased() {
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_})
        for (Component*& c : list->items)
            if (c && c->releasing_) {
                c->hookListed_ = 0;
                c = nullptr;
                list->stale = true;
            }
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void Runtime::SortLive() {
    // Enabling and disabling merely set this flag, so many changes in a frame cost one sort.
    if (!liveDirty_) return;
    std::erase_if(live_, [](Component* c) {
        if (c->inLiveList_) return false;
        c->inLiveVector_ = false;
        return true;
    });
    std::stable_sort(live_.begin(), live_.end(), [](const Component* a, const Component* b) {
        int oa = a->type_ ? a->type_->executionOrder : 0, ob = b->type_ ? b->type_->executionOrder : 0;
        if (oa != ob) return oa < ob;
        return a->sequence_ < b->sequence_;
    });
    liveDirty_ = false;
}

const std::vector<Component*>& Runtime::LiveComponents() {
    // The returned reference is to the list itself. A caller that runs callbacks should copy it
    // first, as NotifyQuitOrPause does.
    SortLive();
    return live_;
}

void Runtime::Tidy(HookList& list) {
    // Nothing moves while a walk is running; the flags stay set and the next call outside a walk
    // does the work.
    if (walking_ || (!list.stale && !list.unsorted)) return;
    if (list.stale)
        std::erase_if(list.items, [&list](Component* c) {
            if (c && c->inLiveList_ && !c->hooksPaused_) return false;
            // Clearing the bit lets the component be listed again later; with the bit left set,
            // List would take it as still present.
            if (c) c->hookListed_ &= static_cast<uint8_t>(~list.bit);
            return true;
        });
    if (list.unsorted)
        std::stable_sort(list.items.begin(), list.items.end(), [](const Component* a, const Component* b) {
            int oa = a->type_ ? a->type_->executionOrder : 0, ob = b->type_ ? b->type_->executionOrder : 0;
            return UpdatesBefore(oa, a->sequence_, ob, b->sequence_);
        });
    list.stale = list.unsorted = false;
}

// What joins the list during the walk waits for the next one, as if the walk ran over a copy.
template <class F>
void Runtime::Walk(HookList& list, F&& f) {
    // Has to come before the counter is raised, because Tidy does nothing while walking_ is
    // non-zero.
    Tidy(list);
    ++walking_;
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        // Read from the list on each turn, since a callback can append entries and reallocate it.
        Component* c = list.items[i];
        // Checked just before the call, so a component disabled, paused or released by an earlier
        // callback of this walk is skipped. One whose Start has not run yet waits as well.
        if (c && c->inLiveList_ && c->started_ && !c->releasing_ && !c->hooksPaused_) f(c);
    }
    --walking_;
}

void Runtime::RunPendingStarts() {
    // Start may create objects whose Start must also run before their first update.
    for (int guard = 0; guard < 64 && !startQueue_.empty(); ++guard) {
        std::vector<Ref<Component>> queue;
        // Swapped out so that components enabled during Start collect in a fresh queue for the
        // next round. After 64 rounds the rest wait for the next call, which stops an endless
        // chain of creation from hanging the frame.
        queue.swap(startQueue_);
        // Execution order applies to Start too, queue order within one order: sorted as (order,
        // place) keys, so that the references themselves are not shuffled.
        std::vector<std::pair<int, size_t>> order(queue.size());
        for (size_t i = 0; i < queue.size(); ++i) {
            const Component* c = queue[i].Get();
            // Execution orders 5, -1, 5 give the keys (5, 0), (-1, 1), (5, 2), so places 1, 0, 2
            // start in turn. A destroyed component gets order 0 and is skipped below.
            order[i] = {c && c->type_ ? c->type_->executionOrder : 0, i};
        }
        if (!std::is_sorted(order.begin(), order.end())) std::sort(order.begin(), order.end());
        for (auto [executionOrder, i] : order) {
            // Resolved again because a Start earlier in this round may have destroyed it.
            Component* c = queue[i].Get();
            if (!c) continue;
            // Cleared even when Start is skipped; otherwise EnableComponent would not queue the
            // component again.
            c->startQueued_ = false;
            if (c->started_ || !c->enableNotified_) continue;  // re-queued by its next OnEnable
            c->started_ = true;
            c->Start();
        }
    }
}

void Runtime::RunFixedStep() {
    time_.inFixedTimeStep = true;
    // The clock moves before the callbacks, so they see the time at the end of their step.
    time_.fixedTime += time_.fixedDeltaTime;
    ++fixedStepCount_;
    time_.fixedStepCount = fixedStepCount_;
    RunPendingStarts();
    Walk(fixedUpdates_, [](Component* c) { c->FixedUpdate(); });
    ForEachSubsystem([](Subsystem& s) { s.FixedStep(); });
    coroutines_->Run(CoroutineScheduler::Phase::FixedStep, time_.tickId, fixedStepCount_);
    time_.inFixedTimeStep = false;
    // Flushed in each step, so that a later step in the same frame does not meet objects destroyed
    // in this one.
    FlushDestroyed();
}

void Runtime::Tick(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++time_.tickId;
    time_.unscaledDeltaTime = static_cast<float>(realDelta);
    time_.unscaledTime += realDelta;
    ProcessSceneLoad();

    // The cap applies before the time scale and to game time alone; the unscaled clock above has
    // already taken the full delta.
    double scaled = std::min(realDelta, static_cast<double>(time_.maximumDeltaTime)) * time_.timeScale;
    if (time_.timeScale > 0 && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ += scaled;
        int steps = 0;
        const double eps = 1e-9;
        // The small tolerance lets a step run when rounding leaves the sum just short of it. With
        // steps of 0.02 and frames of 0.05, the first frame runs 2 steps and keeps 0.01, and the
        // next runs 3.
        while (fixedAccumulator_ + eps >= time_.fixedDeltaTime && steps < time_.maxFixedStepsPerFrame) {
            fixedAccumulator_ -= time_.fixedDeltaTime;
            RunFixedStep();
            ++steps;
        }
        // Whole steps of the backlog are dropped but the fraction is kept: 0.07 left over with
        // steps of 0.02 becomes 0.01. Otherwise one slow frame would load the following ones with
        // extra steps.
        if (fixedAccumulator_ >= time_.fixedDeltaTime)  // too far behind: drop the rest
            fixedAccumulator_ = std::fmod(fixedAccumulator_, static_cast<double>(time_.fixedDeltaTime));
        // Requests for single steps have no meaning while time is running, so none are left over
        // for a later stop.
        time_.requestedSteps = 0;
    } else if (time_.requestedSteps > 0 && time_.fixedDeltaTime > 0) {
        // A single step while stopped: one fixed step, and the frame's game time is that step.
        --time_.requestedSteps;
        RunFixedStep();
        scaled = time_.fixedDeltaTime;
    }

    // Written after the fixed steps. At time scale 0 without a requested step it is 0, and the
    // updates below still run.
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;
    RunPendingStarts();
    Walk(updates_, [](Component* c) { c->Update(); });
    // Coroutines and timers run between the updates and the late updates, so LateUpdate sees what
    // they changed.
    coroutines_->Run(CoroutineScheduler::Phase::Update, time_.tickId, fixedStepCount_);
    timers_->Run(time_.time, time_.unscaledTime);
    ForEachSubsystem([](Subsystem& s) { s.Update(); });
    Walk(lateUpdates_, [](Component* c) { c->LateUpdate(); });
    ForEachSubsystem([](Subsystem& s) { s.LateUpdate(); });
    // Destroyed objects are released before rendering, so they are not drawn in the frame that
    // destroyed them.
    FlushDestroyed();
    ForEachSubsystem([](Subsystem& s) { s.Render(); });
    coroutines_->Run(CoroutineScheduler::Phase::EndOfFrame, time_.tickId, fixedStepCount_);
    FlushDestroyed();
    ++time_.frameCount;
}

void Runtime::Advance(double seconds, double frameSeconds) {
    if (frameSeconds <= 0) return;
    // Rounded to the nearest whole number of frames: 1 second in frames of 0.03 is 33.3, so 33
    // ticks and 0.99 seconds pass.
    long frames = std::lround(seconds / frameSeconds);
    for (long i = 0; i < frames; ++i) Tick(frameSeconds);
}

void Runtime::NotifyQuitOrPause(bool quit, bool paused) {
    std::vector<Ref<Component>> targets;
    // Held as Refs, because a callback may destroy components that are still to be told.
    for (Component* c : LiveComponents()) targets.emplace_back(c);
    for (auto& ref : targets)
        if (Component* c = ref.Get()) quit ? c->OnApplicationQuit() : c->OnApplicationPause(paused);
    ForEachSubsystem([&](Subsystem& s) { quit ? s.OnApplicationQuit() : s.OnApplicationPause(paused); });
}

void Runtime::ApplicationPause(bool paused) {
    NotifyQuitOrPause(false, paused);
}

void Runtime::ApplicationQuit() {
    // A second quit request does nothing, so the callbacks run once per runtime.
    if (quitSent_) return;
    quitSent_ = true;
    NotifyQuitOrPause(true, false);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Runtime::RequestDestroy(Object* obj, bool allowPrototype) {
    // A repeated request is ignored, which keeps an object from being queued twice.
    if (!obj || obj->destroyRequested_) return;
    if (auto* go = dynamic_cast<GameObject*>(obj);
        go && go->IsPrototype() && !tearingDown_ && !allowPrototype) {
        Log::Error("Destroy: refusing to destroy the template '" + go->name + "'");
        return;
    }
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroy: a Transform goes only with its object");
        return;
    }
    obj->destroyRequested_ = true;
    // Queued as a Ref, so an object that goes earlier by another route reads empty at the flush.
    destroyQueue_.emplace_back(obj);
}

void Runtime::DestroyNow(Object* obj) {
    RequestDestroy(obj, true);  // loaders discard half-built templates this way
    // The request above also left a Ref in destroyQueue_; once this batch has deleted the object,
    // the next flush finds it empty.
    std::vector<Ref<Object>> batch{Ref<Object>(obj)};
    DestroyBatch(batch);
}

void Runtime::FlushDestroyed() {
    // Destroy callbacks can request more destruction, which the next round picks up. The limit of
    // 100 rounds keeps a chain that never ends from blocking the frame; what is left stays queued.
    for (int guard = 0; guard < 100 && !destroyQueue_.empty(); ++guard) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        DestroyBatch(batch);
    }
}

static bool AncestorRequested(const GameObject* go) {
    // Starts at the parent, so the object's own request does not count.
    for (const Transform* t = go->transform()->parent(); t; t = t->parent())
        if (t->gameObject()->IsDestroyRequested()) return true;
    return false;
}

void Runtime::DestroyBatch(std::vector<Ref<Object>>& batch) {
    std::vector<GameObject*> release;
    for (auto& ref : batch) {
        Object* o = ref.Get();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            go->destroyRequested_ = true;
            if (AncestorRequested(go) && !tearingDown_) continue;  // goes with its ancestor
            // The object may already have been gathered as part of another tree in this batch, and
            // must not be released twice.
            if (std::find(release.begin(), release.end(), go) != release.end()) continue;
            NotifyTreeDestroyed(go, release);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            GameObject* owner = c->gameObject();
            // The component goes with its object, whose own destruction runs its callbacks.
            if (owner->IsDestroyRequested() || AncestorRequested(owner)) continue;
            DestroyComponent(c);
        }
    }
    // Game objects are freed after the callbacks of the whole batch, so a callback can still reach
    // other objects that are going in it.
    ReleaseObjects(release);
}

void Runtime::NotifyTreeDestroyed(GameObject* root, std::vector<GameObject*>& release) {
    // First, parents first: components may move things out of the tree before it is gathered.
    if (!tearingDown_) {
        std::vector<Ref<GameObject>> pre{Ref<GameObject>(root)};
        // By index, as the list grows with the children found on the way.
        for (size_t i = 0; i < pre.size(); ++i) {
            GameObject* go = pre[i].Get();
            // An earlier OnDestroying may have moved this object out of the tree; it then survives
            // and is not notified.
            if (!go || (go != root && !go->transform()->IsChildOf(root->transform()))) continue;
            std::vector<Ref<Component>> comps;
            for (auto& c : go->components_)
                if (c->awoken_ && !c->destroyNotified_) comps.emplace_back(c.get());
            for (auto& c : comps)
                if (Component* comp = c.Get()) comp->OnDestroying();
            for (Transform* child : go->transform()->children()) pre.emplace_back(child->gameObject());
        }
    }
    // Post-order: children before their parents.
    std::vector<GameObject*> order;
    // Each object is pushed twice: the first visit queues its children, the second, marked
    // expanded, emits it. A root with children A and B gives A, B, root.
    std::vector<std::pair<GameObject*, bool>> stack{{root, false}};
    while (!stack.empty()) {
        auto [go, expanded] = stack.back();
        stack.pop_back();
        if (expanded) {
            order.push_back(go);
            continue;
        }
        stack.push_back({go, true});
        const auto& kids = go->transform()->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({(*it)->gameObject(), false});
    }
    for (GameObject* go : order) {
        go->destroyRequested_ = true;
        // A separate loop, so that all components of the object are disabled before the first of
        // them gets OnDestroy.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->destroyRequested_ = true;
            DisableComponent(c);
            if (auto* b = dynamic_cast<Behaviour*>(c)) coroutines_->StopAll(b);
        }
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            // A component that never woke gets no OnDestroy, and the flag keeps it to one call.
            if (c->awoken_ && !c->destroyNotified_) {
                c->destroyNotified_ = true;
                c->OnDestroy();
            }
        }
    }
    for (GameObject* go : order) {
        // Marked after the callbacks of the whole tree; from here on EnableComponent refuses these
        // components and Walk skips them.
        for (auto& c : go->components_) c->releasing_ = true;
        release.push_back(go);
    }
}

void Runtime::ReleaseObjects(std::vector<GameObject*>& release) {
    if (release.empty()) return;
    // Removed in one pass over the list for the whole batch, not one search per component.
    std::erase_if(live_, [](Component* c) {
        if (!c->releasing_) return false;
        c->inLiveVector_ = false;
        return true;
    });
    UnlistReleased();
    // Detach the roots of the released trees from what stays.
    for (GameObject* go : release) {
        Transform* t = go->transform();
        Transform* p = t->parent();
        // The first component's flag tells whether the parent is being released too. If so, the
        // link can stay, as both ends go; a surviving parent must lose its child.
        if (p && !p->gameObject()->components_.front()->releasing_) {
            t->Detach();
        } else if (!p) {
            RemoveRoot(go);
        }
    }
    // All handles are cleared before the first deletion, so a destructor that reads a Ref to
    // another object of the batch finds it empty.
    for (GameObject* go : release) {
        for (auto& c : go->components_) c->ClearHandle();
        go->ClearHandle();
    }
    for (GameObject* go : release) {
        size_t idx = go->storageIndex_;
        if (idx < objects_.size() && objects_[idx].get() == go) {
            // Fills the gap with the last object, so removal does not shift the rest. Releasing
            // slot 2 of 5 moves the object from slot 4 to slot 2, and its stored index must
            // follow.
            std::swap(objects_[idx], objects_.back());
            objects_[idx]->storageIndex_ = idx;
            // Components are deleted before their transforms' parents go: clear links first.
            go->transform_->children_.clear();
            objects_.pop_back();
        }
    }
}

void Runtime::DestroyComponent(Component* c) {
    GameObject* go = c->gameObject();
    // The same order of callbacks as for a whole tree: OnDisable, coroutines stopped, then
    // OnDestroy.
    DisableComponent(c);
    if (auto* b = dynamic_cast<Behaviour*>(c)) coroutines_->StopAll(b);
    if (c->awoken_ && !c->destroyNotified_) {
        c->destroyNotified_ = true;
        c->OnDestroy();
    }
    c->releasing_ = true;
    if (c->inLiveVector_) {
        // Erased at once rather than at the next SortLive, because the component is deleted below
        // and the pointer would dangle.
        live_.erase(std::remove(live_.begin(), live_.end(), c), live_.end());
        c->inLiveVector_ = false;
    }
    Unlist(c);
    // Refs must read empty before the object is deleted.
    c->ClearHandle();
    auto& comps = go->components_;
    // Erasing the owning pointer deletes the component, so c must not be used after this.
    comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }),
                comps.end());
    GameObject::NoteComponentSetChanged();
}

}  // namespace engine
