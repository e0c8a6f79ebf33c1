#pragma once
// Owns the live nails: drives them on nail-mode clicks, breaks the one the player deletes and every
// nail through a body that goes away, and tells whether a body is pinned. Lives with the game scene;
// one instance.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Ropes/Nail.h"

namespace Gameplay::Ropes {

class NailManager : public engine::Behaviour {
    TY_TYPE(NailManager)
public:
    static NailManager* Instance() { return instance.Get(); }

    engine::TemplateRef nailPrefab;

    // A nail-mode click: pins `body` at the world point with a nail from the pool.
    void NailTo(engine::Rigidbody2D* body, engine::Vector2 worldPosition);
    void BreakNail(Nail* nail);
    // Breaks every nail through `body`.
    void BreakRbNail(engine::Rigidbody2D* body);
    bool CheckNail(const engine::Rigidbody2D* body) const;
    void ClearAllNails();
    void AddNail(Nail* nail);
    void RemoveNail(Nail* nail);

    std::vector<Nail*> Nails() const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<Nail>> nails;

    static inline engine::Ref<NailManager> instance;
};

}  // namespace Gameplay::Ropes
