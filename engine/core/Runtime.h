#pragma once
// The Runtime owns every object, the scenes, the clocks, the coroutine scheduler, the timers and
// the subsystems, and runs the frame loop. One Runtime is current at a time (tests make their
// own). Frame order, each Tick:
//   fixed steps (0..maxFixedStepsPerFrame, none at time scale 0), each:
//       pending Starts, FixedUpdate, subsystems' FixedStep (physics step + callbacks),
//       WaitForFixedUpdate coroutines, destroy flush
//   pending Starts, Update, coroutines, timers, subsystems' Update (tweens), LateUpdate,
//   subsystems' LateUpdate, destroy flush, subsystems' Render, end-of-frame coroutines, destroy flush
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class CoroutineScheduler;
class TimerQueue;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    // Runs one frame that took `realDeltaSeconds` of real time.
    void Tick(double realDeltaSeconds);
    // Runs frames of one fixed step each until `seconds` of real time have passed (tests).
    void Advance(double seconds, double frameSeconds = 0.02);

    TimeState& time() { return time_; }

    void ApplicationPause(bool paused);
    // Sends OnApplicationQuit to every behaviour and subsystem once.
    void ApplicationQuit();
    bool quitRequested = false;

    // Subsystems, created on first use by their module.
    template <class T>
    T* GetSubsystem() {
        auto it = subsystemIndex_.find(std::type_index(typeid(T)));
        return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& GetOrCreateSubsystem() {
        if (T* s = GetSubsystem<T>()) return *s;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSubsystem(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }

    CoroutineScheduler& coroutines() { return *coroutines_; }
    TimerQueue& timers() { return *timers_; }

    // Every live (not prototype) game object, in creation order.
    std::vector<GameObject*> AllObjects() const;
    // Every active-and-enabled component of type T (by dynamic_cast), in update order.
    template <class T>
    std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        for (Component* c : LiveComponents())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    const std::vector<Component*>& LiveComponents();

    // Runs destroy requests now (the flush points call this).
    void FlushDestroyed();

    // --- used by GameObject, Component, SceneManager; not for game code ---
    GameObject* NewObject(const std::string& name, bool prototype);
    void AddRoot(Scene* scene, GameObject* go);
    void RemoveRoot(GameObject* go);
    void RequestDestroy(Object* obj, bool allowPrototype = false);
    void DestroyNow(Object* obj);
    void Activate(GameObject* go);    // wake what just became active in the hierarchy
    void Deactivate(GameObject* go);  // notify what just stopped being active
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void OnComponentAdded(Component* c);
    void PauseHooks(Component* c);
    void ResumeHooks(Component* c);
    uint64_t NextSequence() { return ++sequence_; }

    Scene* activeScene = nullptr;
    Scene* persistentScene = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::shared_ptr<struct PendingSceneLoad> pendingLoad;
    Scene* NewScene(const std::string& name);
    void UnloadScene(Scene* scene);

private:
    void AddSubsystem(std::type_index id, std::unique_ptr<Subsystem> s);
    template <class F>
    void ForEachSubsystem(F&& fn);
    void RunFixedStep();
    void RunPendingStarts();
    // The components that override one update hook, in update order. Entries of disabled
    // components are dropped (and a list out of order sorted) when a walk begins; entries of
    // destroyed components are emptied at once, so a walk may run while objects go.
    struct HookList {
        std::vector<Component*> items;
        uint8_t bit = 0;
        bool unsorted = false;
        bool stale = false;
    };
    template <class F>
    void Walk(HookList& list, F&& f);
    void Tidy(HookList& list);
    void List(HookList& list, Component* c);
    void ListInOrder(HookList& list, Component* c);
    void ListHooks(Component* c, bool inOrder);
    void Unlist(Component* c);
    void UnlistReleased();
    void SortLive();
    void DestroyComponent(Component* c);
    void ProcessSceneLoad();
    void DestroyBatch(std::vector<Ref<Object>>& batch);
    void NotifyTreeDestroyed(GameObject* go, std::vector<GameObject*>& release);
    void ReleaseObjects(std::vector<GameObject*>& release);
    void NotifyQuitOrPause(bool quit, bool paused);

    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> live_;
    bool liveDirty_ = false;
    HookList fixedUpdates_{{}, 1}, updates_{{}, 2}, lateUpdates_{{}, 4};
    int walking_ = 0;  // a walk of an update list is under way: lists only grow
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unordered_map<std::type_index, Subsystem*> subsystemIndex_;
    std::unique_ptr<CoroutineScheduler> coroutines_;
    std::unique_ptr<TimerQueue> timers_;
    uint64_t sequence_ = 0;
    uint64_t fixedStepCount_ = 0;
    double fixedAccumulator_ = 0;
    bool quitSent_ = false;
    bool tearingDown_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
