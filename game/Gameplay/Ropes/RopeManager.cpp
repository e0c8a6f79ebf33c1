/*
 * Keeps a list of references to ropes and turns clicks into changes of rope state. ConnectTo asks
 * GetSingleRope for a rope still hanging by one end and ties its second end, or else goes to
 * StartRope, which instantiates, spawns and lists a new one. The breaking and clearing calls walk
 * a copy from Ropes() and act on entries that pass IsLive, because a broken rope can stay listed
 * until it is destroyed.
 */
#include "game/Gameplay/Ropes/RopeManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Ropes {

using engine::Rigidbody2D;
using Utils::GameLogger;

TY_REGISTER(RopeManager) {
    type.Base<engine::Behaviour>();
    type.Field("ropePrefab", &RopeManager::ropePrefab);
    type.Field("ropesContainer", &RopeManager::ropesContainer);
}

void RopeManager::Awake() {
    // A second manager destroys its own object and leaves the first registered. OnDestroy resets
    // the slot only for the registered one, so the duplicate's removal does not unset it.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void RopeManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

// Destruction may have been requested on the component or on its object, so both are checked
// before the status counts.
bool RopeManager::IsLive(const Rope* rope) {
    return rope && !rope->IsDestroyRequested() && !rope->gameObject()->IsDestroyRequested() &&
           rope->Status() != RopeStatus::None;
}

std::vector<Rope*> RopeManager::Ropes() const {
    std::vector<Rope*> out;
    for (const auto& r : ropes)
        if (Rope* rope = r.Get()) out.push_back(rope);
    return out;
}

void RopeManager::AddRope(Rope* rope) {
    if (!rope) return;
    if (std::none_of(ropes.begin(), ropes.end(),
                     [rope](const engine::Ref<Rope>& r) { return r.Get() == rope; }))
        ropes.emplace_back(rope);
}

void RopeManager::RemoveRope(Rope* rope) {
    if (!rope) return;
    // Matching by instance id does not depend on the reference still resolving to an object, as a
    // Get() comparison would.
    uint32_t id = rope->GetInstanceID();
    auto it =
        std::find_if(ropes.begin(), ropes.end(), [id](const engine::Ref<Rope>& r) { return r.Id() == id; });
    if (it != ropes.end()) ropes.erase(it);
}

Rope* RopeManager::GetSingleRope() {
    // Breaking only marks a rope for destruction; it leaves the list when it is gone, so walking a
    // copy is safe either way.
    std::vector<Rope*> waiting;
    for (Rope* rope : Ropes())
        if (IsLive(rope) && rope->Status() == RopeStatus::Single) waiting.push_back(rope);
    if (waiting.empty()) return nullptr;
    // AddRope appends, so the last entry is the newest: with A, B and C waiting, C is returned
    // while A and B are broken.
    Rope* newest = waiting.back();
    waiting.pop_back();
    for (Rope* older : waiting) older->Break();
    return newest;
}

void RopeManager::ConnectTo(Rigidbody2D* body, engine::Vector2 worldPosition) {
    if (Rope* waiting = GetSingleRope()) {
        waiting->ConnectTo(body, worldPosition);
        return;
    }
    StartRope(body, worldPosition);
}

Rope* RopeManager::StartRope(Rigidbody2D* body, engine::Vector2 worldPosition) {
    engine::GameObject* prefab = ropePrefab.Get();
    if (!prefab) {
        GameLogger::Error("Rope component not found on the rope prefab");
        return nullptr;
    }
    engine::GameObject* go =
        engine::Instantiate(prefab, worldPosition, engine::Quaternion::Identity(), ropesContainer.Get());
    go->name = prefab->name;
    Rope* rope = go->GetComponent<Rope>();
    // A template without a Rope component would leave a stray object in the scene, so the new
    // instance is destroyed before returning null.
    if (!rope) {
        GameLogger::Error("Rope component not found on the rope prefab");
        engine::Object::Destroy(go);
        return nullptr;
    }
    rope->OnSpawn(body, worldPosition);
    AddRope(rope);
    return rope;
}

void RopeManager::CheckBreak(Rigidbody2D* body) {
    if (!body || ropes.empty()) {
        GameLogger::Debug("CheckBreak: body is null");
        return;
    }
    for (Rope* rope : Ropes()) {
        if (!IsLive(rope) || !rope->CheckBreak(body)) continue;
        GameLogger::Debug("Break rope: " + rope->gameObject()->name);
        rope->Break();
    }
}

void RopeManager::ClearRopesIn(RopeStatus status) {
    std::vector<Rope*> all = Ropes();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (IsLive(*it) && (*it)->Status() == status) (*it)->Break();
}

void RopeManager::ClearSingleRopes() {
    ClearRopesIn(RopeStatus::Single);
}

void RopeManager::ClearDoubleRopes() {
    ClearRopesIn(RopeStatus::Double);
}

void RopeManager::ClearAllRopes() {
    std::vector<Rope*> all = Ropes();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (IsLive(*it)) (*it)->Break();
    // Empties the list at once instead of waiting for the destructions; a later RemoveRope for one
    // of these ropes finds no match and does nothing.
    ropes.clear();
}

}  // namespace Gameplay::Ropes
