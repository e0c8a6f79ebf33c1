#pragma once
// Per-template queues of inactive instances, handed out again instead of instantiating anew
// (bullets, shells, nails, hit effects). An instance is waiting (inactive, under poolRoot, in its
// queue), handed out (active, in activeObjects, anywhere) or gone. Only Get hands out; only Return
// takes back. Templates and instances are told apart by their never-reused instance ids.
//
// An instance whose destruction is pending (requested, not yet flushed) counts as gone: after
// ResetGame or a scene's Destroy, a Get in the same frame never hands out an object that the next
// flush destroys. Lives with the game scene; one instance.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Core::Managers {

class PoolManager : public engine::Behaviour {
    TY_TYPE(PoolManager)
public:
    struct PoolInfo {
        std::string prefabName;
        int poolSize = 0;     // instances waiting in the queue
        int activeCount = 0;  // instances handed out
    };

    static PoolManager* Instance() { return instance.Get(); }

    int defaultPoolSize = 10;  // set in the scene; nothing reads it
    int maxPoolSize = 50;      // most waiting instances per template; 0 or less: no limit
    engine::Ref<engine::Transform> poolRoot;

    void Awake() override;
    void OnDestroy() override;

    // An active instance of the template: the oldest waiting live one, else a new one under poolRoot.
    engine::GameObject* Get(const engine::GameObject* prefab);
    // Takes back an instance handed out by Get; anything else is destroyed.
    void Return(engine::GameObject* obj);
    // Whether Get handed out this instance and it has not come back yet.
    bool IsHandedOut(const engine::GameObject* obj) const;
    // Creates `count` waiting instances (beyond maxPoolSize they are destroyed).
    void Preload(const engine::GameObject* prefab, int count);
    void ClearPool(const engine::GameObject* prefab);
    void ClearAllPools();
    // Returns the handed-out instances that are direct children of poolRoot.
    void ReturnAllActive();
    // Returns handed-out children of poolRoot and destroys every other child.
    void RecyclePoolRootObjects();
    // ReturnAllActive, then RecyclePoolRootObjects: no live instance stays under poolRoot.
    void ResetGame();
    // Nothing for no template; zeros for a template without a pool.
    std::optional<PoolInfo> GetPoolInfo(const engine::GameObject* prefab) const;

    // Entries of handed-out instances the pool keeps, instances destroyed since they were handed
    // out included until the pool forgets them (it does as it hands out, so they stay a bounded few).
    size_t ListedHandedOut() const { return activeObjects.size(); }

    // What breaks the pools' rules now, one line each: a waiting instance that is active, lies
    // outside poolRoot or is also handed out, and a queue of more live instances than maxPoolSize.
    std::vector<std::string> FindProblems() const;

    // Alive, and neither it nor an ancestor is waiting for its destruction.
    static bool IsLive(const engine::GameObject* obj);

private:
    using Queue = std::deque<engine::Ref<engine::GameObject>>;
    // A handed-out instance: its template, and a handle that reads empty once something else has
    // destroyed it.
    struct HandedOut {
        uint32_t prefabId = 0;
        engine::Ref<engine::GameObject> instance;
    };
    static constexpr size_t kFirstSweep = 64;

    engine::GameObject* CreatePooled(const engine::GameObject* prefab);
    // Puts a waiting instance at the back of its queue, or destroys it when the queue is full.
    void Enqueue(Queue& queue, engine::GameObject* obj);
    void EnsurePool(const engine::GameObject* prefab);
    void HandOut(engine::GameObject* obj, uint32_t prefabId);
    // Drops the entries of handed-out instances that were destroyed instead of returned.
    void ForgetGone();
    static void DestroyLive(Queue& queue);

    std::unordered_map<uint32_t, Queue> poolDictionary;
    std::unordered_map<uint32_t, engine::Ref<engine::GameObject>> prefabDictionary;
    std::unordered_map<uint32_t, HandedOut> activeObjects;  // instance id -> template id, instance
    size_t nextSweep = kFirstSweep;                         // ForgetGone when this many are listed

    static inline engine::Ref<PoolManager> instance;
};

}  // namespace Core::Managers
