/*
 * Moves pooled objects between two tables keyed by instance id: a queue of waiting instances per
 * template, and a list of what is out. Get takes from the front of a queue or builds a new
 * instance, HandOut lists it, and Return passes it through Enqueue to the back. Other code may
 * destroy an object at any time, so both tables hold handles that can go empty. Stale entries are
 * not removed at once but dropped along the way by Get, Enqueue and the sweep in HandOut, which is
 * why the counting methods test each entry first.
 */
#include "game/Core/Managers/PoolManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/Utils/GameLogger.h"

namespace Core::Managers {

using engine::GameObject;
using Utils::GameLogger;

TY_REGISTER(PoolManager) {
    type.Base<engine::Behaviour>();
    type.Field("defaultPoolSize", &PoolManager::defaultPoolSize);
    type.Field("maxPoolSize", &PoolManager::maxPoolSize);
    type.Field("poolRoot", &PoolManager::poolRoot);
}

void PoolManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void PoolManager::OnDestroy() {
    // A duplicate rejected by Awake ends up here too. Without this test its teardown would reset
    // the shared handle while the first manager is still in use.
    if (instance.Get() != this) return;
    ClearAllPools();
    instance.Reset();
}

bool PoolManager::IsLive(const GameObject* obj) {
    if (!obj) return false;
    // The walk covers the parents because destroying a parent takes its children along, although
    // the request is marked on the parent alone. A doomed poolRoot thus makes every instance under
    // it count as gone.
    for (const engine::Transform* t = obj->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyRequested()) return false;
    return true;
}

GameObject* PoolManager::Get(const GameObject* prefab) {
    if (!prefab) {
        GameLogger::Warning("[PoolManager] 预制体为空，无法获取对象");
        return nullptr;
    }
    uint32_t prefabId = prefab->GetInstanceID();
    // Indexing poolDictionary would create the queue by itself, but only EnsurePool also records
    // the template, whose name FindProblems reports.
    EnsurePool(prefab);
    Queue& queue = poolDictionary[prefabId];
    // Gone entries are popped and skipped until a live one turns up: a queue of gone, gone, live
    // hands out the third and is left empty.
    while (!queue.empty()) {
        GameObject* obj = queue.front().Get();
        queue.pop_front();
        if (!IsLive(obj)) continue;  // destroyed behind the pool's back, or about to be
        HandOut(obj, prefabId);
        return obj;
    }
    // Nothing was waiting. The new instance is made whatever maxPoolSize says, since that bounds
    // waiting instances and not those in use.
    GameObject* obj = CreatePooled(prefab);
    HandOut(obj, prefabId);
    return obj;
}

void PoolManager::Return(GameObject* obj) {
    if (!obj) return;
    auto active = activeObjects.find(obj->GetInstanceID());
    if (active == activeObjects.end()) {
        GameLogger::Warning("[PoolManager] 对象 " + obj->name + " 不是由对象池管理的，直接销毁");
        engine::Object::Destroy(obj);
        return;
    }
    // Copied out first, because the erase below invalidates the iterator.
    uint32_t prefabId = active->second.prefabId;
    // Once unlisted, the object is no longer known as handed out, so a second Return of it takes
    // the branch above and destroys it. Its queue entry then reads as gone and Get skips it.
    activeObjects.erase(active);
    auto pool = poolDictionary.find(prefabId);
    // Happens when ClearPool ran while the object was out. If a Get or Preload has recreated the
    // pool since, the object joins the new queue instead.
    if (pool == poolDictionary.end()) {
        GameLogger::Warning("[PoolManager] 找不到对象池，直接销毁对象 " + obj->name);
        engine::Object::Destroy(obj);
        return;
    }
    Enqueue(pool->second, obj);
}

bool PoolManager::IsHandedOut(const GameObject* obj) const {
    if (!obj) return false;
    auto active = activeObjects.find(obj->GetInstanceID());
    return active != activeObjects.end() && active->second.instance;
}

void PoolManager::Preload(const GameObject* prefab, int count) {
    if (!prefab) {
        GameLogger::Warning("[PoolManager] 预制体为空，无法预加载");
        return;
    }
    EnsurePool(prefab);
    Queue& queue = poolDictionary[prefab->GetInstanceID()];
    // Enqueue applies the bound to each one: with a maxPoolSize of 50 and 45 already waiting, a
    // count of 10 keeps 5 and destroys 5. A count of 0 or less just leaves the pool registered.
    for (int i = 0; i < count; ++i) Enqueue(queue, CreatePooled(prefab));
    GameLogger::Debug("[PoolManager] 预加载 " + prefab->name + " x" + std::to_string(count));
}

void PoolManager::ClearPool(const GameObject* prefab) {
    if (!prefab) return;
    auto pool = poolDictionary.find(prefab->GetInstanceID());
    if (pool == poolDictionary.end()) return;
    // Only waiting instances go. Those handed out stay in the world and in activeObjects until
    // they are returned.
    DestroyLive(pool->second);
    poolDictionary.erase(pool);
    prefabDictionary.erase(prefab->GetInstanceID());
    GameLogger::Debug("[PoolManager] 清空对象池: " + prefab->name);
}

void PoolManager::ClearAllPools() {
    for (auto& [id, queue] : poolDictionary) DestroyLive(queue);
    poolDictionary.clear();
    prefabDictionary.clear();
    // Objects still in play are forgotten, not destroyed, so a later Return treats them as foreign
    // and destroys them.
    activeObjects.clear();
    nextSweep = kFirstSweep;
    GameLogger::Debug("[PoolManager] 清空所有对象池");
}

void PoolManager::ReturnAllActive() {
    // Collected before any Return, because Return can reparent or destroy a child and so disturb
    // the list being walked. Handles are used so that an object lost meanwhile reads as null,
    // which Return ignores.
    std::vector<engine::Ref<GameObject>> handedOut;
    if (engine::Transform* root = poolRoot.Get())
        for (engine::Transform* child : root->children())
            if (activeObjects.count(child->gameObject()->GetInstanceID()))
                handedOut.emplace_back(child->gameObject());
    for (auto& obj : handedOut) Return(obj.Get());
    GameLogger::Debug("[PoolManager] 回收了 " + std::to_string(handedOut.size()) + " 个活跃对象");
}

void PoolManager::RecyclePoolRootObjects() {
    engine::Transform* root = poolRoot.Get();
    if (!root) {
        GameLogger::Warning("[PoolManager] PoolRoot为空，无法回收对象");
        return;
    }
    std::vector<engine::Ref<GameObject>> children;
    for (engine::Transform* child : root->children()) children.emplace_back(child->gameObject());
    for (auto& ref : children) {
        GameObject* obj = ref.Get();
        if (!obj) continue;
        if (activeObjects.count(obj->GetInstanceID())) {
            Return(obj);
        } else {
            engine::Object::Destroy(obj);  // waiting instances too: their queue entries now read as gone
        }
    }
}

void PoolManager::ResetGame() {
    // The order matters. The first call turns handed-out children into waiting ones, so the second
    // finds them unlisted and destroys them with the rest. The other way round, the instances just
    // returned would survive under poolRoot.
    ReturnAllActive();
    RecyclePoolRootObjects();
}

std::optional<PoolManager::PoolInfo> PoolManager::GetPoolInfo(const GameObject* prefab) const {
    if (!prefab) return std::nullopt;
    PoolInfo info;
    info.prefabName = prefab->name;
    uint32_t prefabId = prefab->GetInstanceID();
    auto pool = poolDictionary.find(prefabId);
    if (pool == poolDictionary.end()) return info;
    for (const auto& ref : pool->second)
        if (IsLive(ref.Get())) ++info.poolSize;  // entries that are gone wait for nothing
    for (const auto& [instanceId, handedOut] : activeObjects)
        if (handedOut.prefabId == prefabId && handedOut.instance) ++info.activeCount;  // not the gone
    return info;
}

std::vector<std::string> PoolManager::FindProblems() const {
    std::vector<std::string> problems;
    for (const auto& [prefabId, queue] : poolDictionary) {
        auto prefab = prefabDictionary.find(prefabId);
        // The handle is empty once the template itself is destroyed; the report then falls back on
        // its id, such as "#12".
        std::string name = prefab != prefabDictionary.end() && prefab->second
                               ? prefab->second->name
                               : "#" + std::to_string(prefabId);
        int waiting = 0;
        for (const auto& ref : queue) {
            GameObject* obj = ref.Get();
            // Gone entries are skipped so that the count matches what Enqueue bounds; stale
            // handles alone never report a pool as too full.
            if (!IsLive(obj)) continue;
            ++waiting;
            if (obj->activeSelf())
                problems.push_back("pooled '" + name + "' waits in its pool but is active");
            if (obj->transform()->parent() != poolRoot.Get())
                problems.push_back("pooled '" + name + "' waits in its pool outside the pool root");
            if (activeObjects.count(obj->GetInstanceID()))
                problems.push_back("pooled '" + name + "' waits in its pool and is handed out too");
        }
        if (maxPoolSize > 0 && waiting > maxPoolSize)
            problems.push_back("the pool of '" + name + "' keeps " + std::to_string(waiting) +
                               " waiting instances, past its bound of " + std::to_string(maxPoolSize));
    }
    return problems;
}

GameObject* PoolManager::CreatePooled(const GameObject* prefab) {
    GameObject* obj = engine::Instantiate(prefab, poolRoot.Get());
    obj->name = prefab->name;
    obj->SetActive(false);
    return obj;
}

void PoolManager::Enqueue(Queue& queue, GameObject* obj) {
    // Entries that are gone must not count against the limit (after ResetGame the whole queue is).
    std::erase_if(queue, [](const engine::Ref<GameObject>& ref) { return !IsLive(ref.Get()); });
    // With a bound of 50, an object arriving at 49 live entries is kept and one arriving at 50 is
    // destroyed.
    if (maxPoolSize > 0 && static_cast<int>(queue.size()) >= maxPoolSize) {
        GameLogger::Debug("[PoolManager] 对象池已满，销毁对象 " + obj->name);
        engine::Object::Destroy(obj);
        return;
    }
    obj->SetActive(false);
    obj->transform()->SetParent(poolRoot.Get());
    // Only position and rotation are reset here. Whatever else the last use changed is for the
    // object's own components to restore.
    obj->transform()->SetPositionAndRotation({0, 0, 0}, engine::Quaternion::Identity());
    queue.emplace_back(obj);
}

void PoolManager::EnsurePool(const GameObject* prefab) {
    uint32_t prefabId = prefab->GetInstanceID();
    if (poolDictionary.count(prefabId)) return;
    poolDictionary[prefabId];
    // The cast merely satisfies the handle's type; the template is only read through it, for its
    // name.
    prefabDictionary[prefabId] = const_cast<GameObject*>(prefab);
}

void PoolManager::HandOut(GameObject* obj, uint32_t prefabId) {
    obj->SetActive(true);
    // An instance destroyed by something else never comes back: its entry is dropped here, once
    // the list has doubled since the last sweep, so the work per hand-out stays constant.
    if (activeObjects.size() >= nextSweep) {
        ForgetGone();
        // If 40 entries survive the sweep, the next one comes at 80; if 10 survive, at 64, the
        // floor that keeps small lists from being swept constantly.
        nextSweep = std::max(kFirstSweep, 2 * activeObjects.size());
    }
    activeObjects[obj->GetInstanceID()] = {prefabId, obj};
}

void PoolManager::ForgetGone() {
    // Tests the handle and not IsLive, so an instance whose destruction is still pending stays
    // listed until it is really gone.
    std::erase_if(activeObjects, [](const auto& entry) { return !entry.second.instance; });
}

void PoolManager::DestroyLive(Queue& queue) {
    for (auto& ref : queue)
        if (GameObject* obj = ref.Get()) engine::Object::Destroy(obj);
    queue.clear();
}

}  // namespace Core::Managers
