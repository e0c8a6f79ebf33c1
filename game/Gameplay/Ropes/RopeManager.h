#pragma once
// Owns the live ropes: makes them from the rope template on rope-mode clicks, keeps at most one
// rope waiting for its second end, and breaks the ropes tied to a body that goes away or is taken
// over. Lives with the game scene; one instance.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Ropes/Rope.h"

namespace Gameplay::Ropes {

class RopeManager : public engine::Behaviour {
    TY_TYPE(RopeManager)
public:
    static RopeManager* Instance() { return instance.Get(); }

    engine::TemplateRef ropePrefab;
    engine::Ref<engine::Transform> ropesContainer;

    // A rope-mode click on `body`: finishes the waiting rope, or starts a new one.
    void ConnectTo(engine::Rigidbody2D* body, engine::Vector2 worldPosition);
    // A new rope hanging from `body` at the world point, whatever rope is waiting (null without a
    // rope template).
    Rope* StartRope(engine::Rigidbody2D* body, engine::Vector2 worldPosition);
    // Breaks every rope with an end on `body`.
    void CheckBreak(engine::Rigidbody2D* body);
    void ClearSingleRopes();
    void ClearDoubleRopes();
    void ClearAllRopes();
    // The newest waiting rope, after breaking every older one; null when none waits.
    Rope* GetSingleRope();
    void AddRope(Rope* rope);
    void RemoveRope(Rope* rope);

    // The live ropes in creation order (ropes broken this frame included until they are gone).
    std::vector<Rope*> Ropes() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void ClearRopesIn(RopeStatus status);
    static bool IsLive(const Rope* rope);

    std::vector<engine::Ref<Rope>> ropes;

    static inline engine::Ref<RopeManager> instance;
};

}  // namespace Gameplay::Ropes
