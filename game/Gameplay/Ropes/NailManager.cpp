/*
 * Keeps the list of live nails and pins bodies with nails taken from the pool or instantiated. The
 * list holds handles, so entries may outlive their nails and readers skip those. Breaking a nail
 * calls back into RemoveNail, which is why loops that break nails walk a copy.
 */
#include "game/Gameplay/Ropes/NailManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Ropes {

using engine::Rigidbody2D;
using Utils::GameLogger;

TY_REGISTER(NailManager) {
    type.Base<engine::Behaviour>();
    type.Field("nailPrefab", &NailManager::nailPrefab);
}

void NailManager::Awake() {
    // A second manager destroys its whole game object and leaves the first one registered.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void NailManager::OnDestroy() {
    // A rejected duplicate also gets here and must not clear the real instance.
    if (instance.Get() == this) instance.Reset();
}

std::vector<Nail*> NailManager::Nails() const {
    std::vector<Nail*> out;
    for (const auto& n : nails)
        if (Nail* nail = n.Get()) out.push_back(nail);
    return out;
}

void NailManager::AddNail(Nail* nail) {
    if (!nail) return;
    if (std::none_of(nails.begin(), nails.end(),
                     [nail](const engine::Ref<Nail>& n) { return n.Get() == nail; }))
        nails.emplace_back(nail);
}

void NailManager::RemoveNail(Nail* nail) {
    if (!nail) return;
    // Matching by id finds the entry even if its handle no longer resolves. One erase is enough
    // because AddNail refuses duplicates.
    uint32_t id = nail->GetInstanceID();
    auto it =
        std::find_if(nails.begin(), nails.end(), [id](const engine::Ref<Nail>& n) { return n.Id() == id; });
    if (it != nails.end()) nails.erase(it);
}

void NailManager::NailTo(Rigidbody2D* body, engine::Vector2 worldPosition) {
    engine::GameObject* prefab = nailPrefab.Get();
    if (!prefab || !body) return;
    auto* pool = Core::Managers::PoolManager::Instance();
    // Without a pool the nail is instantiated directly.
    engine::GameObject* go = pool ? pool->Get(prefab) : engine::Instantiate(prefab);
    if (!go) return;
    go->name = prefab->name;
    Nail* nail = go->GetComponent<Nail>();
    if (!nail) return;
    nail->NailTo(body, worldPosition);
    AddNail(nail);
}

void NailManager::BreakNail(Nail* nail) {
    if (!nail) return;
    // Break removes the nail as well; that second call finds nothing and does nothing.
    RemoveNail(nail);
    nail->Break();
}

void NailManager::BreakRbNail(Rigidbody2D* body) {
    if (!body || nails.empty()) return;
    // Breaking takes a nail off the list at once: walk a copy.
    for (Nail* nail : Nails()) {
        if (!nail->CheckNail(body)) continue;
        GameLogger::Debug("Break nail: " + nail->gameObject()->name);
        nail->Break();
    }
}

bool NailManager::CheckNail(const Rigidbody2D* body) const {
    if (!body) return false;
    // The handle is tested first, so an entry whose nail is gone is not dereferenced.
    return std::any_of(nails.begin(), nails.end(),
                       [body](const engine::Ref<Nail>& n) { return n && n->CheckNail(body); });
}

void NailManager::ClearAllNails() {
    std::vector<Nail*> all = Nails();
    // Breaks the newest nail first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->Break();
    // Drops the stale handles that the copy left out.
    nails.clear();
}

}  // namespace Gameplay::Ropes
